// The folders data files are looked up in, relative to the running
// executable: the build tree's asset output, then the program's installed
// share folder (in the browser: the folder the page's packaged assets are
// mounted at).
#pragma once

#include "platform/AppIdentity.h"

#include <string>
#include <vector>

namespace eng {

std::vector<std::string> assetSearchPaths(const AppIdentity& identity);

} // namespace eng
