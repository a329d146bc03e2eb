#include "actions/CallFunc.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return make(std::move(fn), nullptr); }

RefPtr<CallFunc> CallFunc::make(std::function<void()> fn, Ref* callee)
{
    if (!fn) return nullptr;
    return createWithInit<CallFunc>(std::move(fn), callee);
}

bool CallFunc::init(std::function<void()> fn, Ref* callee)
{
    fn_ = std::move(fn);
    callee_ = callee;
    return bool(fn_);
}

void CallFunc::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    held_ = callee_;
}

void CallFunc::stop()
{
    held_.reset();
    ActionInstant::stop();
}

// The call may stop this action (releasing held_), so the callee is held
// on the stack for its length.
void CallFunc::update(float t)
{
    (void)t;
    if (!target_) return;
    const RefPtr<Ref> keep = held_;
    fn_();
}

RefPtr<CallFuncN> CallFuncN::make(std::function<void(Node*)> fn, Ref* callee)
{
    if (!fn) return nullptr;
    return createWithInit<CallFuncN>(std::move(fn), callee);
}

bool CallFuncN::init(std::function<void(Node*)> fn, Ref* callee)
{
    fn_ = std::move(fn);
    callee_ = callee;
    return bool(fn_);
}

void CallFuncN::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    held_ = callee_;
}

void CallFuncN::stop()
{
    held_.reset();
    ActionInstant::stop();
}

void CallFuncN::update(float t)
{
    (void)t;
    if (!target_) return;
    const RefPtr<Ref> keep = held_;
    fn_(target_);
}

} // namespace eng
