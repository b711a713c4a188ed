#pragma once
// The one door to the files the game reads at run time: art, sounds, their index, the font. Every read goes
// through SDL's file access, which on Android reads the package's assets and on Linux a folder. An asset is
// named relative to the asset root ("sounds/coin.wav"); names that climb out of it are refused.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace lw::engine {

inline constexpr std::size_t maxAssetSize = std::size_t(256) << 20; // bytes, far above any asset of this game

struct AssetBytes {
    enum class Fault { None, Missing, Refused, Broken };
    std::vector<std::byte> bytes;
    Fault fault = Fault::None;
    std::string error; // why, in one line, when there is a fault (the caller names the asset)
    explicit operator bool() const { return fault == Fault::None; }
};

// Reads the whole asset of that name under root (an asset larger than maxAssetSize is refused as broken).
// An empty root hands the name to SDL as it is: on Android, a name in the package's assets. The game's root is
// findAssetFolder() (engine/asset_folder.h).
AssetBytes readAsset(std::string_view root, std::string_view name);

// The same asset open to be read in parts (a font is read glyph by glyph, not held whole): the stream, which
// the caller closes, or nullptr with the fault and its reason as readAsset gives them.
struct AssetStream {
    SDL_RWops* stream = nullptr;
    AssetBytes::Fault fault = AssetBytes::Fault::None;
    std::string error;
    explicit operator bool() const { return stream != nullptr; }
};
AssetStream openAsset(std::string_view root, std::string_view name);

} // namespace lw::engine
