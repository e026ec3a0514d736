#pragma once
// The renderer's shader sources. They are written in the subset that GLSL ES 3.00 shares with desktop GLSL
// 3.30: the renderer puts the version line (and precision defaults) in front, so phones can use them as they
// are. No uniform locations in layout, no desktop-only built-ins.
namespace engine::shaders {
extern const char* const kSceneVertex;    // defines: INSTANCED or BATCHED; SHADOW_PASS for depth only
extern const char* const kSceneFragment;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBlurFragment;
extern const char* const kBackdropFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
}  // namespace engine::shaders
