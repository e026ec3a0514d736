/*
 * Exercises the rendering components in a world whose renderer draws nothing, so the results are
 * read from the components and not from pixels. The fixture sets the screen size and adds the null
 * render system before each test. A test then builds objects, changes their settings and either
 * runs Frames or calls the component directly. Frames advances time by 0.02 s a frame, and the
 * particle and trail counts below follow from that step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunStats.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/BlurBackdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// A headless world with the null renderer, as --headless runs.
class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera test relies on this size: its pixel (270, 480) is the centre of 540 by 960.
        Screen::SetSize(540, 960);
        world.AddSubsystem<RenderSystem>(RenderSystem::Backend::Null);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    World world;
};

}  // namespace

TEST_F(RenderComponentsTest, EveryCopyOfATemplateHasItsOwnMaterials) {
    const char* json = R"({"name": "House", "components": [
        {"type": "MeshRenderer", "mesh": "building", "size": [6, 12, 6], "center": [0, 6, 0],
         "material": {"color": "#F2A65A", "texture": "stripes", "textureOffset": [0.5, 0]}}]})";
    auto house = Template::FromValue(Value::Parse(json, "House.json"), "House.json", "House");
    GameObject& a = world.Instantiate(house->root());
    GameObject& b = world.Instantiate(house->root());
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->material().texture, "stripes");
    EXPECT_EQ(ra->material().GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    ra->material().color = Color::red();
    // The template gives one material. Asking for index 2 extends this renderer's list to three,
    // and the other copy must keep its single one.
    ra->GetMaterial(2).SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_NE(rb->material().color, Color::red());
    EXPECT_EQ(rb->materialCount(), 1);
    EXPECT_EQ(ra->materialCount(), 3);
    // The named mesh is made at the asked size and placed by the centre offset.
    Bounds bounds = ra->bounds();
    EXPECT_NEAR(bounds.min().y, 0, 0.01f);
    // Height 12 around a centre at y 6 spans 0 to 12. The accepted range, 11.9 to 13.1, leaves
    // room for a roof trim above that.
    EXPECT_NEAR(bounds.max().y, 12.5f, 0.6f);
}

TEST_F(RenderComponentsTest, TheNullRendererDrawsNothingAndStillFreesDroppedMeshes) {
    GameObject& object = world.CreateObject("Chunk");
    auto& renderer = object.AddComponent<MeshRenderer>();
    MeshData tri;
    tri.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    renderer.SetMesh(Mesh::Create(tri));
    Frames(1);
    EXPECT_EQ(RunStats::drawCalls(), 0);
    EXPECT_EQ(world.GetSubsystem<RenderSystem>()->lastDrawCalls(), 0);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    // With nothing drawn there is no frame to read, and the error must tell the user which option
    // caused it.
    EXPECT_FALSE(world.GetSubsystem<RenderSystem>()->ReadLastFrame(pixels, w, h, error));
    EXPECT_NE(error.find("--headless"), std::string::npos);
    // Drops the last reference to the mesh, so its id joins the released list, which the next
    // frame has to empty even though it draws nothing.
    renderer.SetMesh(nullptr);
    Frames(1);
    EXPECT_TRUE(Mesh::TakeReleased().empty());  // taken by the frame
}

TEST_F(RenderComponentsTest, CameraMapsWorldPointsToScreenPixelsAndBack) {
    GameObject& object = world.CreateObject("Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<Camera>();
    object.transform().SetPosition({0, 10, -10});
    object.transform().SetEulerAngles({30, 20, 0});
    EXPECT_EQ(Camera::main(), &camera);

    const Vector3 world_point{3, 1, 12};
    Vector3 screen = camera.WorldToScreenPoint(world_point);
    EXPECT_GT(screen.z, 0);
    // The z of the screen point is the depth, and has to be passed back: x and y alone name a
    // whole ray of world points.
    Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(Vector3::Distance(back, world_point), 0, 1e-3f);

    // The screen's centre looks straight ahead; its bottom left is the viewport's origin.
    Ray ray = camera.ScreenPointToRay({270, 480, 0});
    // Both are directions of length 1, so a product of 1 means they are parallel.
    EXPECT_NEAR(Vector3::Dot(ray.direction, object.transform().forward()), 1, 1e-4f);
    Vector3 ahead = camera.WorldToViewportPoint(object.transform().position() + object.transform().forward() * 5);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    Vector3 above = camera.WorldToViewportPoint(object.transform().position() + object.transform().forward() * 5 +
                                                object.transform().up());
    EXPECT_GT(above.y, 0.5f);  // y grows upwards on the screen

    camera.orthographic = true;
    camera.orthographicSize = 4;
    // orthographicSize is half the view's height, so the top edge is 4 from the middle at any
    // depth, here 2.
    Vector3 top = camera.ViewportToWorldPoint({0.5f, 1, 2});
    EXPECT_NEAR(Vector3::Distance(top, object.transform().position() + object.transform().forward() * 2), 4, 1e-3f);
}

TEST_F(RenderComponentsTest, ParticleBurstsLoopAndStopWithTheirChildren) {
    GameObject& parent = world.CreateObject("Dust");
    parent.SetActive(false);  // so that the settings are in place when it wakes
    auto& dust = parent.AddComponent<ParticleSystem>();
    dust.playOnAwake = false;
    dust.duration = 1;
    dust.bursts = {{0.0f, 20}, {0.5f, 10}};
    // Longer than the 61 frames, or 1.22 s, of this test, so no particle dies of age and the
    // counts show emission alone. The same holds for the 5 s of the sparks.
    dust.startLifetime = {3, 3};
    dust.maxParticles = 25;
    GameObject& child = world.CreateObject("Sparks", &parent.transform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.looping = true;
    sparks.rateOverTime = 50;
    sparks.maxParticles = 1000;
    sparks.startLifetime = {5, 5};
    parent.SetActive(true);

    EXPECT_FALSE(dust.isPlaying());
    dust.Play();
    // Playing the parent starts the child too, although only dust was told to.
    EXPECT_TRUE(sparks.isPlaying());
    Frames(1);
    EXPECT_EQ(dust.particleCount(), 20);
    // Frame 26 is at 0.52 s, just after the burst at 0.5 s. 20 and 10 would make 30.
    Frames(25);
    EXPECT_EQ(dust.particleCount(), 25);  // the second burst is capped by maxParticles
    EXPECT_NEAR(sparks.particleCount(), 26, 2);  // 50 a second for 0.52 s
    // Frame 51 is at 1.02 s, just past the duration of 1 s.
    Frames(25);
    EXPECT_FALSE(dust.isEmitting());  // one second, not looping
    EXPECT_TRUE(dust.isPlaying());    // while particles live
    EXPECT_EQ(dust.particleCount(), 25);  // no third burst
    const int sparksBefore = sparks.particleCount();
    dust.Stop();
    // A stopped system no longer counts as playing, even while its particles live. One that merely
    // ran out of duration, as dust did above, still does.
    EXPECT_FALSE(sparks.isPlaying());
    Frames(10);
    EXPECT_EQ(sparks.particleCount(), sparksBefore);  // no new ones, old ones live on
    dust.Clear();
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_EQ(dust.particleCount(), 0);
    EXPECT_TRUE(dust.isStopped());
}

TEST_F(RenderComponentsTest, ParticlesFallFadeAndFollowTheirSpace) {
    GameObject& object = world.CreateObject("Puff");
    object.transform().SetPosition({10, 0, 0});
    auto& puff = object.AddComponent<ParticleSystem>();
    puff.playOnAwake = false;
    puff.shape = ParticleShape::Point;
    // No starting speed and a single point of birth, so gravity alone moves the particle.
    puff.startSpeed = {0, 0};
    puff.startLifetime = {2, 2};
    puff.gravity = 1;
    puff.startColor = Color::white();
    puff.endColor = Color::clear();
    puff.startSize = {1, 1};
    puff.sizeOverLifetime = {1, 3};
    puff.Emit(1);
    ASSERT_EQ(puff.particleCount(), 1);
    EXPECT_EQ(puff.particles()[0].position, Vector3(10, 0, 0));  // world space: born at the object
    // Advances the system by itself, without a world frame. One second is half the particle's
    // life, so alpha is halfway from 1 to 0 and size halfway from 1 to 3.
    puff.Simulate(1.0f);
    const Particle& p = puff.particles()[0];
    // A free fall of 1 s covers about 4.9, and the limit leaves room for the error of stepping.
    // gravity thus scales ordinary gravity: at 1 m/s² the fall would be only 0.5.
    EXPECT_LT(p.position.y, -4.0f);
    EXPECT_NEAR(puff.ColorOf(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(puff.SizeOf(p), 2.0f, 1e-3f);
    // Moving the object leaves world-space particles where they are.
    object.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(puff.particles()[0].position.x, 10, 1e-4f);

    puff.Clear();
    // Changed only while the system is empty, so no particle keeps a position meant for the other
    // space.
    puff.simulationSpace = SimulationSpace::Local;
    puff.gravity = 0;
    puff.Emit(1);
    EXPECT_EQ(puff.particles()[0].position, Vector3(0, 0, 0));  // local space: the object's frame
}

TEST_F(RenderComponentsTest, TrailsLayPointsAsTheyMoveAndForgetOldOnes) {
    GameObject& object = world.CreateObject("Skid");
    auto& trail = object.AddComponent<TrailRenderer>();
    // Points live for 0.1 s, or five frames, which is longer than the moves below take.
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    Frames(1);
    object.transform().SetPosition({0.2f, 0, 0});
    Frames(1);
    EXPECT_EQ(trail.positionCount(), 1);  // moved less than the spacing
    // Now 1 from the last point laid, beyond the spacing of 0.5, so a second point follows.
    object.transform().SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(trail.positionCount(), 2);
    trail.emitting = false;
    // Ten frames are 0.2 s, twice a point's life, and no new points replace the old ones.
    Frames(10);
    EXPECT_EQ(trail.positionCount(), 0);

    GameObject& wire = world.CreateObject("Wire");
    wire.transform().SetPosition({0, 5, 0});
    auto& line = wire.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    // The stored points stay the same and only their reading changes: as local points they are
    // raised by the object's height of 5, as world points they are not.
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPositions()[1], Vector3(1, 5, 0));
    line.useWorldSpace = true;
    EXPECT_EQ(line.WorldPositions()[1], Vector3(1, 0, 0));
}

TEST_F(RenderComponentsTest, BlurBackdropIsCapturedUntilReleasedHeadless) {
    GameObject& object = world.CreateObject("Blur");
    auto& blur = object.AddComponent<BlurBackdrop>();
    blur.Capture();
    Frames(1);
    EXPECT_TRUE(blur.isCaptured());
    EXPECT_FALSE(blur.hasStill());  // nothing is drawn headless
    blur.Release();
    EXPECT_FALSE(blur.isCaptured());
}

TEST_F(RenderComponentsTest, MisspeltMeshesAndTexturesStopLoadingWithTheirPlace) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Two unknown names and one value of the wrong type, the last in the second entry of a
    // materials list, so entries after the first are checked as well.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "buildng"}]})", "no mesh named 'buildng'"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"texture": "wood"}}]})",
         "no texture named 'wood'"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "materials": [{}, {"texture": 3}]}]})", "expected a string"},
    };
    for (const Case& c : cases) {
        try {
            Template::FromValue(Value::Parse(c.json, "Bad.json"), "Bad.json", "Bad");
            // Reached only when loading succeeds, which is the failure here. An exception of
            // another type is not caught below and fails the test too.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
            // The message must name the file as well as the mistake, so that the author of the
            // content can find it.
            EXPECT_NE(std::string(error.what()).find("Bad.json"), std::string::npos) << error.what();
        }
    }
}
