// The browser build's search path: the assets packaged with the page.
#include "platform/AssetSearchPaths.h"
#include "platform/WebPlatform.h"

namespace eng {

std::vector<std::string> assetSearchPaths(const AppIdentity&) { return {kWebAssetFolder}; }

} // namespace eng
