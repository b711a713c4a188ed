/*
 * Wraps GL programs, textures, streamed buffers and framebuffers in owners that make their objects
 * in the constructor and free them in the destructor. Each owner keeps a pointer to the Gl
 * function table it was given, so that table must outlive it. An id of 0 means nothing is owned:
 * moves leave zeros behind, and the deleting code tests for them, which prevents a double delete.
 * Failure is held as state: a Program that didn't build has id 0 and a message, a Target that
 * isn't complete releases everything. Bindings changed along the way are not restored to what they
 * were before.
 */
#include "engine/sdl/gpu.h"

#include <algorithm>
#include <utility>

namespace lw::engine::sdl {

namespace {
// Returns 0 on failure with the shader already deleted, so the caller has only successful shaders
// to clean up. The table's shader header is put in front of the source.
GLuint compile(const Gl& gl, GLenum type, const std::string& source, std::string& error) {
    GLuint s = gl.CreateShader(type);
    std::string full = std::string(gl.shaderHeader()) + source;
    const char* text = full.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        // The prefix keeps the message non-empty even when the driver's log is empty;
        // Painter::ok() judges by an empty error string.
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Program::Program(const Gl& gl, const std::string& vertex, const std::string& fragment,
                 const std::vector<std::string>& attributes)
    : gl_(&gl) {
    GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex, error_);
    // The fragment shader is not tried after a vertex failure, so error_ keeps the vertex message.
    GLuint fs = vs ? compile(gl, GL_FRAGMENT_SHADER, fragment, error_) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    // Locations take effect only at linking, so they are bound before it. Attribute i gets
    // location i, which is how StreamBuffer numbers its layout.
    for (std::size_t i = 0; i < attributes.size(); ++i) gl.BindAttribLocation(id_, GLuint(i), attributes[i].c_str());
    gl.LinkProgram(id_);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(id_, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        gl.DeleteProgram(id_);
        id_ = 0;
    }
}

Program::~Program() {
    if (id_) gl_->DeleteProgram(id_);
}

// The move constructor also comes through here; its id_ starts at 0, so nothing is deleted then.
Program& Program::operator=(Program&& o) noexcept {
    if (this != &o) {
        if (id_) gl_->DeleteProgram(id_);
        gl_ = o.gl_;
        id_ = std::exchange(o.id_, 0);
        error_ = std::move(o.error_);
    }
    return *this;
}

// Gives -1 for a failed program or an unknown name. GL ignores uniform calls on location -1, so
// callers may set a uniform that a program lacks.
GLint Program::uniform(const char* name) const { return id_ ? gl_->GetUniformLocation(id_, name) : -1; }

// Does nothing on a default-constructed Program; after a failed build it binds program 0, which is
// none.
void Program::use() const {
    if (gl_) gl_->UseProgram(id_);
}

OwnedTexture::OwnedTexture(const Gl& gl, int width, int height, const void* rgba, bool linear, bool repeat,
                           Format format)
    : gl_(&gl), format_(format) {
    tex_.width = width;
    tex_.height = height;
    gl.GenTextures(1, &tex_.id);
    gl.BindTexture(GL_TEXTURE_2D, tex_.id);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 pixels wide
    // would be read as 8 bytes and the following rows would shift.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == Format::Coverage) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, rgba);
        // The single stored byte is in red; the swizzle makes a shader read (1, 1, 1, red), so
        // coverage needs no shader of its own.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // GL's default minifying filter expects mipmaps. Only level 0 is given here, so the texture
    // would be incomplete without this.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

OwnedTexture::~OwnedTexture() {
    if (tex_.id) gl_->DeleteTextures(1, &tex_.id);
}

OwnedTexture& OwnedTexture::operator=(OwnedTexture&& o) noexcept {
    if (this != &o) {
        if (tex_.id) gl_->DeleteTextures(1, &tex_.id);
        gl_ = o.gl_;
        tex_ = std::exchange(o.tex_, Texture{});
        format_ = o.format_;
    }
    return *this;
}

// The region must lie inside the texture, with tightly packed pixels of 1 byte for Coverage or 4
// for Rgba. The texture stays bound afterwards.
void OwnedTexture::update(int x, int y, int w, int h, const void* pixels) {
    if (!tex_.id) return;
    gl_->BindTexture(GL_TEXTURE_2D, tex_.id);
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format_ == Format::Coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels);
}

StreamBuffer::StreamBuffer(const Gl& gl, std::vector<Attribute> layout, GLsizei stride) : gl_(&gl) {
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // vao_ is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Attribute& a = layout[i];
        gl.EnableVertexAttribArray(GLuint(i));
        // This call also records the buffer now bound to GL_ARRAY_BUFFER as the attribute's
        // source.
        gl.VertexAttribPointer(GLuint(i), a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                               reinterpret_cast<const void*>(offset));
        // Attributes are packed without gaps, and types other than GL_FLOAT count as one byte.
        // Painter's layout of 2 floats, 2 floats and 4 bytes gives offsets 0, 8 and 16.
        std::size_t size = a.type == GL_FLOAT ? 4 : 1;
        offset += size * std::size_t(a.components);
    }
    gl.BindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    if (!gl_) return;
    if (vao_) gl_->DeleteVertexArrays(1, &vao_);
    if (vbo_) gl_->DeleteBuffers(1, &vbo_);
    if (ibo_) gl_->DeleteBuffers(1, &ibo_);
}

// The source ends with a null gl_, on which its destructor returns at once. The capacities go
// along with the buffers they describe.
StreamBuffer& StreamBuffer::operator=(StreamBuffer&& o) noexcept {
    if (this != &o) {
        this->~StreamBuffer();
        gl_ = std::exchange(o.gl_, nullptr);
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ibo_ = std::exchange(o.ibo_, 0);
        vboCapacity_ = o.vboCapacity_;
        iboCapacity_ = o.iboCapacity_;
    }
    return *this;
}

void StreamBuffer::upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                          std::size_t indexCount) {
    // Bound first, as the index buffer binding below would otherwise land in whichever vertex
    // array was current.
    gl_->BindVertexArray(vao_);
    gl_->BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the old storage each frame so the driver need not wait for the previous frame's draws.
    std::size_t vcap = std::max<std::size_t>(vertexBytes, 4096);
    // Capacity only grows, with half as much again to spare: 5000 bytes reserve 7500, and a later
    // 7000 fits without growing. The 4096 floor makes the smallest reserve 6144.
    if (vcap > vboCapacity_) vboCapacity_ = vcap * 3 / 2;
    gl_->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    if (vertexBytes) gl_->BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), vertices);
    std::size_t ibytes = indexCount * sizeof(std::uint32_t);
    std::size_t icap = std::max<std::size_t>(ibytes, 4096);
    if (icap > iboCapacity_) iboCapacity_ = icap * 3 / 2;
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboCapacity_), nullptr, GL_STREAM_DRAW);
    if (ibytes) gl_->BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), indices);
}

