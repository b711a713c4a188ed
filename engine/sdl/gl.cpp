/*
 * Fills a table of GL function pointers from whichever context is current and records what that
 * context reports about itself. Loading runs in two stages: every pointer is looked up first, and
 * only when none came back null are the strings queried, because those queries go through the
 * table itself. The es flag is read here but not set, so it must already match the context before
 * loading or asking for the shader header.
 */
#include "engine/sdl/gl.h"

#include <SDL.h>

namespace lw::engine::sdl {

namespace {
// Stores the looked-up address in the slot, cast to the slot's own pointer type, which the
// template deduces. A null result leaves the slot null, and its name is kept only if no earlier
// lookup failed: if glClear and glFinish were both absent, missing would end up as "glClear".
template <class F> void fetch(F& slot, const char* name, std::string& missing) {
    slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!slot && missing.empty()) missing = name;
}

// What the context says of itself.
void describe(Gl& gl) {
    // Copies the driver's string, so the stored text doesn't depend on memory the context owns.
    // GetString returns null on an error, and building a std::string from null is undefined, hence
    // the empty fallback.
    auto text = [&](GLenum e) {
        auto* s = reinterpret_cast<const char*>(gl.GetString(e));
        return std::string(s ? s : "");
    };
    gl.version = text(GL_VERSION);
    gl.renderer = text(GL_RENDERER);
    // The es test comes first so that a core profile context, where GL_EXTENSIONS is not a valid
    // GetString query, is never asked. The added spaces make the search match a whole name, even
    // at either end of the list; a longer name that merely starts the same way doesn't count.
    gl.bgraTextures =
        gl.es && (" " + text(GL_EXTENSIONS) + " ").find(" GL_EXT_texture_format_BGRA8888 ") != std::string::npos;
}
} // namespace

bool Gl::load(std::string& missing) {
    // Cleared so that a name left by an earlier attempt can't make this one fail.
    missing.clear();
    fetch(ActiveTexture, "glActiveTexture", missing);
    fetch(AttachShader, "glAttachShader", missing);
    fetch(BindAttribLocation, "glBindAttribLocation", missing);
    fetch(BindBuffer, "glBindBuffer", missing);
    fetch(BindFramebuffer, "glBindFramebuffer", missing);
    fetch(BindRenderbuffer, "glBindRenderbuffer", missing);
    fetch(BindTexture, "glBindTexture", missing);
    fetch(BindVertexArray, "glBindVertexArray", missing);
    fetch(BlendFuncSeparate, "glBlendFuncSeparate", missing);
    fetch(BlitFramebuffer, "glBlitFramebuffer", missing);
    fetch(BufferData, "glBufferData", missing);
    fetch(BufferSubData, "glBufferSubData", missing);
    fetch(CheckFramebufferStatus, "glCheckFramebufferStatus", missing);
    fetch(Clear, "glClear", missing);
    fetch(ClearColor, "glClearColor", missing);
    fetch(ClearDepthf, "glClearDepthf", missing);
    fetch(ColorMask, "glColorMask", missing);
    fetch(CompileShader, "glCompileShader", missing);
    fetch(CreateProgram, "glCreateProgram", missing);
    fetch(CreateShader, "glCreateShader", missing);
    fetch(CullFace, "glCullFace", missing);
    fetch(DeleteBuffers, "glDeleteBuffers", missing);
    fetch(DeleteFramebuffers, "glDeleteFramebuffers", missing);
    fetch(DeleteProgram, "glDeleteProgram", missing);
    fetch(DeleteRenderbuffers, "glDeleteRenderbuffers", missing);
    fetch(DeleteShader, "glDeleteShader", missing);
    fetch(DeleteTextures, "glDeleteTextures", missing);
    fetch(DeleteVertexArrays, "glDeleteVertexArrays", missing);
    fetch(DepthFunc, "glDepthFunc", missing);
    fetch(DepthMask, "glDepthMask", missing);
    fetch(Disable, "glDisable", missing);
    fetch(DrawArrays, "glDrawArrays", missing);
    fetch(DrawElements, "glDrawElements", missing);
    fetch(Enable, "glEnable", missing);
    fetch(EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    fetch(Finish, "glFinish", missing);
    fetch(FramebufferRenderbuffer, "glFramebufferRenderbuffer", missing);
    fetch(FramebufferTexture2D, "glFramebufferTexture2D", missing);
    fetch(GenBuffers, "glGenBuffers", missing);
    fetch(GenFramebuffers, "glGenFramebuffers", missing);
    fetch(GenRenderbuffers, "glGenRenderbuffers", missing);
    fetch(GenTextures, "glGenTextures", missing);
    fetch(GenVertexArrays, "glGenVertexArrays", missing);
    fetch(GetError, "glGetError", missing);
    fetch(GetIntegerv, "glGetIntegerv", missing);
    fetch(GetProgramInfoLog, "glGetProgramInfoLog", missing);
    fetch(GetProgramiv, "glGetProgramiv", missing);
    fetch(GetShaderInfoLog, "glGetShaderInfoLog", missing);
    fetch(GetShaderiv, "glGetShaderiv", missing);
    fetch(GetString, "glGetString", missing);
    fetch(GetUniformLocation, "glGetUniformLocation", missing);
    fetch(LinkProgram, "glLinkProgram", missing);
    fetch(PixelStorei, "glPixelStorei", missing);
    fetch(ReadPixels, "glReadPixels", missing);
    fetch(RenderbufferStorage, "glRenderbufferStorage", missing);
    fetch(Scissor, "glScissor", missing);
    fetch(ShaderSource, "glShaderSource", missing);
    fetch(TexImage2D, "glTexImage2D", missing);
    fetch(TexParameteri, "glTexParameteri", missing);
    fetch(TexSubImage2D, "glTexSubImage2D", missing);
    fetch(Uniform1f, "glUniform1f", missing);
    fetch(Uniform1i, "glUniform1i", missing);
    fetch(Uniform2f, "glUniform2f", missing);
    fetch(Uniform3f, "glUniform3f", missing);
    fetch(Uniform4f, "glUniform4f", missing);
    fetch(Uniform4fv, "glUniform4fv", missing);
    fetch(UniformMatrix4fv, "glUniformMatrix4fv", missing);
    fetch(UseProgram, "glUseProgram", missing);
    fetch(VertexAttribPointer, "glVertexAttribPointer", missing);
    fetch(Viewport, "glViewport", missing);
    // A failure is noticed only here, after all lookups have run, so the table may be partly
    // filled, while version, renderer and bgraTextures keep their previous values.
    if (!missing.empty()) return false;
    describe(*this);
    return true;
}

// The version directive has to come before any other shader code, and the closing newline keeps
// the source that follows off the directive's line. ES fragment shaders have no default float
// precision, so the ES header declares one.
const char* Gl::shaderHeader() const {
    return es ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
              : "#version 330 core\n";
}

} // namespace lw::engine::sdl
