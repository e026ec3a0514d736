#include "engine/render/Shaders.h"

namespace engine::shaders {

// Object data comes either from instance attributes or from six texels per object in uObjects, 256
// objects to a row: slot 300 starts at texel (264, 1). Adding 0.5 rounds the slot, which arrives
// as a float. The three rows are a 3 by 4 matrix applied by dot products. The shadow lookup starts
// slightly off the surface along its normal, which reduces self-shadowing.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aSlot;
#ifdef INSTANCED
layout(location = 5) in vec4 iRow0;
layout(location = 6) in vec4 iRow1;
layout(location = 7) in vec4 iRow2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 iParams;
#else
uniform highp sampler2D uObjects;
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vMaterial;
out vec2 vUv;
out vec4 vShadow;
out vec4 vParams;

void main() {
    vec4 row0; vec4 row1; vec4 row2; vec4 color; vec4 uvTransform; vec4 params;
#ifdef INSTANCED
    row0 = iRow0; row1 = iRow1; row2 = iRow2; color = iColor; uvTransform = iUv; params = iParams;
#else
    int slot = int(aSlot + 0.5);
    ivec2 base = ivec2((slot % 256) * 6, slot / 256);
    row0 = texelFetch(uObjects, base, 0);
    row1 = texelFetch(uObjects, base + ivec2(1, 0), 0);
    row2 = texelFetch(uObjects, base + ivec2(2, 0), 0);
    color = texelFetch(uObjects, base + ivec2(3, 0), 0);
    uvTransform = texelFetch(uObjects, base + ivec2(4, 0), 0);
    params = texelFetch(uObjects, base + ivec2(5, 0), 0);
#endif
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(row0, p), dot(row1, p), dot(row2, p));
#ifdef SHADOW_PASS
    gl_Position = uViewProj * vec4(world, 1.0);
    vWorld = world; vNormal = vec3(0.0, 1.0, 0.0); vColor = color; vMaterial = color; vUv = vec2(0.0);
    vShadow = vec4(0.0); vParams = params;
#else
    // Normals go through the cofactor matrix, which stays right under uneven scale.
    vec3 c0 = vec3(row0.x, row1.x, row2.x);
    vec3 c1 = vec3(row0.y, row1.y, row2.y);
    vec3 c2 = vec3(row0.z, row1.z, row2.z);
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n = normalize(n);
    vWorld = world;
    vNormal = n;
    vColor = aColor;
    vMaterial = color;
    vUv = aUv * uvTransform.zw + uvTransform.xy;
    vShadow = uShadowMatrix * vec4(world + n * uNormalOffset, 1.0);
    vParams = params;
    gl_Position = uViewProj * vec4(world, 1.0);
#endif
}
)";

const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vMaterial;
in vec2 vUv;
in vec4 vShadow;
in vec4 vParams;

uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform float uShadowsOn;
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;

out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * c; }

float sunShadow(vec3 coord) {
    if (uShadowsOn < 0.5 || coord.x < 0.0 || coord.x > 1.0 || coord.y < 0.0 || coord.y > 1.0 || coord.z > 1.0) return 1.0;
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(coord.xy + vec2(float(x), float(y)) * uShadowTexel * 1.25, coord.z));
        }
    }
    return sum / 9.0;
}

void main() {
    vec3 vertexColor = toLinear(vColor.rgb);
    vec3 tint = mix(vec3(1.0), toLinear(vMaterial.rgb), vColor.a);
    vec3 base = vertexColor * tint;
    if (uTextured > 0.5) base *= toLinear(texture(uTexture, vUv).rgb);

    vec3 n = normalize(vNormal);
    float facing = dot(n, -uLightDir);
    float lit = max(facing, 0.0);
    float shadow = 1.0;
    if (vParams.y > 0.5 && lit > 0.0) shadow = sunShadow(vShadow.xyz / vShadow.w);
    shadow = mix(1.0, shadow, uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * lit * shadow;
    vec3 color = mix(base * light, base, vParams.x);

    float distanceToEye = length(vWorld - uCameraPos);
    float fog = clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    color = mix(color, toLinear(uFogColor), fog * fog);
    fragColor = vec4(sqrt(max(color, vec3(0.0))), 1.0);
}
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the screen
// without a vertex buffer. z equal to w puts the sky at the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The view direction runs from the pixel's near point to its far point. Looking up at 0.5 already
// gives 94% of the top colour, and below the horizon the ground colour is full from -0.25. The sun
// is a wide glow scaled by uGlow plus a narrow bright disc.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uGlow;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = dir.y;
    vec3 top = uTop * uTop;
    vec3 horizon = uHorizon * uHorizon;
    vec3 below = uBelow * uBelow;
    vec3 color = up >= 0.0 ? mix(horizon, top, 1.0 - pow(1.0 - clamp(up, 0.0, 1.0), 4.0)) : mix(horizon, below, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * uSunColor * (pow(sun, 24.0) * uGlow + pow(sun, 600.0) * 2.0);
    fragColor = vec4(sqrt(color), 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Draws a soft round dot: full up to 0.55 of the way from centre to edge, gone at 1, so the quad's
// corners do not show. The colour is already multiplied by alpha, which the blend mode must
// expect.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, edge));
    fragColor = vec4(vColor.rgb * alpha, alpha);
}
)";

const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blurs along uStep only, so a full blur takes one pass for each direction. The offsets fall
// between texels, so linear filtering lets five reads cover nine texels. The weights add up to 1,
// which keeps the brightness.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    sum += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(sum, 1.0);
}
)";

const char* const kBackdropFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uTint.rgb, 1.0); }
)";

// Maps positions from 0 to uScreen onto -1 to 1 without flipping y: on a 1920 by 1080 screen,
// (960, 540) lands in the centre and (0, 0) at the bottom left of clip space.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace engine::shaders
