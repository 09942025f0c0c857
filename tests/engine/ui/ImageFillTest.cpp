/*
 * Checks the geometry and colour that an Image hands to the renderer. The fill test builds a mesh
 * for each method, origin and amount, and measures it by total area and centre of mass, so it does
 * not depend on how the shape is split into triangles. The second test covers clamping of the
 * amount and the alpha that reaches the draw list through a CanvasGroup.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using ui_test::UITest;

namespace {

// Sums half the absolute cross product over each group of three vertices, so winding does not
// matter. The bound is written as i + 2 < size so that an empty mesh gives 0 without unsigned
// underflow.
float Area(const std::vector<UIVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 p = v[i + 1].position - v[i].position, q = v[i + 2].position - v[i].position;
        a += std::abs(p.x * q.y - p.y * q.x) * 0.5f;
    }
    return a;
}

// Averages the triangle centres weighted by area, so a thin sliver counts for little. With no area
// it returns the origin instead of dividing by zero.
Vector2 Centroid(const std::vector<UIVertex>& v) {
    Vector2 sum(0);
    float total = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 p = v[i + 1].position - v[i].position, q = v[i + 2].position - v[i].position;
        const float a = std::abs(p.x * q.y - p.y * q.x) * 0.5f;
        sum += (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f * a;
        total += a;
    }
    return total > 0 ? sum / total : Vector2(0);
}

TEST_F(UITest, FillAmountCutsTheImageByMethodAndOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float expectedArea;       // of a 200 x 100 image at (0, 0)
        // Left at zero where the centre is not worth checking; the loop skips the comparison then.
        Vector2 expectedCentroid; // where the visible part sits
    };
    // A quarter of the width is a 50 x 100 strip, so area 5000 centred at x = 25, or at 175 from
    // the other side. Radial angles are measured on a unit square stretched to the image: 0.3 is a
    // quarter plus 18 degrees, which adds tan(18°) / 8, about 0.0406 of the whole, for an area
    // near 5812.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 5000, {25, 50}},
        {FillMethod::Horizontal, 1, true, 0.25f, 5000, {175, 50}},
        {FillMethod::Vertical, 0, true, 0.5f, 10000, {100, 25}},
        {FillMethod::Vertical, 1, true, 0.5f, 10000, {100, 75}},
        {FillMethod::Radial360, 0, true, 0.5f, 10000, {50, 50}},   // from the bottom, clockwise: left half
        {FillMethod::Radial360, 0, false, 0.5f, 10000, {150, 50}}, // counter-clockwise: right half
        {FillMethod::Radial360, 2, true, 0.5f, 10000, {150, 50}},  // from the top, clockwise: right half
        {FillMethod::Radial360, 1, true, 0.25f, 5000, {150, 25}},  // from the right, a quarter turn down
        // the cut is by angle: a quarter, then 18 degrees past the left edge's middle
        {FillMethod::Radial360, 0, true, 0.3f, 20000 * (0.25f + std::tan(0.1f * 3.14159265f) / 8), {}},
        {FillMethod::Radial360, 3, false, 1.0f, 20000, {100, 50}},
        {FillMethod::Radial360, 0, true, 0.0f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        Image& img = AddImage("img", Root(), 0, 0, 200, 100);
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.SetFillAmount(c.amount);
        std::vector<UIVertex> mesh;
        img.AppendMesh(mesh);
        EXPECT_EQ(mesh.size() % 3, 0u);
        EXPECT_NEAR(Area(mesh), c.expectedArea, 1.0f);
        if (c.expectedCentroid != Vector2(0)) {
            const Vector2 m = Centroid(mesh);
            EXPECT_NEAR(m.x, c.expectedCentroid.x, 1.0f);
            EXPECT_NEAR(m.y, c.expectedCentroid.y, 1.0f);
        }
        DestroyImmediate(&img.GetGameObject());
    }
}

TEST_F(UITest, FillAmountIsClampedAndTheDrawListCarriesGroupAlpha) {
    Image& img = AddImage("img", Root(), 0, 0, 10, 10);
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.FillAmount(), 1.0f);
    img.SetFillAmount(-3);
    EXPECT_EQ(img.FillAmount(), 0.0f);
    // NaN compares false with everything, so a plain range check could let it through; it has to
    // end up as 0.
    img.SetFillAmount(std::nanf(""));
    EXPECT_EQ(img.FillAmount(), 0.0f);

    canvas->GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    img.color = {1, 0, 0, 0.8f};
    const UIDrawList& list = UISystem::Get().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    // The image's 0.8 times the group's 0.5 gives 0.4, and the vertices below must carry the same
    // product.
    EXPECT_NEAR(list.commands[0].color.a, 0.4f, 1e-5f);
    EXPECT_EQ(list.commands[0].vertexCount, 6u); // a simple image ignores the fill
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);
}

} // namespace
