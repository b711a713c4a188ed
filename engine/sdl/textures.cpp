/*
 * Loads art sheets from files into GPU textures and answers look-ups by frame name. sprite() finds
 * the frame in the asset index, has sheet() read, decode and upload its sheet on first need, and
 * caches the result. sheet() also records which frames are opaque inside, so sprite() has to call
 * it before looking there. Failures are remembered as well: a broken sheet stays white and an
 * unknown name stays nullptr, each with one log line.
 */
#include "engine/sdl/textures.h"

#include "engine/asset_file.h"
#include "engine/engine.h"

#include <stb_image.h>

#include <cstring>

namespace lw::engine::sdl {

namespace {
// The log is reached through the engine, so the line is dropped while none exists.
void note(const std::string& line) {
    if (Engine::exists()) Engine::current().log().write(line);
}
void say(const std::string& line) {
    if (Engine::exists()) Engine::current().log().say(line);
}
} // namespace

std::vector<unsigned char> decodeImage(std::span<const std::byte> file, int& width, int& height, std::string& error) {
    width = height = 0;
    if (file.size() > maxAssetSize) { // stb takes the length as an int
        error = "too large";
        return {};
    }
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the size of the copy
    // below fits; `channels` gets the file's own count and is not used.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &width,
                                                &height, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = std::string("not an image") + (why ? std::string(" (") + why + ")" : "");
        width = height = 0;
        return {};
    }
    std::vector<unsigned char> out(data, data + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(data);
    return out;
}

namespace {
// Whether the frame's pixels (a 9-sliced frame's middle, which is all of it that stretches) are all opaque:
// the renderer leaves out what such a frame hides. When they are also all of one colour, that colour.
struct FrameInside {
    bool opaque = false;
    std::optional<Color> flat;
};
FrameInside inside(const FrameInfo& f, const std::vector<unsigned char>& rgba, int width, int height) {
    // The box leaves out its far edges. A frame at x 10, 30 wide, with side slices of 8 and 8
    // covers columns 18 to 31.
    int x0 = f.x, y0 = f.y, x1 = f.x + f.w, y1 = f.y + f.h;
    if (f.slice) {
        x0 += (*f.slice)[0], y0 += (*f.slice)[1], x1 -= (*f.slice)[2], y1 -= (*f.slice)[3];
    }
    // An empty middle or a box outside the sheet counts as not opaque, which also keeps at()
    // within the pixels.
    if (x0 < 0 || y0 < 0 || x1 > width || y1 > height || x0 >= x1 || y0 >= y1) return {};
    auto at = [&](int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; };
    const unsigned char* first = at(x0, y0);
    bool flat = true;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = at(x, y);
            if (p[3] != 255) return {};
            // Three bytes are enough, since alpha is known to be 255 by now.
            flat = flat && std::memcmp(p, first, 3) == 0;
        }
    FrameInside out{true, std::nullopt};
    if (flat) out.flat = Color{float(first[0]) / 255, float(first[1]) / 255, float(first[2]) / 255, 1};
    return out;
}
} // namespace

Textures::Textures(const Gl& gl, const AssetIndex& index)
    : gl_(gl), index_(index), sheets_(index.sheets().size()), tried_(index.sheets().size(), false) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = OwnedTexture(gl, 1, 1, white, false, true);
}

const Texture& Textures::sheet(int i) {
    if (i < 0 || std::size_t(i) >= sheets_.size()) return white_.get();
    if (!tried_[std::size_t(i)]) {
        // Set before the attempt, so a sheet that fails is not read and logged again at each use.
        tried_[std::size_t(i)] = true;
        const SheetInfo& info = index_.sheets()[std::size_t(i)];
        int w = 0, h = 0;
        AssetBytes file = readAsset(index_.folder(), info.file);
        std::string error = file.error;
        std::vector<unsigned char> pixels;
        if (file) pixels = decodeImage(file.bytes, w, h, error);
        // Covers both failures: `error` holds the read's reason unless decoding ran and put its
        // own there.
        if (pixels.empty()) {
            say("Art sheet " + info.name + " (" + info.file + ") is drawn plain white: " + error);
        } else {
            sheets_[std::size_t(i)] = std::make_unique<OwnedTexture>(gl_, w, h, pixels.data(), false, info.wrap);
            // The pixels are dropped when this call ends, so the frames have to be examined now.
            for (const FrameInfo* f : index_.framesOf(info.name))
                if (FrameInside in = inside(*f, pixels, w, h); in.opaque) opaqueInside_.emplace(f, in.flat);
        }
    }
    auto& t = sheets_[std::size_t(i)];
    return t ? t->get() : white_.get();
}

void Textures::preload() {
    for (std::size_t i = 0; i < sheets_.size(); ++i) sheet(int(i));
}

const SpriteRef* Textures::sprite(std::string_view name) {
    if (name.empty()) return nullptr;
    // A stored nullptr is a hit too, which is why an unknown name is logged only once.
    if (auto it = refs_.find(name); it != refs_.end()) return it->second.get();
    const FrameInfo* f = index_.find(name);
    std::unique_ptr<SpriteRef> ref;
    if (!f) {
        note("No image named " + std::string(name) + " in the art index");
    } else {
        ref = std::make_unique<SpriteRef>();
        ref->frame = f;
        ref->texture = sheet(f->sheet);
        float w = float(ref->texture.width > 1 ? ref->texture.width : index_.sheets()[std::size_t(f->sheet)].width);
        float h = float(ref->texture.height > 1 ? ref->texture.height : index_.sheets()[std::size_t(f->sheet)].height);
        if (auto it = opaqueInside_.find(f); it != opaqueInside_.end()) {
            ref->opaqueInside = true;
            ref->flatInside = it->second;
        }
        if (ref->texture.id == white_.get().id) {
            ref->u0 = ref->v0 = 0;
            ref->u1 = ref->v1 = 1;
        } else {
            // In a sheet 256 wide, a frame at x 64 and 32 wide runs from u 0.25 to 0.375.
            ref->u0 = float(f->x) / w;
            ref->v0 = float(f->y) / h;
            ref->u1 = float(f->x + f->w) / w;
            ref->v1 = float(f->y + f->h) / h;
        }
    }
    const SpriteRef* out = ref.get();
    // The map takes over the pointer, not the object, so `out` stays valid here and through later
    // insertions.
    refs_.emplace(std::string(name), std::move(ref));
    return out;
}

} // namespace lw::engine::sdl
