#pragma once
// The root that asset names (engine/asset_file.h) are read under, found once: $LANTERNWOOD_ASSETS, else on
// Linux the first of <exe>/../assets, <exe>/assets and ./assets that holds an index.json (the build puts
// them beside the app's folder); on Android "" (the package's own assets).
#include <string>

namespace lw::engine {

const std::string& findAssetFolder();

} // namespace lw::engine
