/*
 * Creates a wait that relies on the inherited clock and empty update().
 */
#include "actions/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float d) { return createWithInit<DelayTime>(d); }

} // namespace eng
