/*
 * Answers key name checks in the browser by asking DomKeys.
 */
#include "platform/DomKeys.h"
#include "platform/KeyNames.h"

namespace eng {

bool isKeyName(const std::string& name) { return DomKeys::isSdlName(name); }

} // namespace eng
