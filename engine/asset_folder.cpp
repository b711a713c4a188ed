/*
 * Picks the asset root on the first call and keeps it for the life of the process, so a later
 * change of the environment has no effect.
 */
#include "engine/asset_folder.h"

#include "engine/asset_file.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <vector>

namespace lw::engine {

namespace {

std::string searchAssetFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LANTERNWOOD_ASSETS"); env && *env) return env;
#ifdef __ANDROID__
    return {};
#else
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) { // the executable's folder, with a trailing slash
        candidates.push_back(std::string(base) + "../assets");
        candidates.push_back(std::string(base) + "assets");
        SDL_free(base);
    }
    candidates.push_back("assets");
    for (auto& c : candidates)
        if (readAsset(c, "index.json")) return c;
    // With no index found, later reads fail under this relative folder.
    return candidates.back();
#endif
}

} // namespace

const std::string& findAssetFolder() {
    static const std::string folder = searchAssetFolder();
    return folder;
}

} // namespace lw::engine
