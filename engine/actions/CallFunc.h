// Calls a function once, as an instant action.
//
// CallFunc::create(obj, &Class::method) calls obj->method(); CallFuncN's
// method receives the action's target. The callee is borrowed while the
// action is stored and held (when it is a Ref) only while the action runs:
// a node may keep a sequence that calls back into itself without keeping
// itself alive, and a running call never meets a freed callee.
#pragma once

#include "actions/Action.h"

#include <functional>
#include <type_traits>

namespace eng {

namespace detail {
// The callee as a Ref when it is one (then it is held while the call runs).
template <class T>
Ref* asRef(T* p)
{
    if constexpr (std::is_base_of_v<Ref, T>) {
        return p;
    } else {
        return nullptr;
    }
}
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

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    static RefPtr<CallFunc> make(std::function<void()> fn, Ref* callee);

    std::function<void()> fn_;
    Ref* callee_ = nullptr; // borrowed
    RefPtr<Ref> held_;      // callee_ while running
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

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    static RefPtr<CallFuncN> make(std::function<void(Node*)> fn, Ref* callee);

    std::function<void(Node*)> fn_;
    Ref* callee_ = nullptr; // borrowed
    RefPtr<Ref> held_;      // callee_ while running
};

} // namespace eng
