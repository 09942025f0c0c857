/*
 * Checks the data behind rendering: materials and their per-renderer overrides, built-in meshes,
 * renderer bounds, lines, the sky and the sun. Materials are shared by pointer, so the tests tell
 * apart edits that reach each user of a material from those that stay with one renderer.
 * Visibility is a result of drawing a frame and lags behind moves, whereas bounds follow the
 * transform directly. Bad indexes are reported in the log, which LogCapture reads back.
 */
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("R");
    }
};

TEST_F(RenderTest, MaterialsKeepNamedPropertiesAndCopiesAreIndependent) {
    // Two squares across 8 pixels make each 4 wide, so pixel 0 is white and pixel 4 the first
    // black one.
    Texture& bricks = Texture::Checker("bricks", 8, 2, Color::White(), Color::Black());
    Material& base = Material::Create("Car", Color{1, 0, 0, 1});
    base.SetBaseMap(&bricks);
    base.SetFloat("_Smoothness", 0.3f);
    // The copy takes over name, texture and numbers. The texture itself is not duplicated: both
    // materials point to the same one.
    Material& copy = base.Copy();
    copy.SetBaseColor({0, 0, 1, 1});
    EXPECT_EQ(base.BaseColor(), (Color{1, 0, 0, 1}));
    // SetBaseColor writes the named property "_BaseColor", so either way of reading gives the same
    // value.
    EXPECT_EQ(copy.GetColor("_BaseColor"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(copy.GetTexture("_BaseMap"), &bricks);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Smoothness"), 0.3f);
    EXPECT_EQ(copy.Name(), "Car");
    EXPECT_NE(&copy, &base);
    EXPECT_EQ(base.GetColor("_EmissionColor"), Color::White()); // absent reads white
    EXPECT_FALSE(base.HasProperty("_EmissionColor"));
    EXPECT_EQ(bricks.GetPixel(0, 0), Color::White());
    EXPECT_EQ(bricks.GetPixel(4, 0), Color::Black());
}

TEST_F(RenderTest, PropertyBlocksTintOneRendererAndInstancesStayLocal) {
    Material& shared = Material::Create("Marker", Color{1, 1, 0, 1});
    GameObject& a = CreatePrimitive(PrimitiveType::Box, "a");
    GameObject& b = CreatePrimitive(PrimitiveType::Box, "b");
    auto& ra = *a.GetComponent<MeshRenderer>();
    auto& rb = *b.GetComponent<MeshRenderer>();
    ra.SetSharedMaterial(&shared);
    rb.SetSharedMaterial(&shared);

    MaterialPropertyBlock block;
    ra.GetPropertyBlock(block);
    block.SetColor("_BaseColor", {0, 1, 0, 1});
    // The block's colour takes precedence for this renderer alone; the shared material stays
    // yellow, and so does the other box.
    ra.SetPropertyBlock(block);
    EXPECT_EQ(ra.EffectiveColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(rb.EffectiveColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(shared.BaseColor(), (Color{1, 1, 0, 1}));

    // GetMaterial gives the renderer its own instance on first use and returns that one
    // afterwards. Use SharedMaterial to read without splitting off an instance.
    Material* own = rb.GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(rb.GetMaterial(), own); // made once
    own->SetBaseColor({0, 0, 0, 1});
    EXPECT_EQ(shared.BaseColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(ra.SharedMaterial(), &shared);

    LogCapture log;
    // A slot that does not exist is logged and the test carries on.
    ra.SetSharedMaterialAt(3, &shared);
    EXPECT_TRUE(log.Contains("no material slot 3"));
}

TEST_F(RenderTest, BuiltInShapesAreClosedOutwardFacingAndSizedAsDocumented) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        bool convex;
        Vector3 facing; // for flat shapes
    };
    // Sizes are full extents: round shapes are 1 across, the capsule and cylinder 2 tall. The flat
    // shapes have no thickness and no inside, so their rows give the direction they face.
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, true, {}},
        {PrimitiveType::Sphere, {1, 1, 1}, true, {}},
        {PrimitiveType::Capsule, {1, 2, 1}, true, {}},
        {PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
        {PrimitiveType::Quad, {1, 1, 0}, false, {0, 0, -1}},
        {PrimitiveType::Plane, {10, 0, 10}, false, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Mesh& m = Mesh::Primitive(c.type);
        SCOPED_TRACE(m.Name());
        // Repeated calls return the same mesh, so a change to it would show in each object that
        // uses that shape.
        EXPECT_EQ(&Mesh::Primitive(c.type), &m);
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uv.size(), m.vertices.size());
        ASSERT_GT(m.TriangleCount(), 0u);
        const Vector3 size = m.LocalBounds().Size();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 1e-4f);
        int wrong = 0;
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                          d = m.vertices[m.triangles[t + 2]];
            // The order of the corners decides which way a triangle faces; the cross product turns
            // that order into a direction.
            const Vector3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-7f) continue; // the poles' slivers
            // In a convex shape the line from the centre to a triangle's middle points outwards,
            // so a normal on the other side of it means reversed winding.
            const Vector3 out = c.convex ? (a + b + d) / 3.0f - m.LocalBounds().center : c.facing;
            if (glm::dot(n, out) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (const auto& n : m.normals)
            EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    }
}

TEST_F(RenderTest, RenderersKnowTheirWorldBoundsAndWhetherACameraSeesThem) {
    GameObject& cam = GameObject::Create("cam");
    cam.AddComponent<Camera>();
    GameObject& box = CreatePrimitive(PrimitiveType::Box, "box");
    box.GetTransform().SetPosition({0, 0, 10});
    box.GetTransform().SetLocalScale({2, 4, 2});
    box.GetTransform().SetEulerAngles({0, 90, 0});
    auto& r = *box.GetComponent<MeshRenderer>();
    // The unit box scaled by 2, 4, 2 has half extents 1, 2, 1. The quarter turn swaps x and z,
    // which are equal here.
    const Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.center.z, 10, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    EXPECT_FALSE(r.IsVisible()); // nothing drawn yet
    Frames(1);
    EXPECT_TRUE(r.IsVisible());
    box.GetTransform().SetPosition({0, 0, -10}); // behind the camera
    Frames(1);
    EXPECT_FALSE(r.IsVisible());
    box.GetTransform().SetPosition({0, 0, 10});
    // Moved back in front of the camera first, so only the disabled state can hide it.
    r.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(r.IsVisible());
    // A disabled renderer also leaves the system's list, and the camera's object has none.
    EXPECT_EQ(RenderSystem::Get().Renderers().size(), 0u);
}

TEST_F(RenderTest, LinesHoldPointsAndWidthsAndLogBadIndexes) {
    GameObject& g = GameObject::Create("route");
    g.GetTransform().SetPosition({100, 0, 0});
    auto& line = g.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}});
    line.widthMultiplier = 5;
    line.startWidth = 1;
    line.endWidth = 0.5f;
    // The multiplier scales both ends: 5 * 1 = 5 at the start and 5 * 0.5 = 2.5 at the end.
    EXPECT_FLOAT_EQ(line.WidthAt(0), 5);
    EXPECT_FLOAT_EQ(line.WidthAt(1), 2.5f);
    Bounds b = line.WorldBounds();
    // The bounds grow by half the widest width, 2.5, on each side: 0 - 2.5 in x and 5 + 2.5 in z.
    // The object's own x of 100 does not count while points are in world space.
    EXPECT_NEAR(b.Min().x, -2.5f, 1e-4f);
    EXPECT_NEAR(b.Max().z, 7.5f, 1e-4f);
    // Points are now relative to the object, so the second one moves to 100 + 10 = 110.
    line.useWorldSpace = false;
    std::vector<Vector3> world;
    line.WorldPositions(world);
    EXPECT_EQ(world[1], Vector3(110, 0, 0));
    line.SetPositionCount(2);
    EXPECT_EQ(line.PositionCount(), 2);
    LogCapture log;
    // After the cut to two points the valid indexes are 0 and 1; the write to 2 is logged.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log.Contains("has no point 2"));
}

TEST_F(RenderTest, TheSceneHasASkyAndASun) {
    Material& sky = RenderSettings::MakeGradientSky("Dusk", {0.1f, 0.1f, 0.4f, 1}, {0.9f, 0.5f, 0.3f, 1},
                                                    {0.2f, 0.2f, 0.2f, 1});
    RenderSettings::Get().skybox = &sky;
    EXPECT_EQ(RenderSettings::Get().skybox->Shader(), "Sky");
    EXPECT_EQ(RenderSystem::Get().Sun(), nullptr);
    GameObject& sunObject = GameObject::Create("Sun");
    // A pitch of 50 tilts the forward axis below the horizon, which gives the light its downward
    // direction.
    sunObject.GetTransform().SetEulerAngles({50, 30, 0});
    Light& sun = sunObject.AddComponent<Light>();
    EXPECT_EQ(RenderSystem::Get().Sun(), &sun);
    EXPECT_LT(sun.Direction().y, 0); // shining downwards
    // The sun is looked up among active lights, so switching its object off leaves the scene
    // without one.
    sunObject.SetActive(false);
    EXPECT_EQ(RenderSystem::Get().Sun(), nullptr);
}

} // namespace
