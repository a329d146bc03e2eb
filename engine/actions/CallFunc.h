// Calls a function once, as an instant action.
//
// CallFunc::create(obj, &Class::method) calls obj->method(); CallFuncN's
// method receives the action's target. A callee that is a Ref is not kept
// alive by the action (a node may store a sequence that calls back into
// itself without keeping itself alive for ever); if it has been destroyed
// by the time the call is due, the call is skipped, and while the call runs
// the callee is held so that it cannot be freed under its own feet.
#pragma once

#include "actions/Action.h"

#include <functional>
#include <type_traits>

namespace eng {

namespace detail {
// The callee as a Ref when it is one.
template <class T> Ref* asRef(T* p)
{
    if constexpr (std::is_base_of_v<Ref, T>) {
        return p;
    } else {
        return nullptr;
    }
}
// Holds a live callee for the length of a call; false when it has died.
class CalleeHold {
  public:
    explicit CalleeHold(const WeakRef<Ref>& callee);
    [[nodiscard]] bool live() const { return live_; }

  private:
    RefPtr<Ref> hold_;
    bool live_ = true;
};
} // namespace detail

class CallFunc : public ActionInstant {
  public:
    // C may be a base class of T (a method the class inherited).
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static RefPtr<CallFunc> create(T* target, void (C::*fn)())
    {
        if (!target || !fn) return nullptr;
        return make([target, fn]() { (target->*fn)(); }, detail::asRef(target));
    }
    static RefPtr<CallFunc> create(std::function<void()> fn);
    bool init(std::function<void()> fn, Ref* callee);

    void update(float t) override;

  private:
    static RefPtr<CallFunc> make(std::function<void()> fn, Ref* callee);

    std::function<void()> fn_;
    WeakRef<Ref> callee_;
};

class CallFuncN : public ActionInstant {
  public:
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static RefPtr<CallFuncN> create(T* target, void (C::*fn)(Node*))
    {
        if (!target || !fn) return nullptr;
        return make([target, fn](Node* node) { (target->*fn)(node); }, detail::asRef(target));
    }
    bool init(std::function<void(Node*)> fn, Ref* callee);

    void update(float t) override;

  private:
    static RefPtr<CallFuncN> make(std::function<void(Node*)> fn, Ref* callee);

    std::function<void(Node*)> fn_;
    WeakRef<Ref> callee_;
};

} // namespace eng
