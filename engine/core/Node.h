// The scene-graph node: a transform, a z-ordered list of owned children, tags,
// per-node timers and actions.
//
// Children are kept sorted by z-order, then by order of addition (stable).
// A parent owns its children (RefPtr); parent() is a borrowed pointer.
// Removing a child "with clean-up" stops its actions and timers, recursively.
// A node that removes itself from inside its own timer, action or per-frame
// callback stays alive until that callback returns: the scheduler and the
// action runner hold a reference to the target for the length of each call.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {

class Action;
class RenderContext;
class Scheduler;
class Sprite;

class Node;
// A timer callback: a member function of a Node subclass taking the step in seconds.
using TimerSelector = void (Node::*)(float);

constexpr unsigned kRepeatForever = 0xfffffffeu;
constexpr int kNoTag = -1;

class Node : public Ref {
  public:
    static RefPtr<Node> create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree -------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    // First child with the tag, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // Sorted by z-order, then order of addition. Copy it (or use
    // childrenSnapshot) before walking it while children may be removed.
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const
    {
        if (holes_ != 0) closeUp();
        return children_;
    }
    [[nodiscard]] std::vector<RefPtr<Node>> childrenSnapshot() const { return getChildren(); }
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size() - holes_; }
    // While held, a child that leaves keeps its slot empty instead of
    // closing up the list behind it, and the list closes up once, when the
    // hold ends (or sooner, when it is read or grows): a parent that loses
    // many children in one pass pays one closing, not one per child. The
    // child itself leaves at once as always, and getChildren() never shows
    // an empty slot. Holds nest.
    void holdRemovals() { ++removalHolds_; }
    void releaseRemovals();
    // Changes whenever a child is added, removed or reordered: a walk can
    // tell that its copy of the children is out of date without comparing.
    [[nodiscard]] std::uint64_t childrenVersion() const { return childrenVersion_; }
    [[nodiscard]] Node* getParent() const { return parent_; }

    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getZOrder() const { return zOrder_; }
    // Grows with every addition to the parent: siblings of one z-order
    // stand in the order of their arrivals.
    [[nodiscard]] std::uint64_t getArrival() const { return arrival_; }

    // --- transform and look ----------------------------------------------
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    virtual void setPosition(Vec2 p)
    {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a)
    {
        anchor_ = a;
        dirty_ = true;
    }
    // Degrees, positive is clockwise.
    [[nodiscard]] float getRotation() const { return rotation_; }
    void setRotation(float degrees)
    {
        rotation_ = degrees;
        dirty_ = true;
    }
    // getScale() is meaningful when scaleX == scaleY (it returns scaleX).
    [[nodiscard]] float getScale() const { return scaleX_; }
    void setScale(float s)
    {
        scaleX_ = scaleY_ = s;
        dirty_ = true;
    }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    void setScaleX(float s)
    {
        scaleX_ = s;
        dirty_ = true;
    }
    void setScaleY(float s)
    {
        scaleY_ = s;
        dirty_ = true;
    }
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // 0..255. Not inherited by children unless cascadeOpacity is on.
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s)
    {
        contentSize_ = s;
        dirty_ = true;
    }

    // Node space -> parent space.
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space (axis-aligned hull); kept
    // until the transform or the content size changes. The hit tests ask
    // for it for every pair, so a kept box is read in place.
    [[nodiscard]] Rect boundingBox() const
    {
        if (!dirty_ && !boxStale_) return cachedBox_;
        return workOutBoundingBox();
    }

    // --- actions ------------------------------------------------------------
    // Starts the action on this node and returns it (borrowed).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- timers -------------------------------------------------------------
    // Timers are keyed by (node, member function). Scheduling a function that
    // is already scheduled only updates its interval and keeps it running.
    // repeat = kRepeatForever, or the number of extra firings after the first.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0)
    {
        scheduleSelector(static_cast<TimerSelector>(fn), interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay)
    {
        scheduleSelector(static_cast<TimerSelector>(fn), 0, 0, delay);
    }
    template <class T> void unschedule(void (T::*fn)(float)) { unscheduleSelector(static_cast<TimerSelector>(fn)); }
    template <class T> [[nodiscard]] bool isScheduled(void (T::*fn)(float)) const
    {
        return isSelectorScheduled(static_cast<TimerSelector>(fn));
    }
    void scheduleSelector(TimerSelector fn, float interval, unsigned repeat, float delay);
    void unscheduleSelector(TimerSelector fn);
    [[nodiscard]] bool isSelectorScheduled(TimerSelector fn) const;
    // Per-frame update(dt); lower priority runs first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Cancels every timer and the per-frame update.
    void unscheduleAllSelectors();
    // Freeze or thaw this node's timers and actions (not its children's).
    // Timers and actions started while the node is frozen or not running
    // start frozen; onEnter thaws the node, onExit freezes it.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // Stops actions and timers of this node and all descendants.
    virtual void cleanup();

    virtual void update(float dt) { (void)dt; }

    // --- life cycle -----------------------------------------------------------
    // Called when the node (or an ancestor) enters / leaves the running scene.
    virtual void onEnter();
    // Called on the subtree after onEnter, once the node is on screen.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return running_; }

    // --- drawing --------------------------------------------------------------
    // Draws this node and its visible children in z-order: negative z below
    // the node's own content, zero and positive above.
    virtual void visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    // Draws the node's own content; `toWorld` is its node-to-world transform.
    virtual void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const;
    // The node as a sprite, or null: lets per-step code that walks trees
    // (hit tests) tell sprites from other nodes without a dynamic_cast.
    [[nodiscard]] virtual const Sprite* asSprite() const { return nullptr; }
    // A mark a program gives its own node classes (0 when none), so that
    // loops over many nodes can tell them apart without a dynamic_cast.
    [[nodiscard]] std::uint8_t classMark() const { return classMark_; }

  protected:
    Node();
    void setClassMark(std::uint8_t mark) { classMark_ = mark; }
    Scheduler& scheduler() const;
    // Told when a child has joined the list (before its onEnter) or left it
    // (before its onExit, still with its z-order and arrival); a reorder is
    // a leaving and a joining. For a parent that keeps its own view of its
    // children.
    virtual void childAdded(Node* child) { (void)child; }
    virtual void childRemoved(Node* child) { (void)child; }

  private:
    friend class ActionManager; // keeps actionCount_
    void insertChild(Node* child, int zOrder);
    void detachChild(std::size_t index, bool cleanup);
    // The child's index in children_, or kNotAChild when it is not there.
    [[nodiscard]] std::size_t indexOf(const Node* child) const;
    // Drops the empty slots held removals left and renumbers the children.
    void closeUp() const;
    void renumberFrom(std::size_t first) const;

    // Empty slots (null) only while removals are held.
    mutable std::vector<RefPtr<Node>> children_;
    mutable std::size_t holes_ = 0;
    unsigned removalHolds_ = 0;
    mutable std::size_t indexInParent_ = 0; // kept by the parent, for a removal without a search
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;     // order of addition, for the stable z sort
    std::uint64_t nextArrival_ = 0; // arrival counter handed to this node's children
    std::uint64_t childrenVersion_ = 0;
    std::size_t actionCount_ = 0; // running actions: entries in the action manager not yet stopped

    Vec2 position_;
    Vec2 anchor_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false; // frozen by pauseSchedulerAndActions while running
    bool cascadeOpacity_ = false;
    mutable bool dirty_ = true;
    mutable bool boxStale_ = true; // cachedBox_ predates cachedToParent_
    std::uint8_t classMark_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Size contentSize_;
    mutable AffineTransform cachedToParent_;
    mutable Rect cachedBox_;

    Rect workOutBoundingBox() const;
};

} // namespace eng
