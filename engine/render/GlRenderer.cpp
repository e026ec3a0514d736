/*
 * Draws a frame with OpenGL. RenderFrame first frees what was dropped and fits the render targets
 * to the screen, then gathers the visible meshes into shared buffers, sorted into one batch and
 * instanced groups. Each camera then draws its shadow map, background, meshes and sprites into the
 * multisampled target, which is resolved into a plain one. The blurred backdrop and the overlays
 * go on top of that, and the result is copied to the window. The resolved target keeps the
 * picture, so ReadLastFrame can fetch it later.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/BlurBackdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RangeAllocator.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Also sets the texel size that RenderShadows snaps to and the one handed to the scene shaders.
constexpr int kShadowMapSize = 2048;
// The object texture holds one block of 6 RGBA texels per mesh slot, 256 blocks to a row, so it is
// 1536 texels wide. The 6 x 4 floats of a block must equal kInstanceFloats, since WriteSlot copies
// that many.
constexpr int kSlotsPerRow = 256;
constexpr int kTexelsPerSlot = 6;
constexpr int kObjectTextureWidth = kSlotsPerRow * kTexelsPerSlot;
constexpr int kInstanceFloats = 24;

// With a buffer bound, GL takes byte offsets into it through parameters typed as pointers.
const void* ByteOffset(std::size_t offset) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)); }

// A lit line: each point takes the light a thin round cable gets there. The side of a cable facing the sun is
// lit as fully as the sun's angle to the cable allows (nothing when they run parallel), and the sky fills in.
void ShadeAsCable(const std::vector<Vector3>& points, std::vector<Color>& colors) {
    const Light* sun = nullptr;
    ComponentList<Light>::ForEach([&](Light& light) {
        if (!sun) sun = &light;
    });
    const RenderSettings& settings = RenderSettings::Active();
    // Without a light the sun colour is black, so the direction chosen here has no effect and the
    // sky's share remains.
    const Vector3 toSun = sun ? -sun->transform().forward() : Vector3::up();
    const Color sunColor = sun ? sun->color * sun->intensity : Color::black();
    const Color ambient = settings.ambientSkyColor * settings.ambientIntensity;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from its predecessor to its successor; at the ends, where
        // one is lacking, the point itself stands in for it.
        const Vector3 tangent = (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
        const float along = Vector3::Dot(tangent, toSun);
        // The root is the sine of the angle between cable and sun. The second factor weakens a low
        // sun: 1 with the sun overhead, 0.35 at the horizon, and 0 once toSun.y falls below about
        // -0.54.
        const float lambert = std::sqrt(std::max(0.0f, 1 - along * along)) * std::max(0.0f, 0.35f + 0.65f * toSun.y);
        const float direct = lambert * 0.8f;
        colors[i] = {colors[i].r * (ambient.r + sunColor.r * direct), colors[i].g * (ambient.g + sunColor.g * direct),
                     colors[i].b * (ambient.b + sunColor.b * direct), colors[i].a};
    }
}

// One vertex of the shared scene buffer. The slot repeats in each vertex of a mesh, so that in a
// multi-draw, which has no per-mesh input, the shader can still find the mesh's block in the
// object texture.
struct GpuVertex {
    float position[3];
    float normal[3];
    std::uint32_t color;
    float uv[2];
    float slot;
};
// BindSceneAttributes spells out the offsets 0, 12, 24, 28 and 36; a changed or padded struct must
// fail here rather than draw garbage.
static_assert(sizeof(GpuVertex) == 40);

// The vertex that particles, lines and trails share, already in world space. Its offsets 0, 12 and
// 20 are written out in the Impl constructor.
struct SpriteVertex {
    float position[3];
    float uv[2];
    std::uint32_t color;
};
static_assert(sizeof(SpriteVertex) == 24);

// ---- Programs ----

class Program {
public:
    // A Program is a plain holder of a GL name: copies share it and no destructor frees it, so a
    // temporary can be assigned into a member. Impl's destructor deletes the names.
    Program() = default;
    // Compiles both stages with the same defines and links them; a failure throws with the
    // driver's log. The constructor needs a current GL context.
    Program(const char* vertex, const char* fragment, const std::string& defines) {
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        // A shader attached to a program is only marked for deletion here and lives on until the
        // program goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            throw std::runtime_error(std::string("shader link failed: ") + log);
        }
    }
    void Use() const { glUseProgram(id_); }
    // Looks a uniform up once and remembers the answer, including the -1 for a name the program
    // does not have. GL ignores writes to -1, so shader variants can be fed uniforms that they
    // lack. The map's std::less<> allows the search without building a string.
    GLint Loc(const char* name) {
        auto it = locations_.find(name);
        if (it != locations_.end()) return it->second;
        GLint loc = glGetUniformLocation(id_, name);
        locations_.emplace(name, loc);
        return loc;
    }
    // The setters write to the program in use, so Use() has to come first.
    void Set(const char* name, float v) { glUniform1f(Loc(name), v); }
    void Set(const char* name, int v) { glUniform1i(Loc(name), v); }
    void Set(const char* name, Vector2 v) { glUniform2f(Loc(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Loc(name), v.x, v.y, v.z); }
    void Set(const char* name, Color c) { glUniform4f(Loc(name), c.r, c.g, c.b, c.a); }
    // For vec3 uniforms: GL rejects a four-component write to one, so the alpha is left out.
    void Set3(const char* name, Color c) { glUniform3f(Loc(name), c.r, c.g, c.b); }
    // No transposing: Matrix4x4 stores its elements column by column, as GL expects.
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Loc(name), 1, GL_FALSE, m.data()); }
    GLuint id() const { return id_; }

private:
    // Joins the version line, the defines and the source in that order, because GLSL wants
    // #version before anything else. The #line makes error messages count from the first line of
    // the source instead of from the added header.
    static GLuint Compile(GLenum kind, const char* source, const std::string& defines) {
        // The bodies are GLSL ES 3.00 compatible; only this header differs per platform.
        std::string text = gl::ShaderVersionLine() + defines +
                           "precision highp float;\nprecision highp int;\n#line 1\n" + source;
        GLuint shader = glCreateShader(kind);
        const char* ptr = text.c_str();
        glShaderSource(shader, 1, &ptr, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            throw std::runtime_error(std::string("shader compile failed: ") + log + "\n" + defines);
        }
        return shader;
    }
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

// ---- Frame geometry ----

struct MeshEntry {
    // Positions and counts are in vertices and indices, not bytes. The slot stays with the mesh
    // when its data is uploaded again; the version tells which state of the mesh the buffers hold.
    std::int64_t vertexStart = 0, vertexCount = 0;
    std::int64_t indexStart = 0, indexCount = 0;
    int slot = -1;
    std::uint64_t version = 0;
};

// One renderer's draw data for this frame. The mesh pointer aims into Impl::meshes, whose elements
// do not move when the map grows; it would dangle once FreeMesh erased the entry, which is why
// dropped meshes go before Gather rebuilds the list.
struct Item {
    MeshEntry* mesh = nullptr;
    std::uint64_t meshId = 0;
    GLuint texture = 0;
    std::array<float, kInstanceFloats> data{};  // rows 0..2, colour, uv transform, params
    Vector3 center;
    float radius = 0;
    bool castShadows = true;
    int layer = 0;
    bool batched = false;
};

// The six planes of a view volume, taken from the view-projection matrix: a point is inside when
// -w <= x, y, z <= w in clip space, and each of those inequalities is a sum or difference of two
// matrix rows.
struct Frustum {
    std::array<Vector4, 6> planes;
    static Frustum From(const Matrix4x4& viewProj) {
        auto row = [&](int i) { return Vector4{viewProj.m[0][i], viewProj.m[1][i], viewProj.m[2][i], viewProj.m[3][i]}; };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vector4 a, Vector4 b, float s) { return Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
        Frustum f;
        f.planes = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
        return f;
    }
    // Tests a sphere against the planes. They are not of unit length, so the radius is scaled by
    // each normal's length instead. A sphere near a corner can pass although it lies outside,
    // which costs a draw but loses nothing visible.
    bool Sees(Vector3 c, float r) const {
        for (const Vector4& p : planes) {
            float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r * length) return false;
        }
        return true;
    }
};

// Names of 0 mean the part does not exist. The colour is a texture or a renderbuffer, two kinds
// with separate delete calls, so colorIsTexture must match how it was made.
struct FrameBuffer {
    GLuint fbo = 0, color = 0, depth = 0;
    bool colorIsTexture = false;
};

// Orthographic projection looking down +z, with depth n mapped to -1 and f to 1, in the same form
// as the camera's.
Matrix4x4 OrthoLH(float halfWidth, float halfHeight, float n, float f) {
    Matrix4x4 p;
    for (auto& column : p.m) std::fill(std::begin(column), std::end(column), 0.0f);
    p.m[0][0] = 1 / halfWidth;
    p.m[1][1] = 1 / halfHeight;
    p.m[2][2] = 2 / (f - n);
    p.m[3][2] = -(f + n) / (f - n);
    p.m[3][3] = 1;
    return p;
}

// Paints one of the built-in patterns as grey RGBA pixels. An unknown name leaves the texture
// plain white. Alpha stays at the 255 of the initial fill, as only three bytes per pixel are
// written.
std::vector<std::uint8_t> MakeNamedTexture(const std::string& name, int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
    // A fixed start makes the noise the same on every run.
    std::uint32_t seed = 12345;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float v = 1;
            if (name == "tread") {
                // Cleats across the track: the track's u runs along its loop.
                int band = (x * 8 / size) % 2;
                // At size 64 the bands are 8 pixels wide, light first, and the outer 8 rows on
                // either edge get an even 0.8.
                v = band ? 0.55f : 1.0f;
                if (y < size / 8 || y >= size - size / 8) v = 0.8f;
            } else if (name == "checker") {
                // Two by two squares over the whole texture; at size 64 they are 32 pixels each.
                v = ((x * 2 / size) + (y * 2 / size)) % 2 ? 0.8f : 1.0f;
            } else if (name == "stripes") {
                v = (y * 8 / size) % 2 ? 0.85f : 1.0f;
            } else if (name == "grid") {
                v = (x % (size / 4) < 2 || y % (size / 4) < 2) ? 0.82f : 1.0f;
            } else if (name == "noise") {
                seed = seed * 1664525u + 1013904223u;
                // Takes the top byte of the generator, since the low bits of one like this repeat
                // after short cycles. The result runs from 0.86 to 1.
                v = 0.86f + 0.14f * static_cast<float>(seed >> 24) / 255.0f;
            }
            auto byte = static_cast<std::uint8_t>(v * 255.0f);
            std::size_t i = static_cast<std::size_t>((y * size + x) * 4);
            pixels[i] = pixels[i + 1] = pixels[i + 2] = byte;
        }
    }
    return pixels;
}

}  // namespace

// Everything the renderer owns on the GL side, with the lists it rebuilds for a frame. It needs
// the same GL context current from construction to destruction.
struct GlRenderer::Impl {
    Program sceneInstanced, sceneBatched, shadowInstanced, shadowBatched, sky, sprite, blur, backdrop, overlay;
    GLuint sceneVao = 0, vbo = 0, ibo = 0, instanceVbo = 0;
    // They hand out ranges of vbo and ibo, counted in elements, so their capacities must follow
    // the buffers' sizes.
    RangeAllocator vertices, indices;
    std::unordered_map<std::uint64_t, MeshEntry> meshes;
    // Slots of freed meshes, used again before slotCount rises.
    std::vector<int> freeSlots;
    int slotCount = 0;
    GLuint objectTexture = 0;
    int objectRows = 0;
    // The object texture's contents in main memory. Slots are written here and sent in one go, and
    // a larger texture is filled from it.
    std::vector<float> objectMirror;
    // In bytes, as are the sprite and overlay capacities.
    std::size_t instanceCapacity = 0;

    GLuint spriteVao = 0, spriteVbo = 0;
    std::size_t spriteCapacity = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    std::size_t overlayCapacity = 0;
    // Full-screen passes need no vertex data, but a core profile context refuses to draw without a
    // vertex array bound.
    GLuint emptyVao = 0;
    // One white pixel, bound where there is no texture, so the same shader serves both cases.
    GLuint whiteTexture = 0;
    std::map<std::string, GLuint> namedTextures;
    struct UploadedTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::uint64_t, UploadedTexture> textures;

    // Cameras draw into msaa; resolved holds the finished picture; blurA, blurB and still have a
    // quarter of the width and height. In shadow the depth is a texture, because the scene shaders
    // sample it.
    FrameBuffer msaa, resolved, shadow, blurA, blurB, still;
    int width = 0, height = 0, samples = 4;
    bool hasFrame = false;
    int drawCalls = 0;

    std::vector<Item> items;
    std::vector<std::vector<std::size_t>> groups;  // instanced items by mesh and texture
    std::vector<float> instanceData;
    std::vector<SpriteVertex> sprites;

    Impl();
    ~Impl();
    void CreateSceneBuffers();
    void BindSceneAttributes();
    void BindInstanceAttributes(std::size_t byteOffset);
    void GrowVertexBuffer(std::int64_t needed);
    void GrowIndexBuffer(std::int64_t needed);
    MeshEntry* Upload(const Mesh& mesh);
    void FreeMesh(std::uint64_t id);
    int AllocateSlot();
    void WriteSlot(int slot, const std::array<float, kInstanceFloats>& data);
    void UploadSlots();
    void Resize(int w, int h);
    void MakeTarget(FrameBuffer& target, int w, int h, bool msaaTarget, bool withDepth);
    void DestroyTarget(FrameBuffer& target);
    GLuint NamedTexture(const std::string& name);
    GLuint TextureFor(const Texture& texture);
    void ReleaseDropped();

    void Gather();
    void RenderCamera(Camera& camera);
    void DrawSky(const Matrix4x4& viewProj, const Light* light);
    Matrix4x4 RenderShadows(const Camera& camera, const Light& light);
    void DrawItems(bool shadowPass, const Matrix4x4& viewProj, const Frustum& frustum, int cullingMask);
    void DrawSprites(const Camera& camera, const Matrix4x4& viewProj);
    void AddLine(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                 LineAlignment alignment, Vector3 eye);
    void CaptureBackdrop(const BlurBackdrop& backdrop);
    void DrawBackdrop(const BlurBackdrop& backdrop);
    void DrawOverlays(const std::vector<OverlayRenderer*>& overlays);
};

// ---- Set-up ----

GlRenderer::Impl::Impl() {
    // Checked before the shaders compile, so that an old context gives this message and not a
    // shader error. Version 33 is printed as 3.3.
    if (gl::ContextVersion() < gl::RequiredVersion()) {
        throw std::runtime_error(std::string(gl::ApiName()) + " " + std::to_string(gl::RequiredVersion() / 10) + "." +
                                 std::to_string(gl::RequiredVersion() % 10) + " is needed, this context offers " +
                                 std::to_string(gl::ContextVersion() / 10) + "." +
                                 std::to_string(gl::ContextVersion() % 10));
    }
    // The scene's vertex source serves four programs: the defines choose between per-instance
    // attributes and the object texture, and between the scene and the shadow pass.
    sceneInstanced = Program(shaders::kSceneVertex, shaders::kSceneFragment, "#define INSTANCED 1\n");
    sceneBatched = Program(shaders::kSceneVertex, shaders::kSceneFragment, "#define BATCHED 1\n");
    shadowInstanced = Program(shaders::kSceneVertex, shaders::kDepthFragment, "#define INSTANCED 1\n#define SHADOW_PASS 1\n");
    shadowBatched = Program(shaders::kSceneVertex, shaders::kDepthFragment, "#define BATCHED 1\n#define SHADOW_PASS 1\n");
    sky = Program(shaders::kSkyVertex, shaders::kSkyFragment, "");
    sprite = Program(shaders::kParticleVertex, shaders::kParticleFragment, "");
    blur = Program(shaders::kFullscreenVertex, shaders::kBlurFragment, "");
    backdrop = Program(shaders::kFullscreenVertex, shaders::kBackdropFragment, "");
    overlay = Program(shaders::kOverlayVertex, shaders::kOverlayFragment, "");

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Four samples at most; with 1, MakeTarget is asked for plain targets instead of multisampled
    // ones.
    samples = std::clamp(static_cast<int>(maxSamples), 1, 4);

    CreateSceneBuffers();
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), ByteOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), ByteOffset(12));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised by GL_TRUE to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), ByteOffset(20));

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), ByteOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), ByteOffset(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex), ByteOffset(16));
    glBindVertexArray(0);

    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The sun's shadow map: depth compared in the sampler, filtered for soft edges.
    glGenTextures(1, &shadow.depth);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow.depth, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise the
    // framebuffer can count as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs the GL context still current. The shadow target is freed apart from the others because
// DestroyTarget would treat its depth texture as a renderbuffer. GL ignores names of 0, so targets
// that were not made do no harm.
GlRenderer::Impl::~Impl() {
    for (FrameBuffer* target : {&msaa, &resolved, &blurA, &blurB, &still}) DestroyTarget(*target);
    glDeleteFramebuffers(1, &shadow.fbo);
    glDeleteTextures(1, &shadow.depth);
    for (auto& entry : namedTextures) glDeleteTextures(1, &entry.second);
    for (auto& entry : textures) glDeleteTextures(1, &entry.second.id);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &objectTexture);
    GLuint buffers[] = {vbo, ibo, instanceVbo, spriteVbo, overlayVbo};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {sceneVao, spriteVao, overlayVao, emptyVao};
    glDeleteVertexArrays(4, arrays);
    for (Program* program : {&sceneInstanced, &sceneBatched, &shadowInstanced, &shadowBatched, &sky, &sprite, &blur, &backdrop, &overlay}) {
        glDeleteProgram(program->id());
    }
}

void GlRenderer::Impl::CreateSceneBuffers() {
    // Room for 65536 vertices of 40 bytes and 131072 indices of 4 bytes; Upload grows the buffers
    // when a range does not fit.
    const std::int64_t vertexCapacity = 1 << 16, indexCapacity = 1 << 17;
    glGenVertexArrays(1, &sceneVao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(sceneVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, vertexCapacity * static_cast<std::int64_t>(sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
    // The index buffer binding is part of the vertex array, so sceneVao must be bound at this
    // point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCapacity * 4, nullptr, GL_DYNAMIC_DRAW);
    vertices = RangeAllocator(vertexCapacity);
    indices = RangeAllocator(indexCapacity);
    BindSceneAttributes();
    glBindVertexArray(0);

    glGenTextures(1, &objectTexture);
    glBindTexture(GL_TEXTURE_2D, objectTexture);
    // The texture is a data table, so neighbouring texels must not be blended. It has no storage
    // until AllocateSlot hands out the first slot.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    objectRows = 0;
}

// Points the scene's vertex array at the current vbo and ibo. A vertex array remembers the buffers
// themselves, so this must run again whenever one is replaced. It leaves sceneVao bound.
void GlRenderer::Impl::BindSceneAttributes() {
    glBindVertexArray(sceneVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), ByteOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), ByteOffset(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), ByteOffset(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), ByteOffset(28));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), ByteOffset(36));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // Attributes 5 to 10 carry the 24 floats of an instance and advance once per instance instead
    // of once per vertex.
    for (GLuint a = 5; a <= 10; ++a) glVertexAttribDivisor(a, 1);
}

void GlRenderer::Impl::BindInstanceAttributes(std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(5 + a);
        glVertexAttribPointer(5 + a, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float), ByteOffset(byteOffset + a * 16));
    }
}

void GlRenderer::Impl::GrowVertexBuffer(std::int64_t needed) {
    std::int64_t capacity = vertices.capacity();
    std::int64_t grown = capacity;
    while (grown - vertices.used() < needed * 2) grown *= 2;
    GLuint bigger = 0;
    glGenBuffers(1, &bigger);
    // The copy targets leave the vertex array's own bindings alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, bigger);
    glBufferData(GL_COPY_WRITE_BUFFER, grown * static_cast<std::int64_t>(sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_READ_BUFFER, vbo);
    // Copied on the GPU to the same positions, so the ranges in MeshEntry and the absolute indices
    // already uploaded stay valid.
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, capacity * static_cast<std::int64_t>(sizeof(GpuVertex)));
    glDeleteBuffers(1, &vbo);
    vbo = bigger;
    vertices.Grow(grown);
    // The vertex array still refers to the deleted buffer until it is pointed at the new one.
    BindSceneAttributes();
}

void GlRenderer::Impl::GrowIndexBuffer(std::int64_t needed) {
    std::int64_t capacity = indices.capacity();
    std::int64_t grown = capacity;
    while (grown - indices.used() < needed * 2) grown *= 2;
    GLuint bigger = 0;
    glGenBuffers(1, &bigger);
    glBindBuffer(GL_COPY_WRITE_BUFFER, bigger);
    glBufferData(GL_COPY_WRITE_BUFFER, grown * 4, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_READ_BUFFER, ibo);
    // An index takes 4 bytes. As with the vertices, ranges keep their positions.
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, capacity * 4);
    glDeleteBuffers(1, &ibo);
    ibo = bigger;
    indices.Grow(grown);
    // Attaches the new index buffer to sceneVao.
    BindSceneAttributes();
}

// Gives a mesh its place in the object texture, a freed one first. When the rows run out the
// texture grows to at least 4 and otherwise doubles: slot 0 makes 4 rows for 1024 slots, and slot
// 1024 makes it 8.
int GlRenderer::Impl::AllocateSlot() {
    if (!freeSlots.empty()) {
        int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    int slot = slotCount++;
    int rowsNeeded = slot / kSlotsPerRow + 1;
    if (rowsNeeded > objectRows) {
        int rows = std::max(rowsNeeded, std::max(4, objectRows * 2));
        // The width is fixed, so resizing keeps the earlier slots where they were. The new texture
        // storage starts without contents, which is why the whole mirror is sent.
        objectMirror.resize(static_cast<std::size_t>(rows) * kObjectTextureWidth * 4, 0.0f);
        glBindTexture(GL_TEXTURE_2D, objectTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kObjectTextureWidth, rows, 0, GL_RGBA, GL_FLOAT, objectMirror.data());
        objectRows = rows;
    }
    return slot;
}

// Brings a mesh into the shared buffers and returns its entry, or nullptr for a mesh without
// vertices or indices. A mesh whose version is unchanged costs one lookup. A changed one keeps its
// slot, and keeps its ranges too if both counts are the same.
MeshEntry* GlRenderer::Impl::Upload(const Mesh& mesh) {
    auto found = meshes.find(mesh.id());
    if (found != meshes.end() && found->second.version == mesh.version()) return &found->second;
    const auto vertexCount = static_cast<std::int64_t>(mesh.vertices().size());
    const auto indexCount = static_cast<std::int64_t>(mesh.indices().size());
    if (vertexCount == 0 || indexCount == 0) return nullptr;
    MeshEntry entry;
    if (found != meshes.end()) {
        entry = found->second;
        if (entry.vertexCount != vertexCount || entry.indexCount != indexCount) {
            vertices.Free(entry.vertexStart, entry.vertexCount);
            indices.Free(entry.indexStart, entry.indexCount);
            // A count of 0 tells the code below to allocate new ranges.
            entry.vertexCount = entry.indexCount = 0;
        }
    } else {
        entry.slot = AllocateSlot();
    }
    if (entry.vertexCount == 0) {
        std::int64_t v = vertices.Allocate(vertexCount);
        if (v < 0) {
            GrowVertexBuffer(vertexCount);
            v = vertices.Allocate(vertexCount);
        }
        std::int64_t i = indices.Allocate(indexCount);
        if (i < 0) {
            GrowIndexBuffer(indexCount);
            i = indices.Allocate(indexCount);
        }
        entry.vertexStart = v;
        entry.vertexCount = vertexCount;
        entry.indexStart = i;
        entry.indexCount = indexCount;
    }
    std::vector<GpuVertex> gpu(static_cast<std::size_t>(vertexCount));
    for (std::size_t k = 0; k < gpu.size(); ++k) {
        const MeshVertex& src = mesh.vertices()[k];
        // The slot is exact as a float up to 2^24.
        gpu[k] = {{src.position.x, src.position.y, src.position.z}, {src.normal.x, src.normal.y, src.normal.z},
                  src.color, {src.uv.x, src.uv.y}, static_cast<float>(entry.slot)};
    }
    std::vector<std::uint32_t> absolute(mesh.indices().size());
    // Indices are stored relative to the whole vertex buffer, since the multi-draw call takes no
    // base vertex: for a mesh that starts at vertex 1000, index 2 becomes 1002.
    for (std::size_t k = 0; k < absolute.size(); ++k) absolute[k] = mesh.indices()[k] + static_cast<std::uint32_t>(entry.vertexStart);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, entry.vertexStart * static_cast<std::int64_t>(sizeof(GpuVertex)),
                    vertexCount * static_cast<std::int64_t>(sizeof(GpuVertex)), gpu.data());
    // Bound first, so that the index buffer is attached to the scene's vertex array and not to
    // whichever was last in use.
    glBindVertexArray(sceneVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, entry.indexStart * 4, indexCount * 4, absolute.data());
    entry.version = mesh.version();
    // The address stays good until the entry is erased, even when later meshes are added.
    return &(meshes[mesh.id()] = entry);
}

// Gives back a mesh's ranges and slot. An id that was not uploaded is ignored, as a mesh can be
// dropped without having been drawn.
void GlRenderer::Impl::FreeMesh(std::uint64_t id) {
    auto found = meshes.find(id);
    if (found == meshes.end()) return;
    vertices.Free(found->second.vertexStart, found->second.vertexCount);
    indices.Free(found->second.indexStart, found->second.indexCount);
    freeSlots.push_back(found->second.slot);
    meshes.erase(found);
}

// Writes to the mirror; the GPU sees it after UploadSlots. Slot 300 lies in row 1 at texel 44 * 6
// = 264, which is float (1536 + 264) * 4 = 7200.
void GlRenderer::Impl::WriteSlot(int slot, const std::array<float, kInstanceFloats>& data) {
    const std::size_t row = static_cast<std::size_t>(slot / kSlotsPerRow);
    const std::size_t column = static_cast<std::size_t>(slot % kSlotsPerRow) * kTexelsPerSlot;
    std::memcpy(&objectMirror[(row * kObjectTextureWidth + column) * 4], data.data(), sizeof(float) * kInstanceFloats);
}

void GlRenderer::Impl::UploadSlots() {
    if (objectRows == 0) return;
    // Sends the rows that hold slots: 300 slots need (300 + 255) / 256 = 2.
    const int rows = std::min(objectRows, (slotCount + kSlotsPerRow - 1) / kSlotsPerRow);
    glBindTexture(GL_TEXTURE_2D, objectTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kObjectTextureWidth, rows, GL_RGBA, GL_FLOAT, objectMirror.data());
}

// Frees the GL side of meshes and textures that the game has let go of. RenderFrame runs it before
// Gather, so the freed ranges and slots can serve the new frame and no Item points at an erased
// entry while drawing.
void GlRenderer::Impl::ReleaseDropped() {
    for (std::uint64_t id : Mesh::TakeReleased()) FreeMesh(id);
    for (std::uint64_t id : Texture::TakeReleased()) {
        auto found = textures.find(id);
        if (found == textures.end()) continue;
        glDeleteTextures(1, &found->second.id);
        textures.erase(found);
    }
}

// Makes a built-in pattern on first use and keeps it until the renderer goes. These textures
// repeat, so a material can scale and shift them, and have mipmaps against shimmer in the
// distance.
GLuint GlRenderer::Impl::NamedTexture(const std::string& name) {
    auto found = namedTextures.find(name);
    if (found != namedTextures.end()) return found->second;
    const int size = 64;
    std::vector<std::uint8_t> pixels = MakeNamedTexture(name, size);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    namedTextures[name] = id;
    return id;
}

// Returns the GL texture of an overlay image, uploading it when it is new or its version has
// changed. The texture is bound on the active unit during an upload, so callers must bind what
// they need afterwards.
GLuint GlRenderer::Impl::TextureFor(const Texture& texture) {
    // For an image seen for the first time this adds an entry with id 0.
    UploadedTexture& uploaded = textures[texture.id()];
    if (uploaded.id != 0 && uploaded.version == texture.version()) return uploaded.id;
    if (uploaded.id == 0) glGenTextures(1, &uploaded.id);
    glBindTexture(GL_TEXTURE_2D, uploaded.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // There are no mipmaps, so the minifying filter has to be one that does not ask for them; the
    // default would leave the texture incomplete.
    const GLint filter = texture.smooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploaded.version = texture.version();
    return uploaded.id;
}

// Builds a target of the given size in place of what it held before. It leaves the new framebuffer
// bound and throws if the driver finds it incomplete.
void GlRenderer::Impl::MakeTarget(FrameBuffer& target, int w, int h, bool msaaTarget, bool withDepth) {
    DestroyTarget(target);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    if (msaaTarget) {
        // A multisampled colour is copied out by a blit and not sampled by a shader, so a
        // renderbuffer will do.
        glGenRenderbuffers(1, &target.color);
        glBindRenderbuffer(GL_RENDERBUFFER, target.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
        target.colorIsTexture = false;
    } else {
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
        target.colorIsTexture = true;
    }
    if (withDepth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        // Colour and depth must have the same number of samples for the framebuffer to be
        // complete.
        if (msaaTarget) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("a render target of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    }
}

// Frees a target's parts and resets it to zeros, so it can be called on an empty target or twice.
void GlRenderer::Impl::DestroyTarget(FrameBuffer& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.color) {
        if (target.colorIsTexture) glDeleteTextures(1, &target.color);
        else glDeleteRenderbuffers(1, &target.color);
    }
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = FrameBuffer{};
}

// Rebuilds the screen-sized targets when the size changes. The first call always does so, as the
// size starts at 0 and RenderFrame passes at least 1.
void GlRenderer::Impl::Resize(int w, int h) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    MakeTarget(msaa, w, h, samples > 1, true);
    MakeTarget(resolved, w, h, false, samples <= 1);
    // 1080 x 1920 gives 270 x 480. The minimum of 1 covers screens under 4 pixels.
    const int bw = std::max(1, w / 4), bh = std::max(1, h / 4);
    MakeTarget(blurA, bw, bh, false, false);
    MakeTarget(blurB, bw, bh, false, false);
    MakeTarget(still, bw, bh, false, false);
    // The new resolved target has no picture yet, so ReadLastFrame refuses until a frame is
    // finished.
    hasFrame = false;
}

// ---- The scene ----

void GlRenderer::Impl::Gather() {
    // Builds this frame's items from the enabled mesh renderers and decides how they will be
    // drawn. The cameras share the result, each culling it for itself.
    items.clear();
    std::unordered_map<std::uint64_t, std::size_t> firstUse;  // mesh id + texture -> group
    std::unordered_map<std::uint64_t, int> uses;
    ComponentList<MeshRenderer>::ForEach([&](MeshRenderer& renderer) {
        const std::shared_ptr<Mesh>& mesh = renderer.sharedMesh();
        if (!mesh || mesh->indices().empty()) return;
        MeshEntry* entry = Upload(*mesh);
        if (!entry) return;
        Item item;
        item.mesh = entry;
        item.meshId = mesh->id();
        const Material& material = renderer.material();
        item.texture = material.texture.empty() ? 0 : NamedTexture(material.texture);
        Matrix4x4 m = renderer.drawMatrix();
        for (int r = 0; r < 3; ++r) {
            // The upper three rows, one after the other, with the translation in floats 3, 7 and
            // 11. The fourth row of such a matrix is 0, 0, 0, 1 and is left out.
            for (int c = 0; c < 4; ++c) item.data[static_cast<std::size_t>(r * 4 + c)] = m.m[c][r];
        }
        const Color color = material.color;
        item.data[12] = color.r;
        item.data[13] = color.g;
        item.data[14] = color.b;
        item.data[15] = color.a;
        item.data[16] = material.textureOffset.x;
        item.data[17] = material.textureOffset.y;
        item.data[18] = material.textureScale.x;
        item.data[19] = material.textureScale.y;
        item.data[20] = material.emission;
        item.data[21] = renderer.receiveShadows ? 1.0f : 0.0f;
        const Bounds& local = mesh->bounds();
        item.center = m.MultiplyPoint(local.center);
        Vector3 axisX{m.m[0][0], m.m[0][1], m.m[0][2]}, axisY{m.m[1][0], m.m[1][1], m.m[1][2]}, axisZ{m.m[2][0], m.m[2][1], m.m[2][2]};
        // The longest axis decides, so the sphere still covers a mesh scaled unevenly: half
        // extents of 0.5 have length 0.87, and with a scale of 2, 1, 1 the radius is 1.73.
        const float scale = std::max({axisX.magnitude(), axisY.magnitude(), axisZ.magnitude()});
        item.radius = local.extents.magnitude() * scale;
        item.castShadows = renderer.castShadows;
        item.layer = renderer.gameObject().layer;
        ++uses[item.meshId];
        items.push_back(item);
    });
    // A mesh shown once and untextured joins the batch; repeated or textured meshes are drawn instanced.
    groups.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        // A mesh has one slot and so room for one transform, which is why a mesh shown twice
        // cannot join the batch. The batch is drawn without textures. This needs the final counts,
        // hence the second loop.
        item.batched = uses[item.meshId] == 1 && item.texture == 0;
        if (item.batched) {
            WriteSlot(item.mesh->slot, item.data);
            continue;
        }
        const std::uint64_t key = item.meshId * 1315423911u + item.texture;
        // emplace keeps an existing group's number and reports fresh = false; a new key gets the
        // next number, and the group is added to match.
        auto [it, fresh] = firstUse.emplace(key, groups.size());
        if (fresh) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    // After the loop, so the slots go to the GPU in one transfer.
    UploadSlots();
}

// Draws the gathered items that a view can see, for the shadow map or for a camera. The caller
// sets framebuffer, viewport, depth and culling state; the scene programs' light and fog uniforms
// must have been set by RenderCamera.
void GlRenderer::Impl::DrawItems(bool shadowPass, const Matrix4x4& viewProj, const Frustum& frustum, int cullingMask) {
    auto wanted = [&](const Item& item) {
        // Casting shadows matters in the shadow pass, the camera's layers in the scene pass. An
        // object on a hidden layer can therefore still cast a shadow. Masking with 31 keeps the
        // shift within an int's bits.
        if (shadowPass && !item.castShadows) return false;
        if (!shadowPass && (cullingMask & (1 << (item.layer & 31))) == 0) return false;
        return frustum.Sees(item.center, item.radius);
    };
    // The batch: every single-use mesh in one multi-draw.
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    for (const Item& item : items) {
        if (!item.batched || !wanted(item)) continue;
        counts.push_back(static_cast<GLsizei>(item.mesh->indexCount));
        offsets.push_back(ByteOffset(static_cast<std::size_t>(item.mesh->indexStart) * 4));
    }
    // Bound even when the batch is empty, because the instanced draws below use it as well.
    glBindVertexArray(sceneVao);
    if (!counts.empty()) {
        Program& program = shadowPass ? shadowBatched : sceneBatched;
        program.Use();
        program.Set("uViewProj", viewProj);
        // Texture units are fixed: 1 for the material's texture, 2 for the shadow map, 3 for the
        // object texture.
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, objectTexture);
        program.Set("uObjects", 3);
        program.Set("uTextured", 0.0f);
        gl::MultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                              static_cast<GLsizei>(counts.size()));
        ++drawCalls;
    }
    // Instanced groups.
    instanceData.clear();
    struct Run {
        std::size_t group, first, count;
    };
    std::vector<Run> runs;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::size_t first = instanceData.size() / kInstanceFloats, count = 0;
        for (std::size_t index : groups[g]) {
            const Item& item = items[index];
            if (!wanted(item)) continue;
            instanceData.insert(instanceData.end(), item.data.begin(), item.data.end());
            ++count;
        }
        if (count) runs.push_back({g, first, count});
    }
    if (runs.empty()) return;
    const std::size_t bytes = instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The storage is requested anew even when the data would fit: the driver can then hand out
    // fresh memory instead of waiting for earlier draws that still read the old.
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData.data());
    Program& program = shadowPass ? shadowInstanced : sceneInstanced;
    program.Use();
    program.Set("uViewProj", viewProj);
    for (const Run& run : runs) {
        // The items of a group share mesh and texture, so the first can speak for them, whether or
        // not it is in view itself. A group has at least one item.
        const Item& sample = items[groups[run.group].front()];
        // An instance takes 96 bytes, so a run that starts at instance 10 begins at byte 960.
        BindInstanceAttributes(run.first * kInstanceFloats * sizeof(float));
        if (!shadowPass) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, sample.texture ? sample.texture : whiteTexture);
            program.Set("uTexture", 1);
            program.Set("uTextured", sample.texture ? 1.0f : 0.0f);
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sample.mesh->indexCount), GL_UNSIGNED_INT,
                                ByteOffset(static_cast<std::size_t>(sample.mesh->indexStart) * 4), static_cast<GLsizei>(run.count));
        ++drawCalls;
    }
}

// Renders the shadow map for this camera and returns the matrix that takes world points to
// shadow-map coordinates. It changes framebuffer, viewport and culling, so RenderCamera calls it
// before it sets up its own.
Matrix4x4 GlRenderer::Impl::RenderShadows(const Camera& camera, const Light& light) {
    // Fit a sphere round the near part of the view, then snap it to shadow-map texels so edges do not crawl.
    const float reach = std::min(light.shadowDistance, camera.farClipPlane);
    Vector3 corners[8];
    int k = 0;
    // The corners of the view at the near plane and at the reach.
    for (float z : {camera.nearClipPlane, reach}) {
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint({x, y, z});
        }
    }
    Vector3 centre{};
    for (Vector3 c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0;
    for (Vector3 c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    // Rounded up, so tiny changes in the computed radius as the camera turns do not alter the
    // texel size.
    radius = std::ceil(radius);
    Vector3 dir = light.direction().normalized();
    if (dir.sqrMagnitude() == 0) dir = {0, -1, 0};
    // A light from almost straight above or below would be parallel to the usual up vector and
    // leave the rotation undefined.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Quaternion rotation = Quaternion::LookRotation(dir, up);
    Matrix4x4 rotationOnly = Matrix4x4::TRS({}, rotation, Vector3::one());
    Matrix4x4 toLight = rotationOnly.inverse();
    Vector3 local = toLight.MultiplyPoint(centre);
    // With a radius of 32 a texel covers 64 / 2048 = 0.03125 units. In the light's frame the
    // centre moves across the map in whole texels, so a still object keeps falling on the same
    // ones.
    const float texel = 2 * radius / kShadowMapSize;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rotationOnly.MultiplyPoint(local);
    // The light's eye stands 80 units before the sphere, so that casters outside the view, such as
    // tall things towards the sun, still reach the map. The far plane touches the sphere's far
    // side.
    const float back = radius + 80;
    Matrix4x4 view = Matrix4x4::TRS(centre - dir * back, rotation, Vector3::one()).inverse();
    Matrix4x4 lightViewProj = OrthoLH(radius, radius, 0.5f, back + radius) * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a surface cast, which lets open or thin meshes throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, against surfaces shadowing themselves
    // through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawItems(true, lightViewProj, Frustum::From(lightViewProj), ~0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);

    Matrix4x4 bias;
    // Maps clip space -1..1 to the 0..1 of texture coordinates and stored depth: -1 becomes 0 and
    // 1 becomes 1.
    bias.m[0][0] = bias.m[1][1] = bias.m[2][2] = 0.5f;
    bias.m[3][0] = bias.m[3][1] = bias.m[3][2] = 0.5f;
    return bias * lightViewProj;
}

void GlRenderer::Impl::DrawSky(const Matrix4x4& viewProj, const Light* light) {
    const RenderSettings& settings = RenderSettings::Active();
    sky.Use();
    // Gives the shader the way back from clip space to the world.
    sky.Set("uInvViewProj", viewProj.inverse());
    sky.Set3("uTop", settings.skyTopColor);
    sky.Set3("uHorizon", settings.skyHorizonColor);
    // With fog on, the part below the horizon takes the fog's colour, which distant ground fades
    // to.
    sky.Set3("uBelow", settings.fog ? settings.fogColor : settings.skyHorizonColor);
    Vector3 sunDir = light ? light->direction().normalized() : Vector3{0, -1, 0};
    sky.Set("uSunDir", sunDir);
    sky.Set3("uSunColor", light ? light->color : Color::black());
    sky.Set("uGlow", settings.sunGlow);
    // The sky is drawn first, without testing or writing depth, so whatever follows covers it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    // Three vertices without vertex data: the shader has the vertex number to place them by.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
}

// Turns a line of points into a ribbon of triangles appended to sprites. Widths and colours must
// have one entry per point. Fewer than two points give nothing.
void GlRenderer::Impl::AddLine(const std::vector<Vector3>& points, const std::vector<float>& widths,
                               const std::vector<Color>& colors, LineAlignment alignment, Vector3 eye) {
    if (points.size() < 2) return;
    std::vector<Vector3> left(points.size()), right(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        // A flat ribbon lies level on the ground; otherwise it turns towards the eye at each
        // point.
        Vector3 facing = alignment == LineAlignment::Flat ? Vector3::up() : (eye - points[i]);
        Vector3 side = Vector3::Cross(facing, tangent).normalized() * (widths[i] * 0.5f);
        left[i] = points[i] - side;
        right[i] = points[i] + side;
    }
    // Two triangles per segment. Neighbouring segments share the edge at their common point, so
    // bends show no gaps. The first texture coordinate stays at 0.5 and the second runs from 0 to
    // 1 across the width.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        std::uint32_t c0 = PackColor(colors[i]), c1 = PackColor(colors[i + 1]);
        SpriteVertex a{{left[i].x, left[i].y, left[i].z}, {0.5f, 0}, c0};
        SpriteVertex b{{right[i].x, right[i].y, right[i].z}, {0.5f, 1}, c0};
        SpriteVertex c{{right[i + 1].x, right[i + 1].y, right[i + 1].z}, {0.5f, 1}, c1};
        SpriteVertex d{{left[i + 1].x, left[i + 1].y, left[i + 1].z}, {0.5f, 0}, c1};
        sprites.insert(sprites.end(), {a, b, c, a, c, d});
    }
}

// Collects particles, lines and trails as world-space triangles and draws them in at most two
// calls, blended over the meshes already in the target.
void GlRenderer::Impl::DrawSprites(const Camera& camera, const Matrix4x4& viewProj) {
    const Vector3 eye = camera.transform().position();
    const Vector3 right = camera.transform().right(), up = camera.transform().up(), forward = camera.transform().forward();
    struct Quad {
        Vector3 centre;
        float size, depth;
        Color color;
    };
    std::vector<Quad> alphaQuads, additiveQuads;
    ComponentList<ParticleSystem>::ForEach([&](ParticleSystem& system) {
        const bool local = system.simulationSpace == SimulationSpace::Local;
        const Matrix4x4* toWorld = local ? &system.transform().localToWorldMatrix() : nullptr;
        auto& target = system.blend == ParticleBlend::Additive ? additiveQuads : alphaQuads;
        for (const Particle& p : system.particles()) {
            Vector3 at = toWorld ? toWorld->MultiplyPoint(p.position) : p.position;
            // Depth is measured along the view direction, not as the distance to the eye.
            target.push_back({at, system.SizeOf(p), Vector3::Dot(at - eye, forward), system.ColorOf(p)});
        }
    });
    // Farthest first, because blending over depends on the order. Adding does not, so the other
    // list stays unsorted.
    std::sort(alphaQuads.begin(), alphaQuads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    sprites.clear();
    auto emit = [&](const std::vector<Quad>& quads) {
        for (const Quad& q : quads) {
            Vector3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
            std::uint32_t c = PackColor(q.color);
            Vector3 p0 = q.centre - r - u, p1 = q.centre - r + u, p2 = q.centre + r + u, p3 = q.centre + r - u;
            SpriteVertex a{{p0.x, p0.y, p0.z}, {0, 0}, c}, b{{p1.x, p1.y, p1.z}, {0, 1}, c};
            SpriteVertex cc{{p2.x, p2.y, p2.z}, {1, 1}, c}, d{{p3.x, p3.y, p3.z}, {1, 0}, c};
            sprites.insert(sprites.end(), {a, b, cc, a, cc, d});
        }
    };
    ComponentList<LineRenderer>::ForEach([&](LineRenderer& line) {
        std::vector<Vector3> points = line.WorldPositions();
        // Repeats the first point to close the ring; two points would just be drawn back over
        // themselves.
        if (line.loop && points.size() > 2) points.push_back(points.front());
        std::vector<float> widths(points.size());
        std::vector<Color> colors(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Runs from 0 at the first point to 1 at the last by number, not by length, so
            // unevenly spaced points change width unevenly.
            float t = points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0;
            widths[i] = Mathf::Lerp(line.startWidth, line.endWidth, t);
            colors[i] = Color::Lerp(line.startColor, line.endColor, t);
        }
        if (line.lit) ShadeAsCable(points, colors);
        AddLine(points, widths, colors, line.alignment, eye);
    });
    ComponentList<TrailRenderer>::ForEach([&](TrailRenderer& trail) {
        std::vector<Vector3> points;
        std::vector<float> widths;
        std::vector<Color> colors;
        const auto& laid = trail.points();
        for (std::size_t i = laid.size(); i-- > 0;) {
            const TrailRenderer::Point& point = laid[i];
            // The point's age as a share of the trail's time: age 1 of 4 gives 0.25. A time of 0
            // counts as fully aged and avoids the division.
            float t = trail.time > 0 ? Mathf::Clamp01((trail.now() - point.born) / trail.time) : 1;
            points.push_back(point.position);
            widths.push_back(Mathf::Lerp(trail.startWidth, trail.endWidth, t));
            colors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
        }
        AddLine(points, widths, colors, trail.alignment, eye);
    });
    // Lines, trails and blended particles come first in the buffer, additive particles last;
    // alphaEnd separates the two draws, which need different blend functions.
    emit(alphaQuads);
    const std::size_t alphaEnd = sprites.size();
    emit(additiveQuads);
    if (sprites.empty()) return;

    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const std::size_t bytes = sprites.size() * sizeof(SpriteVertex);
    if (bytes > spriteCapacity) spriteCapacity = std::max(bytes, spriteCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sprites.data());
    sprite.Use();
    sprite.Set("uViewProj", viewProj);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Sprites are hidden by meshes in front of them but do not write depth, so they do not cut
    // holes into each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // This expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (alphaEnd > 0) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alphaEnd));
        ++drawCalls;
    }
    if (sprites.size() > alphaEnd) {
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alphaEnd), static_cast<GLsizei>(sprites.size() - alphaEnd));
        ++drawCalls;
    }
    // Must be on again, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one camera's view into the msaa target: shadow map, background, meshes, then sprites,
// which need the meshes' depth. Later cameras draw over earlier ones.
void GlRenderer::Impl::RenderCamera(Camera& camera) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProj = camera.projectionMatrix() * view;
    const Light* sun = nullptr;
    ComponentList<Light>::ForEach([&](Light& light) {
        // Takes the first light, but swaps it once for the first that casts shadows if it casts
        // none itself.
        if (!sun || (!sun->shadows && light.shadows)) sun = &light;
    });
    const bool shadows = sun && sun->shadows && sun->shadowStrength > 0;
    Matrix4x4 shadowMatrix;
    if (shadows) shadowMatrix = RenderShadows(camera, *sun);

    glBindFramebuffer(GL_FRAMEBUFFER, msaa.fbo);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Sky:
            // The sky covers the whole colour buffer, so clearing the depth is enough.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(viewProj, sun);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const RenderSettings& settings = RenderSettings::Active();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles that wind clockwise on the screen count as front faces; the others are skipped.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    const Color sunColor = sun ? sun->color.Scaled(sun->intensity) : Color::black();
    // Uniforms belong to a program, so both need the full set before DrawItems uses them.
    for (Program* program : {&sceneBatched, &sceneInstanced}) {
        program->Use();
        program->Set("uShadowMatrix", shadowMatrix);
        program->Set("uNormalOffset", 0.04f);
        program->Set("uLightDir", sun ? sun->direction().normalized() : Vector3{0, -1, 0});
        // Squaring is a cheap step from display colours to linear light: 0.5 becomes 0.25. The
        // sun's intensity goes in before the squaring, the ambient intensity after it.
        program->Set("uLightColor", Vector3{sunColor.r * sunColor.r, sunColor.g * sunColor.g, sunColor.b * sunColor.b});
        program->Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
        program->Set("uShadowsOn", shadows ? 1.0f : 0.0f);
        program->Set("uShadowTexel", Vector2{1.0f / kShadowMapSize, 1.0f / kShadowMapSize});
        program->Set("uShadowMap", 2);
        program->Set("uTexture", 1);
        program->Set("uTextured", 0.0f);
        const float a = settings.ambientIntensity;
        auto lin = [a](Color c) { return Vector3{c.r * c.r * a, c.g * c.g * a, c.b * c.b * a}; };
        program->Set("uAmbientSky", lin(settings.ambientSkyColor));
        program->Set("uAmbientGround", lin(settings.groundColor));
        program->Set("uCameraPos", camera.transform().position());
        // Fog start, fog end, and 1 or 0 for on or off.
        glUniform4f(program->Loc("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f, 0);
        program->Set3("uFogColor", settings.fogColor);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    DrawItems(false, viewProj, Frustum::From(viewProj), camera.cullingMask);
    DrawSprites(camera, viewProj);
}

// ---- Backdrop, overlays ----

void GlRenderer::Impl::CaptureBackdrop(const BlurBackdrop& backdropComponent) {
    // Down-sample the resolved scene, then blur it back and forth at quarter size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurA.fbo);
    const int bw = std::max(1, width / 4), bh = std::max(1, height / 4);
    // The linear filter shrinks the picture on the way; depth is not copied.
    glBlitFramebuffer(0, 0, width, height, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++drawCalls;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, bw, bh);
    glBindVertexArray(emptyVao);
    blur.Use();
    blur.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    // The radius is meant for a height of 1920 and is applied at quarter size: 10 there becomes
    // 2.5, which gives ceil(1.25) = 2 passes. The count stays between 1 and 6.
    const float radius = backdropComponent.blurRadius * static_cast<float>(height) / 1920.0f / 4.0f;
    const int passes = std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 1, 6);
    for (int i = 0; i < passes; ++i) {
        const bool last = i == passes - 1;
        // Across from blurA to blurB, then down and back, so a pass does not read the texture it
        // writes. The last one ends in still, which is kept while the other two are free for
        // reuse.
        glBindFramebuffer(GL_FRAMEBUFFER, blurB.fbo);
        glBindTexture(GL_TEXTURE_2D, blurA.color);
        blur.Set("uStep", Vector2{1.0f / static_cast<float>(bw), 0});
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, last ? still.fbo : blurA.fbo);
        glBindTexture(GL_TEXTURE_2D, blurB.color);
        blur.Set("uStep", Vector2{0, 1.0f / static_cast<float>(bh)});
        glDrawArrays(GL_TRIANGLES, 0, 3);
        drawCalls += 2;
    }
}

// Draws the still over the resolved picture, enlarged to full size by the texture's linear filter.
// It runs in each frame that has a captured backdrop.
void GlRenderer::Impl::DrawBackdrop(const BlurBackdrop& backdropComponent) {
    glBindFramebuffer(GL_FRAMEBUFFER, resolved.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    backdrop.Use();
    backdrop.Set("uSource", 0);
    backdrop.Set("uTint", backdropComponent.tint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, still.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

namespace {
// Gathers an overlay's triangles and draws neighbours with the same texture in one call. Order
// matters in an overlay, so it does not regroup them. Flush relies on the program and blending
// that DrawOverlays has set.
class GlOverlayCanvas final : public OverlayCanvas {
public:
    GlOverlayCanvas(GlRenderer::Impl& gl) : gl_(gl) {}
    int width() const override { return gl_.width; }
    int height() const override { return gl_.height; }
    void DrawTriangles(const OverlayVertex* vertices, int count, const Texture* texture) override {
        if (count <= 0) return;
        GLuint id = texture ? gl_.TextureFor(*texture) : gl_.whiteTexture;
        // The waiting triangles belong to the old texture and must be drawn before it is replaced.
        if (id != texture_ && !pending_.empty()) Flush();
        texture_ = id;
        pending_.insert(pending_.end(), vertices, vertices + count);
    }
    void SetClip(const Rect& pixels) override {
        // Triangles already waiting were meant for the previous clip. GL counts the clip from the
        // bottom left and rejects negative sizes, hence the clamping below.
        Flush();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(std::max(0.0f, pixels.width)),
                  static_cast<GLsizei>(std::max(0.0f, pixels.height)));
    }
    void ClearClip() override {
        Flush();
        glDisable(GL_SCISSOR_TEST);
    }
    void Flush() {
        if (pending_.empty()) return;
        glBindVertexArray(gl_.overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, gl_.overlayVbo);
        const std::size_t bytes = pending_.size() * sizeof(OverlayVertex);
        if (bytes > gl_.overlayCapacity) gl_.overlayCapacity = std::max(bytes, gl_.overlayCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl_.overlayCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pending_.data());
        // Bound at the last moment, since an upload in TextureFor may have left another texture
        // there.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
        ++gl_.drawCalls;
        pending_.clear();
    }

private:
    GlRenderer::Impl& gl_;
    std::vector<OverlayVertex> pending_;
    GLuint texture_ = 0;
};
}  // namespace

// Lets the overlays draw in the given order over the resolved picture, without depth, so later
// ones cover earlier ones.
void GlRenderer::Impl::DrawOverlays(const std::vector<OverlayRenderer*>& overlays) {
    if (overlays.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, resolved.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay.Use();
    overlay.Set("uScreen", Vector2{static_cast<float>(width), static_cast<float>(height)});
    overlay.Set("uTexture", 0);
    GlOverlayCanvas canvas(*this);
    for (OverlayRenderer* renderer : overlays) {
        renderer->DrawOverlay(canvas);
        // Draws what the overlay left waiting and ends its clip. A clip left on would cut the next
        // overlay, and also the copy to the window and the next clears, which obey it too.
        canvas.ClearClip();
        overlay.Use();  // an overlay may have used its own program
    }
    canvas.Flush();
    glDisable(GL_BLEND);
}

// ---- Facade ----

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

// Draws one frame and returns the number of draw calls counted. Overlays are drawn in the order
// passed in.
int GlRenderer::RenderFrame(const std::vector<OverlayRenderer*>& overlays) {
    Impl& gl = *impl_;
    gl.drawCalls = 0;
    gl.ReleaseDropped();
    gl.Resize(std::max(1, Screen::width()), std::max(1, Screen::height()));

    const BlurBackdrop* backdrop = nullptr;
    ComponentList<BlurBackdrop>::ForEach([&](BlurBackdrop& candidate) {
        // With several captured backdrops the last in the list wins.
        if (candidate.isCaptured()) backdrop = &candidate;
    });
    // Once a still exists, gathering and drawing the scene are skipped. In the frame that takes
    // it, the scene is drawn first to have something to blur.
    const bool sceneHidden = backdrop && backdrop->hasStill();
    if (!sceneHidden) {
        gl.Gather();
        std::vector<Camera*> cameras = Camera::allCameras();
        glBindFramebuffer(GL_FRAMEBUFFER, gl.msaa.fbo);
        glViewport(0, 0, gl.width, gl.height);
        if (cameras.empty()) {
            glClearColor(0.08f, 0.08f, 0.1f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (Camera* camera : cameras) gl.RenderCamera(*camera);
        if (gl.msaa.fbo != gl.resolved.fbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.msaa.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.resolved.fbo);
            // Averages the samples into one per pixel; such a blit needs source and target of
            // equal size.
            glBlitFramebuffer(0, 0, gl.width, gl.height, 0, 0, gl.width, gl.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    if (backdrop) {
        auto* mutableBackdrop = const_cast<BlurBackdrop*>(backdrop);
        // Taken before the overlays are drawn, so the still does not contain the UI. MarkCaptured
        // makes the next frame skip the scene.
        if (backdrop->captureRequested()) {
            gl.CaptureBackdrop(*backdrop);
            mutableBackdrop->MarkCaptured();
        }
        gl.DrawBackdrop(*backdrop);
    }
    gl.DrawOverlays(overlays);

    // The window gets a copy; the resolved target keeps the picture for ReadLastFrame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.resolved.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, gl.width, gl.height, 0, 0, gl.width, gl.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.hasFrame = true;
    return gl.drawCalls;
}

// Copies the last frame out as RGBA rows from the top down. Returns false and leaves the arguments
// alone when there is no finished frame at the current size.
bool GlRenderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    const Impl& gl = *impl_;
    if (!gl.hasFrame) return false;
    width = gl.width;
    height = gl.height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.resolved.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first: with a height of 3, output row 0 takes row 2.
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // Blending leaves varying alpha in the target; the picture is meant to be opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
