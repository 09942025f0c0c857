/*
 * Asks the per-scene material manager for tinted and textured copies and compares addresses to see
 * when a copy is reused. Colour copies are found by the base's name and the exact colour, textured
 * ones by the texture object itself. Both belong to the manager of the current scene, so a scene
 * change starts again with none.
 */
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/ExtraMaterialManager.h"
#include "tests/game/core/GameTest.h"
#include <cmath>

using namespace engine;
using game::ExtraMaterialManager;

namespace {

class MaterialManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The manager lives in a scene, so one has to be in place before Instance() is called.
        Load("MainMenu");
    }
};

TEST_F(MaterialManagerTest, OneCopyPerBaseNameAndExactColour) {
    ExtraMaterialManager& m = ExtraMaterialManager::Instance();
    Material& base = Material::Create("Car", Color{0.5f, 0.5f, 0.5f, 1});
    const Color red{1, 0, 0, 1};
    Material& a = m.GetColorMat(base, red);
    EXPECT_NE(&a, &base);
    EXPECT_EQ(a.Name(), "modifiedMat");
    EXPECT_EQ(a.BaseColor(), red);
    EXPECT_EQ(base.BaseColor(), (Color{0.5f, 0.5f, 0.5f, 1})) << "the base is left alone";
    EXPECT_EQ(&m.GetColorMat(base, red), &a);

    // The smallest float above zero. Colours are compared exactly, so even this step, which nobody
    // could see, costs another material.
    const Color almost{1, 0, std::nextafter(0.0f, 1.0f), 1};
    EXPECT_NE(&m.GetColorMat(base, almost), &a) << "any difference makes a new copy";

    // This base is blue and a different object, yet it gets the first base's red copy, because the
    // name is what is looked up.
    Material& namesake = Material::Create("Car", Color{0, 0, 1, 1});
    EXPECT_EQ(&m.GetColorMat(namesake, red), &a) << "bases that share a name share their copies";
}

TEST_F(MaterialManagerTest, TexturedCopiesAreKeptByTextureIdentity) {
    ExtraMaterialManager& m = ExtraMaterialManager::Instance();
    Material& base = Material::Create("Wall");
    Texture& bricks = Texture::Solid("Bricks", {0.6f, 0.3f, 0.2f, 1});
    // Same name and colour as bricks but another object, so it must get its own copy.
    Texture& twin = Texture::Solid("Bricks", {0.6f, 0.3f, 0.2f, 1});
    Material& a = m.GetTextureMat(base, bricks);
    EXPECT_EQ(a.BaseMap(), &bricks);
    EXPECT_EQ(&m.GetTextureMat(base, bricks), &a);
    EXPECT_NE(&m.GetTextureMat(base, twin), &a);
}

TEST_F(MaterialManagerTest, EachSceneHasItsOwnManagerAndCopies) {
    ExtraMaterialManager& first = ExtraMaterialManager::Instance();
    EXPECT_TRUE(ExtraMaterialManager::HaveInstance());
    Material& base = Material::Create("Sign");
    Ref<Material> before = &first.GetColorMat(base, Color::Black());
    // A Ref turns false when its object is destroyed, which a plain reference could not show.
    Ref<ExtraMaterialManager> old = &first;
    // A scene that tints nothing (the city's dressing makes its own manager as it loads).
    E().GetScenes().Register(10, "Bare", [](Scene&) {});
    Load("Bare");
    EXPECT_FALSE(old) << "it died with its scene";
    // Has to be checked before the next line, since Instance() creates a manager when there is
    // none while HaveInstance() does not.
    EXPECT_FALSE(ExtraMaterialManager::HaveInstance());
    ExtraMaterialManager& second = ExtraMaterialManager::Instance();
    EXPECT_NE(&second.GetColorMat(base, Color::Black()), before.Get());
}

} // namespace
