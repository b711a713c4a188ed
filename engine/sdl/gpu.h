#pragma once
// Small owners of GL objects: a shader program, a streamed vertex buffer, an off-screen target and a texture.
// Each deletes its object with the context it was made in; after a context loss they are thrown away and
// made again (never deleted into the new context).
#include "engine/sdl/gl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw::engine::sdl {

class Program {
public:
    Program() = default;
    // Compiles and links; on failure id() is 0 and error() says why.
    Program(const Gl& gl, const std::string& vertex, const std::string& fragment,
            const std::vector<std::string>& attributes);
    ~Program();
    Program(Program&& o) noexcept { *this = std::move(o); }
    Program& operator=(Program&& o) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    const std::string& error() const { return error_; }
    GLint uniform(const char* name) const;
    void use() const;

private:
    const Gl* gl_ = nullptr;
    GLuint id_ = 0;
    std::string error_;
};

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// A texture of its own (deleted with the owner): RGBA8, or one byte a pixel of coverage that reads as white
// with that alpha (the glyphs: a quarter of the memory).
class OwnedTexture {
public:
    enum class Format { Rgba, Coverage };
    OwnedTexture() = default;
    OwnedTexture(const Gl& gl, int width, int height, const void* rgba, bool linear, bool repeat,
                 Format format = Format::Rgba);
    ~OwnedTexture();
    OwnedTexture(OwnedTexture&& o) noexcept { *this = std::move(o); }
    OwnedTexture& operator=(OwnedTexture&& o) noexcept;
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;
    const Texture& get() const { return tex_; }
    // Replaces a region's pixels (of the texture's format).
    void update(int x, int y, int w, int h, const void* pixels);

private:
    const Gl* gl_ = nullptr;
    Texture tex_;
    Format format_ = Format::Rgba;
};

// One vertex layout; attributes are bound at locations 0, 1, ... in this order.
struct Attribute {
    GLint components;
    GLenum type;      // GL_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE
    bool normalized;
};

// A vertex array whose vertices (and 16-bit indices) are refilled every frame.
class StreamBuffer {
public:
    StreamBuffer() = default;
    StreamBuffer(const Gl& gl, std::vector<Attribute> layout, GLsizei stride);
    ~StreamBuffer();
    StreamBuffer(StreamBuffer&& o) noexcept { *this = std::move(o); }
    StreamBuffer& operator=(StreamBuffer&& o) noexcept;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Uploads vertices and indices and leaves the vertex array bound.
    void upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount);
    void bind() const;

private:
    const Gl* gl_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
};

// An off-screen colour texture with a depth buffer.
class Target {
public:
    Target() = default;
    Target(const Gl& gl, int width, int height, bool depth, bool linear);
    ~Target();
    Target(Target&& o) noexcept { *this = std::move(o); }
    Target& operator=(Target&& o) noexcept;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool ok() const { return fbo_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_; }
    const Texture& color() const { return color_; }
    void bind() const; // as the draw target, with its viewport

private:
    void release();
    const Gl* gl_ = nullptr;
    GLuint fbo_ = 0, depth_ = 0;
    Texture color_;
    int width_ = 0, height_ = 0;
};

} // namespace lw::engine::sdl
