/*
 * Applies one change to the target when the inherited step() calls update(1), and does not undo it
 * on stop().
 */
#include "actions/InstantActions.h"

namespace eng {

RefPtr<Show> Show::create() { return createWithInit<Show>(); }

void Show::update(float t)
{
    (void)t;
    if (target_) target_->setVisible(true);
}

RefPtr<Hide> Hide::create() { return createWithInit<Hide>(); }

void Hide::update(float t)
{
    (void)t;
    if (target_) target_->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float t)
{
    (void)t;
    // Clean-up may stop this action and clear target_, so the removal comes last.
    if (target_) target_->removeFromParent(cleanup_);
}

} // namespace eng
