#include "engine/render/GlApi.h"

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// A WebGL 2 context is OpenGL ES 3.0 by definition: asking for one that way is all the check there is.
const char* ShaderVersionLine() { return "#version 300 es\n"; }
int ContextVersion() { return 30; }
int RequiredVersion() { return 30; }
const char* ApiName() { return "OpenGL ES"; }
void MultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets, GLsizei count) {
    for (GLsizei i = 0; i < count; ++i) glDrawElements(mode, counts[i], type, offsets[i]);
}
#else
const char* ShaderVersionLine() { return "#version 330 core\n"; }
int ContextVersion() { return epoxy_gl_version(); }
int RequiredVersion() { return 33; }
const char* ApiName() { return "OpenGL"; }
void MultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets, GLsizei count) {
    glMultiDrawElements(mode, counts, type, offsets, count);
}
#endif

}  // namespace engine::gl
