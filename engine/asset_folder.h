#pragma once
// Where the generated art and sounds live: $LANTERNWOOD_ASSETS, else the first of <exe>/../assets,
// <exe>/assets and ./assets that holds an index.json (the build puts them beside the app's folder).
#include <filesystem>

namespace lw::engine {

std::filesystem::path findAssetFolder();

} // namespace lw::engine
