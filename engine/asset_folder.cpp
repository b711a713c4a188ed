/*
 * Picks the asset folder by probing for index.json, while a non-empty environment setting is
 * returned as it stands, unprobed.
 */
#include "engine/asset_folder.h"

#include <cstdlib>
#include <vector>

namespace lw::engine {

std::filesystem::path findAssetFolder() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("LANTERNWOOD_ASSETS"); env && *env) return env;
    std::vector<fs::path> candidates;
    std::error_code ec;
    if (fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path(); !ec && !exe.empty()) {
        candidates.push_back(exe / ".." / "assets");
        candidates.push_back(exe / "assets");
    }
    candidates.push_back("assets");
    for (auto& c : candidates) {
        if (fs::exists(c / "index.json", ec)) return fs::weakly_canonical(c, ec);
    }
    // With no index.json found, the relative "assets" is returned, so the path may not exist.
    return candidates.back();
}

} // namespace lw::engine
