#pragma once
// The GPU copies of the art sheets, uploaded on first use, and the frame look-up the renderers share.
// A missing or broken sheet is one log line and a plain white stand-in, never a crash.
#include "engine/sdl/assets.h"
#include "engine/sdl/gpu.h"
#include "platform/math.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lw::engine::sdl {

// Where a frame lies in its sheet's texture.
struct SpriteRef {
    Texture texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // top left and bottom right in texture coordinates
    const FrameInfo* frame = nullptr;      // nullptr for the stand-in
    bool opaqueInside = false; // every pixel of the frame (of a 9-sliced frame, of its middle) is opaque
    std::optional<Color> flatInside; // and all of one colour: that colour (a plain fill draws it for less)
};

class Textures {
public:
    Textures(const Gl& gl, const AssetIndex& index);
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The frame of that name, or nullptr (with one log line per unknown name) when there is none.
    const SpriteRef* sprite(std::string_view name);
    // A whole sheet as a tiling texture (materials): by frame or sheet name; nullptr when unknown.
    const SpriteRef* texture(std::string_view name) { return sprite(name); }
    const Texture& white() const { return white_.get(); }
    const AssetIndex& index() const { return index_; }
    // Uploads every sheet now (at start, so no frame of play waits for a file).
    void preload();

private:
    const Texture& sheet(int index);
    const Gl& gl_;
    const AssetIndex& index_;
    OwnedTexture white_;
    std::vector<std::unique_ptr<OwnedTexture>> sheets_;
    std::vector<bool> tried_;
    // Frames opaque inside, of the sheets uploaded so far, with their one colour when they have one.
    std::map<const FrameInfo*, std::optional<Color>> opaqueInside_;
    std::map<std::string, std::unique_ptr<SpriteRef>, std::less<>> refs_;
};

// Decodes the bytes of a PNG (or any format stb_image knows) as RGBA8; empty on failure with the reason.
std::vector<unsigned char> decodeImage(std::span<const std::byte> file, int& width, int& height, std::string& error);

} // namespace lw::engine::sdl
