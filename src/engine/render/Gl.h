#pragma once
// The one place that chooses the GL dialect. Desktop: OpenGL 3.3 core through libepoxy, GLSL
// 3.30. Browser (WebGL 2): OpenGL ES 3.0 through its own headers, GLSL ES 3.00. Shader sources
// are written without a #version line; Compile puts ShaderHeader() first.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <SDL.h>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr int kContextMajor = 3;
inline constexpr int kContextMinor = 0;
inline constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
inline constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL 2) context";
/// The first lines of every shader.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
/// What Dear ImGui's GL back end is told.
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
/// The context made is the one asked for (a browser gives WebGL 2 or fails the creation).
inline bool ContextVersionOk() {
    return true;
}
#else
inline constexpr int kContextMajor = 3;
inline constexpr int kContextMinor = 3;
inline constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
inline constexpr const char* kContextName = "OpenGL 3.3 core context";
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330";
inline bool ContextVersionOk() {
    return epoxy_gl_version() >= 33;
}
#endif

}  // namespace engine::gl
