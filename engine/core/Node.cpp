/*
 * Keeps a tree of nodes in drawing order, works out their transforms, and passes life-cycle and
 * draw calls down it. A parent holds references to its children, which point back with a plain
 * pointer; children_ is sorted by z-order and then arrival, and indexInParent_ finds a child
 * without a search. While removals are held, a removed child leaves a null hole that closeUp
 * squeezes out later, so direct walks over children_ must allow for nulls. Timers and actions live
 * in the director's scheduler and start paused unless the node is running and not paused.
 */
#include "core/Node.h"

#include "actions/ActionManager.h"
#include "core/DetMath.h"
#include "core/Director.h"
#include "core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The largest size_t, which no real index reaches.
constexpr std::size_t kNotAChild = std::size_t(-1);

struct SinCos {
    float sin = 0;
    float cos = 1;
};

// Quarter turns come out exact, so that sprites turned by 90 degrees keep
// whole-pixel corners.
SinCos sinCosDegrees(float degrees)
{
    const float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        static constexpr SinCos kQuarters[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // The remainder keeps the sign of the turn: -90 degrees gives -1, which becomes entry 3,
        // and 450 degrees gives 5, which becomes entry 1.
        const long q = std::lround(turns) % 4;
        return kQuarters[q < 0 ? q + 4 : q];
    }
    const float r = degreesToRadians(degrees);
    return {eng::sin(r), eng::cos(r)};
}

} // namespace

RefPtr<Node> Node::create()
{
    RefPtr<Node> node(new Node());
    if (!node->init()) return nullptr;
    return node;
}

Node::Node() = default;

// Every scheduler and action entry holds a reference to its node, so none
// can be left by the time the count reaches zero; only the children's
// borrowed parent pointers need clearing.
Node::~Node()
{
    // A child held elsewhere can outlive this node and would be left with a dangling parent_. The
    // null test skips holes.
    for (const RefPtr<Node>& child : children_) {
        if (child) child->parent_ = nullptr;
    }
}

Scheduler& Node::scheduler() const { return Director::instance().getScheduler(); }

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder)
{
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A child that already has a parent is ignored, not moved; it has to be removed from the old
    // parent first.
    if (!child || child->parent_) return;
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) return; // would make a cycle
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    childAdded(child);
    // Entered only once the child is fully linked, so its onEnter can use its parent. If this node
    // is not running yet, the child is entered along with it later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    // The search below dereferences each child it probes, so holes must go first. Adding a child
    // can therefore shift indices even while removals are held.
    if (holes_ != 0) closeUp();
    child->zOrder_ = zOrder;
    child->arrival_ = ++nextArrival_;
    // After every child of the same z-order: arrivals only grow.
    const auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                     [](int z, const RefPtr<Node>& c) { return z < c->zOrder_; });
    // Taken before the insert, which may invalidate the iterator. With z-orders 0, 0, 1 a new 0
    // lands at index 2 and the 1 is renumbered to 3.
    const auto index = std::size_t(at - children_.begin());
    children_.insert(at, RefPtr<Node>(child));
    renumberFrom(index);
    ++childrenVersion_;
}

std::size_t Node::indexOf(const Node* child) const
{
    // indexInParent_ means something only to the parent the child names, so that is checked before
    // the index is used.
    if (child == nullptr || child->parent_ != this) return kNotAChild;
    const std::size_t index = child->indexInParent_;
    // A child that is leaving (in its own onExit) still names this parent.
    return index < children_.size() && children_[index].get() == child ? index : kNotAChild;
}

void Node::renumberFrom(std::size_t first) const
{
    for (std::size_t i = first; i < children_.size(); ++i) {
        if (children_[i]) children_[i]->indexInParent_ = i;
    }
}

void Node::closeUp() const
{
    // Children before the first hole keep their index, so renumbering starts there: A, null, B,
    // null, C becomes A, B, C, with only B and C renumbered, to 1 and 2.
    const auto first = std::find(children_.begin(), children_.end(), nullptr);
    const auto from = std::size_t(first - children_.begin());
    children_.erase(std::remove(first, children_.end(), nullptr), children_.end());
    holes_ = 0;
    renumberFrom(from);
}

void Node::releaseRemovals()
{
    // Holds nest, and only the release of the last one closes the holes. A release with no hold
    // active does nothing.
    if (removalHolds_ > 0 && --removalHolds_ == 0 && holes_ != 0) closeUp();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (const std::size_t index = indexOf(child); index != kNotAChild) detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    const auto it =
        std::find_if(children_.begin(), children_.end(), [tag](const RefPtr<Node>& c) { return c && c->tag_ == tag; });
    if (it != children_.end()) detachChild(std::size_t(it - children_.begin()), cleanup);
}

// The child leaves the list before its onExit runs, so callbacks that walk
// or change this list never meet it half-removed; `keep` holds it until the
// end of the call.
void Node::detachChild(std::size_t index, bool cleanup)
{
    // Moving the reference out leaves the slot null. Under a hold that slot stays as a hole, so
    // the other children keep their indices; otherwise it is erased at once.
    RefPtr<Node> keep = std::move(children_[index]);
    if (removalHolds_ > 0) {
        ++holes_;
    } else {
        children_.erase(children_.begin() + std::ptrdiff_t(index));
        renumberFrom(index);
    }
    ++childrenVersion_;
    childRemoved(keep.get());
    if (running_) keep->onExit();
    if (cleanup) keep->cleanup();
    // Cleared last, so that onExit and cleanup can still reach the parent.
    keep->parent_ = nullptr;
}

