#pragma once
// The one door to the files the game reads at run time: art, sounds, their index, the font. Every read goes
// through SDL's file access, which on Android reads the package's assets and on Linux a folder. An asset is
// named relative to the asset root ("sounds/coin.wav"); names that climb out of it are refused.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

inline constexpr std::size_t maxAssetSize = std::size_t(256) << 20; // far above any asset of this game

struct AssetBytes {
    enum class Fault { None, Missing, Refused, Broken };
    std::vector<std::byte> bytes;
    Fault fault = Fault::None;
    std::string error; // why, in one line, when there is a fault (the caller names the asset)
    explicit operator bool() const { return fault == Fault::None; }
};

// Reads the asset of that name under root, whole (up to maxAssetSize) ("" reads it as SDL finds a relative name: on Android, from the
// package's assets). The game's root is findAssetFolder() (engine/asset_folder.h).
AssetBytes readAsset(std::string_view root, std::string_view name);

} // namespace lw::engine
