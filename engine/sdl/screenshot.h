#pragma once
// Reads back the frame drawn into the window's back buffer and writes it as a PNG.
#include "engine/sdl/gl.h"

#include <filesystem>
#include <string>

namespace lw::engine::sdl {

// Reads the bound framebuffer (width x height) and writes an RGB PNG, top row first; false and the reason
// on failure.
bool writeScreenshot(const Gl& gl, int width, int height, const std::filesystem::path& file, std::string& error);

} // namespace lw::engine::sdl