void Node::removeAllChildren(bool cleanup)
{
    std::vector<RefPtr<Node>> gone;
    // Taking the whole list at once means that a child added by one of the callbacks below goes
    // into the new list and is not removed with the others.
    gone.swap(children_);
    holes_ = 0;
    ++childrenVersion_;
    gone.erase(std::remove(gone.begin(), gone.end(), nullptr), gone.end());
    // A separate pass, so every child has been reported as removed before the first onExit runs.
    for (const RefPtr<Node>& child : gone)
        childRemoved(child.get());
    for (const RefPtr<Node>& child : gone) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

// `this` may be freed by the parent's removeChild: nothing may follow it.
void Node::removeFromParent(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    const std::size_t index = indexOf(child);
    if (index == kNotAChild) return;
    // The child changes place without onExit or onEnter, so its timers and actions carry on. It
    // gets a new arrival number and so goes after its equals, even if zOrder is unchanged. `keep`
    // holds it while it is out of the list.
    RefPtr<Node> keep = std::move(children_[index]);
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    renumberFrom(index);
    childRemoved(child);
    insertChild(child, zOrder);
    childAdded(child);
}

Node* Node::getChildByTag(int tag) const
{
    for (const RefPtr<Node>& child : children_) {
        if (child && child->tag_ == tag) return child.get();
    }
    return nullptr;
}

// --- transform ----------------------------------------------------------------

// Scale, then turn clockwise about the anchor, then place the anchor at the
// position. With y up, a clockwise turn by r maps (x, y) to
// (x cos r + y sin r, -x sin r + y cos r).
AffineTransform Node::nodeToParentTransform() const
{
    if (dirty_) {
        const SinCos sc = sinCosDegrees(rotation_);
        const float ax = anchor_.x * contentSize_.width;
        const float ay = anchor_.y * contentSize_.height;
        AffineTransform t;
        t.a = scaleX_ * sc.cos;
        t.b = -scaleX_ * sc.sin;
        t.c = scaleY_ * sc.sin;
        t.d = scaleY_ * sc.cos;
        // Solves for the offset that puts the anchor at the position. A 100 by 50 node with anchor
        // (0.5, 0.5), scale 2, no rotation and position (200, 100) gets tx = 200 - 100 = 100 and
        // ty = 100 - 50 = 50.
        t.tx = position_.x - (t.a * ax + t.c * ay);
        t.ty = position_.y - (t.b * ax + t.d * ay);
        cachedToParent_ = t;
        dirty_ = false;
        // The cached box was made with the old transform.
        boxStale_ = true;
    }
    return cachedToParent_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

// If a zero scale anywhere up the chain makes this singular, inverted() gives the identity and
// convertToNodeSpace returns the world point unchanged.
AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::workOutBoundingBox() const
{
    // Must come before the boxStale_ test, because this call is what marks the box stale after a
    // change. The box covers this node's own content size, not its children.
    const AffineTransform& toParent = nodeToParentTransform();
    if (boxStale_) {
        cachedBox_ = toParent.applyToRect({{0, 0}, contentSize_});
        boxStale_ = false;
    }
    return cachedBox_;
}

// --- actions ------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    scheduler().actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { scheduler().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action)
{
    // The target check keeps a node from stopping an action that runs on another node.
    if (action && action->getTarget() == this) scheduler().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { scheduler().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return scheduler().actionManager().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const
{
    return scheduler().actionManager().numberOfRunningActionsInTarget(this);
}

// --- timers -------------------------------------------------------------------

void Node::scheduleSelector(TimerSelector fn, float interval, unsigned repeat, float delay)
{
    scheduler().schedule(this, fn, interval, repeat, delay, !running_ || paused_);
}

void Node::unscheduleSelector(TimerSelector fn) { scheduler().unschedule(this, fn); }

bool Node::isSelectorScheduled(TimerSelector fn) const { return scheduler().isScheduled(this, fn); }

void Node::scheduleUpdate(int priority) { scheduler().scheduleUpdate(this, priority, !running_ || paused_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions()
{
    // Remembered so that timers and actions added later start paused too. onEnter clears it, so a
    // pause set before the node enters does not last.
    paused_ = true;
    scheduler().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    paused_ = false;
    scheduler().resumeTarget(this);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : childrenSnapshot())
        child->cleanup();
}

// --- life cycle -----------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so a child added during their callbacks is entered by
    // addChild itself.
    running_ = true;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : childrenSnapshot())
        child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (const RefPtr<Node>& child : childrenSnapshot())
        child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    // Children leave first, while this node still counts as running, the reverse of onEnter.
    for (const RefPtr<Node>& child : childrenSnapshot())
        child->onExit();
    running_ = false;
    // Pauses the target without touching paused_. Timers and actions stay registered and resume on
    // the next onEnter, unless cleanup removes them.
    scheduler().pauseTarget(this);
}

// --- drawing --------------------------------------------------------------------

void Node::visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Opacities multiply as fractions of 255, rounded down: 128 under 128 gives 16384 / 255 = 64.
    const auto shown = std::uint8_t(unsigned(opacity_) * parentOpacity / 255u);
    // Without cascading, the children get full opacity, so fades from further up the tree stop
    // here too.
    const std::uint8_t passed = cascadeOpacity_ ? shown : std::uint8_t(255);
    const std::vector<RefPtr<Node>>& children = getChildren();
    std::size_t i = 0;
    // Relies on the z-order sort: children below zero are drawn first, behind this node, and the
    // second loop goes on from the same index to draw the rest in front.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i)
        children[i]->visit(ctx, toWorld, passed);
    draw(ctx, toWorld, shown);
    for (; i < children.size(); ++i)
        children[i]->visit(ctx, toWorld, passed);
}

void Node::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const
{
    (void)ctx;
    (void)toWorld;
    (void)opacity;
}

} // namespace eng
