#pragma once
// The OpenGL entry points the renderer draws with, and what differs between the platforms it runs on: a desktop
// OpenGL 3.3 core context (functions loaded by libepoxy) or WebGL 2 in a browser, which is OpenGL ES 3.0. The
// renderer keeps to the calls and the shading language both have; only the shaders' first line and the version
// check differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// The shading language line every shader starts with.
const char* ShaderVersionLine();
// The context's version as major * 10 + minor, and the lowest one the renderer needs.
int ContextVersion();
int RequiredVersion();
// "OpenGL 3.3" or "OpenGL ES 3.0", for messages.
const char* ApiName();
// Draws `count` index ranges in one call where the API has one (OpenGL ES 3.0 has not: a call per range).
void MultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets, GLsizei count);

}  // namespace engine::gl
