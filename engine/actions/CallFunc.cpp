/*
 * Stores a function with a weak reference to its callee, and runs it from update only if there is
 * a target and the callee had not expired. Both classes refuse an empty function in make, before
 * creating anything.
 */
#include "actions/CallFunc.h"

namespace eng {

// A callee with no reference yet (a fresh or stack object) is not held:
// taking and dropping one would free it.
detail::CalleeHold::CalleeHold(const WeakRef<Ref>& callee) : live_(!callee.expired())
{
    Ref* c = callee.get();
    if (c && c->referenceCount() > 0) hold_ = RefPtr(c);
}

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
    // The argument has been moved from, so the stored function is the one to test.
    return bool(fn_);
}

void CallFunc::update(float t)
{
    (void)t;
    // A named local, so that any reference it took lasts until fn_ returns.
    const detail::CalleeHold hold(callee_);
    if (target_ && hold.live()) fn_();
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

void CallFuncN::update(float t)
{
    (void)t;
    const detail::CalleeHold hold(callee_);
    if (target_ && hold.live()) fn_(target_);
}

} // namespace eng