void StreamBuffer::bind() const { gl_->BindVertexArray(vao_); }

Target::Target(const Gl& gl, int width, int height, bool depth, bool linear) : gl_(&gl), width_(width), height_(height) {
    color_.width = width;
    color_.height = height;
    gl.GenTextures(1, &color_.id);
    gl.BindTexture(GL_TEXTURE_2D, color_.id);
    // Blue first where the driver can draw into it, as the window's pixels are: the software renderer then
    // copies the world's picture over the window by its fast way, without reordering every pixel.
    auto image = [&](bool blueFirst) {
        GLenum format = blueFirst ? GL_BGRA_EXT : GL_RGBA;
        gl.TexImage2D(GL_TEXTURE_2D, 0, blueFirst ? GL_BGRA_EXT : GL_RGBA8, width, height, 0, format,
                      GL_UNSIGNED_BYTE, nullptr);
    };
    image(gl.bgraTextures);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id, 0);
    if (gl.bgraTextures && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers read blue-first textures but cannot make or draw into them.
        gl.GetError(); // the refused call's
        // Respecifies the same texture, which is still bound and attached, so the framebuffer
        // needs no new attachment.
        image(false);
    }
    if (depth) {
        gl.GenRenderbuffers(1, &depth_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    // After release() the framebuffer id is 0 and ok() is false, while width_ and height_ keep the
    // requested size.
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) release();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Can be called repeatedly, since the ids are zeroed after deletion. The constructor, destructor
// and move assignment all rely on it.
void Target::release() {
    if (!gl_) return;
    if (fbo_) gl_->DeleteFramebuffers(1, &fbo_);
    if (depth_) gl_->DeleteRenderbuffers(1, &depth_);
    if (color_.id) gl_->DeleteTextures(1, &color_.id);
    fbo_ = depth_ = 0;
    color_ = {};
}

Target::~Target() { release(); }

Target& Target::operator=(Target&& o) noexcept {
    if (this != &o) {
        release();
        gl_ = o.gl_;
        fbo_ = std::exchange(o.fbo_, 0);
        depth_ = std::exchange(o.depth_, 0);
        color_ = std::exchange(o.color_, Texture{});
        width_ = o.width_;
        height_ = o.height_;
    }
    return *this;
}

// Framebuffer 0 is the default one, so a Target that failed would direct drawing there; check ok()
// first.
void Target::bind() const {
    gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_->Viewport(0, 0, width_, height_);
}

} // namespace lw::engine::sdl
