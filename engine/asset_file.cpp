/*
 * Opens an asset by name through SDL and checks it before a caller sees it. openAsset refuses bad
 * names, opens the file and bounds its size; readAsset builds on it to read the whole file, so
 * both give the same faults for the same name. Failures come back as a fault with a reason, and
 * nothing is logged here.
 */
#include "engine/asset_file.h"

#include <SDL_rwops.h>

#include <memory>

namespace lw::engine {

namespace {

constexpr Sint64 maxAssetBytes = Sint64(maxAssetSize);

// Empty, absolute, or with a ".." step: not a name inside the root.
bool climbsOut(std::string_view name) {
    // Steps are compared whole: "a/../b" is refused at its second step, while "a..b" passes.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return true;
    for (std::size_t at = 0; at <= name.size();) {
        std::size_t end = name.find_first_of("/\\", at);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(at, end - at) == "..") return true;
        at = end + 1;
    }
    return false;
}

struct CloseRw {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

} // namespace

AssetStream openAsset(std::string_view root, std::string_view name) {
    auto fail = [](AssetBytes::Fault fault, std::string why) {
        return AssetStream{.stream = nullptr, .fault = fault, .error = std::move(why)};
    };
    if (climbsOut(name)) return fail(AssetBytes::Fault::Refused, "not a name inside the asset folder");
    std::string full = root.empty() ? std::string(name) : std::string(root) + "/" + std::string(name);
    std::unique_ptr<SDL_RWops, CloseRw> rw(SDL_RWFromFile(full.c_str(), "rb"));
    if (!rw) return fail(AssetBytes::Fault::Missing, "not found at " + full);
    Sint64 size = SDL_RWsize(rw.get()); // known for a file and for a package's asset alike
    if (size < 0) return fail(AssetBytes::Fault::Broken, "of unknown size (" + std::string(SDL_GetError()) + ")");
    // A folder opens too, and seems endless.
    if (size > maxAssetBytes) return fail(AssetBytes::Fault::Broken, "too large, or not a file");
    // Ownership passes to the caller here; on the returns above, the unique_ptr closes the stream.
    return AssetStream{.stream = rw.release(), .fault = AssetBytes::Fault::None, .error = {}};
}

AssetBytes readAsset(std::string_view root, std::string_view name) {
    auto fail = [](AssetBytes::Fault fault, std::string why) {
        return AssetBytes{.bytes = {}, .fault = fault, .error = std::move(why)};
    };
    AssetStream opened = openAsset(root, name);
    if (!opened) return fail(opened.fault, std::move(opened.error));
    std::unique_ptr<SDL_RWops, CloseRw> rw(opened.stream);
    AssetBytes out;
    // openAsset has already checked that the size is neither negative nor above the limit, so the
    // cast keeps its value.
    out.bytes.resize(std::size_t(SDL_RWsize(rw.get())));
    std::size_t filled = 0;
    // A read may give fewer bytes than asked, so it goes on from where it stopped. An empty file
    // skips the loop and is no fault.
    while (filled < out.bytes.size()) {
        std::size_t got = SDL_RWread(rw.get(), out.bytes.data() + filled, 1, out.bytes.size() - filled);
        if (got == 0) return fail(AssetBytes::Fault::Broken, "cannot be read (" + std::string(SDL_GetError()) + ")");
        filled += got;
    }
    return out;
}

} // namespace lw::engine
