/*
 * Checks how a node maps points between its content, its parent and the world, and what a visit of
 * a node tree draws. The table cases send a point through the transform and back again, and a tree
 * built by hand then shows how the transforms of ancestors combine. For drawing, a visit passes a
 * recording context down the tree and each drawn node appends its name and opacity to it, so order
 * and opacity can be compared as a plain list. The nodes are created directly and visited by hand,
 * without a running scene.
 */
#include "engine/core/EngineFixture.h"

#include "render/RenderContext.h"

using enginetest::EngineFixture;

namespace {

// Turns go through sine and cosine in floating point, so a coordinate that should be 0 may come
// out as a tiny remainder.
constexpr float kTol = 1e-4f;

void expectNear(eng::Vec2 actual, eng::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

// Each row is checked in both directions, so its scales must not be 0: such a transform could not
// be inverted. Rotation is in degrees, clockwise when positive.
struct TransformCase {
    const char* name;
    eng::Vec2 position;
    eng::Vec2 anchor;
    float rotation;
    float scaleX, scaleY;
    eng::Vec2 local;    // a point of the 10 x 20 content
    eng::Vec2 inParent; // where it lands
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

} // namespace

// The anchor is subtracted first, then come scale, turn and position. For ScalesAboutTheAnchor the
// anchor is (5, 10), so (10, 20) becomes (5, 10), scaled by (2, 3) it is (10, 30), and at position
// (50, 50) it lands on (60, 80). ScaleThenTurn fixes the order: (10, 0) grows to (20, 0) and turns
// to (0, -20), while turning first would give (0, -10).
TEST_P(NodeTransform, MapsContentPointsIntoTheParent)
{
    const TransformCase& c = GetParam();
    auto n = eng::Node::create();
    n->setContentSize({10, 20});
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setRotation(c.rotation);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    expectNear(n->nodeToParentTransform().apply(c.local), c.inParent);
    // The node has no parent, so its parent's space is the world and this call must undo the
    // mapping above.
    expectNear(n->convertToNodeSpace(c.inParent), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Node, NodeTransform,
    ::testing::Values(TransformCase{"AnchorAtOrigin", {5, 7}, {0, 0}, 0, 1, 1, {0, 0}, {5, 7}},
                      TransformCase{
                          "AnchorInTheMiddleSitsOnThePosition", {100, 50}, {0.5f, 0.5f}, 0, 1, 1, {5, 10}, {100, 50}},
                      TransformCase{"CornerOfACentredNode", {100, 50}, {0.5f, 0.5f}, 0, 1, 1, {0, 0}, {95, 40}},
                      // Clockwise with y up: a point right of the anchor goes below it.
                      TransformCase{"QuarterTurnIsClockwise", {0, 0}, {0, 0}, 90, 1, 1, {10, 0}, {0, -10}},
                      TransformCase{"HalfTurn", {0, 0}, {0, 0}, 180, 1, 1, {10, 20}, {-10, -20}},
                      TransformCase{"NegativeIsCounterClockwise", {0, 0}, {0, 0}, -90, 1, 1, {10, 0}, {0, 10}},
                      TransformCase{"TurnsAboutTheAnchor", {50, 50}, {0.5f, 0.5f}, 90, 1, 1, {10, 10}, {50, 45}},
                      TransformCase{"ScalesAboutTheAnchor", {50, 50}, {0.5f, 0.5f}, 0, 2, 3, {10, 20}, {60, 80}},
                      TransformCase{"ScaleThenTurn", {0, 0}, {0, 0}, 90, 2, 1, {10, 0}, {0, -20}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sprite's point (8, 4) lies (4, 0) from its anchor, which the clockwise quarter turn makes
// (0, -4). That gives (20, 26) in the layer, (30, 26) in the scene and, times 4, (120, 104).
TEST(NodeTransform, WorldTransformComposesEveryAncestor)
{
    auto scene = eng::Node::create();
    scene->setScale(4); // a magnified play field
    auto layer = eng::Node::create();
    layer->setPosition({10, 0});
    auto sprite = eng::Node::create();
    sprite->setContentSize({8, 8});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({20, 30});
    sprite->setRotation(90);
    scene->addChild(layer.get());
    layer->addChild(sprite.get());
    expectNear(sprite->convertToWorldSpace({4, 4}), {120, 120});
    expectNear(sprite->convertToWorldSpace({8, 4}), {120, 104});
    expectNear(sprite->convertToNodeSpace({120, 104}), {8, 4});
    // The way back runs in the opposite order: (4, 4) divided by 4 is (1, 1), less the layer's
    // (10, 0) is (-9, 1).
    expectNear(layer->convertToNodeSpace({4, 4}), {-9, 1});
}

TEST(NodeTransform, BoundingBoxIsTheHullInTheParentsSpace)
{
    auto n = eng::Node::create();
    n->setContentSize({10, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition({100, 100});
    EXPECT_EQ(n->boundingBox(), (eng::Rect{{95, 90}, {10, 20}}));
    // A quarter turn swaps the extents about the centre (100, 100): 20 wide and 10 high, so the
    // corner moves to (90, 95).
    n->setRotation(90);
    const eng::Rect r = n->boundingBox();
    EXPECT_NEAR(r.origin.x, 90, kTol);
    EXPECT_NEAR(r.origin.y, 95, kTol);
    EXPECT_NEAR(r.size.width, 20, kTol);
    EXPECT_NEAR(r.size.height, 10, kTol);
    n->setScale(2);
    EXPECT_NEAR(n->boundingBox().size.width, 40, kTol);
}

namespace {

// Records which nodes draw, in order, with their opacity.
class RecordingContext : public eng::RenderContext {
  public:
    // Left empty because the nodes drawn here write to the list below and issue no quads.
    void drawQuad(const eng::Texture&, const eng::Rect&, eng::Size, const eng::AffineTransform&, std::uint8_t,
                  eng::Color3B, bool, bool) override
    {
    }
    std::vector<std::pair<std::string, int>> drawn;
};

class DrawingNode : public eng::Node {
  public:
    static eng::RefPtr<DrawingNode> create(const char* name)
    {
        auto n = eng::createWithInit<DrawingNode>();
        n->name_ = name;
        return n;
    }
    void draw(eng::RenderContext& ctx, const eng::AffineTransform&, std::uint8_t opacity) const override
    {
        // The cast is unchecked, so a DrawingNode may be visited only with a RecordingContext.
        static_cast<RecordingContext&>(ctx).drawn.emplace_back(name_, opacity);
    }

  private:
    std::string name_;
};

} // namespace

TEST(NodeVisit, DrawsNegativeZBelowTheNodeAndSkipsHiddenSubtrees)
{
    auto root = DrawingNode::create("root");
    root->addChild(DrawingNode::create("above").get(), 1);
    // Added after "above" so that the expected order can come only from the z order, not from the
    // order of addition.
    root->addChild(DrawingNode::create("below").get(), -1);
    root->addChild(DrawingNode::create("level").get(), 0);
    auto hidden = DrawingNode::create("hidden");
    // This child is visible itself; it stays undrawn only because the visit does not go below a
    // hidden parent.
    hidden->addChild(DrawingNode::create("under-hidden").get());
    hidden->setVisible(false);
    root->addChild(hidden.get(), 2);
    RecordingContext ctx;
    root->visit(ctx, {}, 255);
    const std::vector<std::pair<std::string, int>> expected{
        {"below", 255}, {"root", 255}, {"level", 255}, {"above", 255}};
    EXPECT_EQ(ctx.drawn, expected);
}

TEST(NodeVisit, OpacityReachesChildrenOnlyWhenCascading)
{
    auto root = DrawingNode::create("root");
    root->setOpacity(128);
    auto child = DrawingNode::create("child");
    child->setOpacity(128);
    root->addChild(child.get());
    RecordingContext plain;
    root->visit(plain, {}, 255);
    // Entry 0 is the root, since a child with z 0 draws after its parent. Without cascading the
    // child keeps its own 128.
    EXPECT_EQ(plain.drawn[1].second, 128);
    root->setCascadeOpacityEnabled(true);
    RecordingContext cascading;
    root->visit(cascading, {}, 255);
    // Now the two opacities multiply: 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(cascading.drawn[1].second, 64);
}
