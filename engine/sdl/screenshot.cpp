/*
 * Fetches the bound framebuffer as RGBA, repacks it as RGB with the rows turned over, and hands
 * the result to stb_image_write.
 */
#include "engine/sdl/screenshot.h"

#include <stb_image_write.h>

#include <vector>

namespace lw::engine::sdl {

bool writeScreenshot(const Gl& gl, int width, int height, const std::filesystem::path& file, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    std::vector<unsigned char> rgba(std::size_t(width) * std::size_t(height) * 4);
    // No padding between rows, as the index arithmetic below expects; the setting stays in the GL
    // context afterwards.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows go bottom up; a PNG's top down. The alpha of the window is not part of the picture.
    std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 takes source row 2 and output row 2 takes source row 0.
        const unsigned char* src = &rgba[std::size_t(height - 1 - y) * std::size_t(width) * 4];
        unsigned char* dst = &rgb[std::size_t(y) * std::size_t(width) * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (file.has_parent_path()) {
        // The error code keeps a failure from throwing; a folder that could not be made shows as
        // the failed write below.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace lw::engine::sdl
