/*
 * Tests components that vary the look of objects when they are enabled: one shows some of an
 * object's child models, the others swap a material for a tinted or retextured copy. The fixture
 * builds each object inactive, fills in the fields and leaves the enabling to the test, since that
 * is when a choice is made. Repeated enabling then stands in for pooled reuse. The material tests
 * compare pointers with what the shared material manager returns, which shows both that equal
 * requests share one copy and that each copy was made from the right base.
 */
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/core/ExtraMaterialManager.h"
#include "game/world/RandomModel.h"
#include "game/world/RandomTexture.h"
#include "game/world/RandomizeColor.h"
#include "tests/game/world/WorldTest.h"
#include <set>

using namespace engine;
using game::CustomColorOptions;
using game::ExtraMaterialManager;
using game::RandomizeColor;
using game::RandomModel;
using game::RandomTexture;

namespace {

class VarietyTest : public testing_support::WorldTest {
protected:
    // A lamp post with three heads to pick from and a base that is always there; the component
    // goes on after the children, as content adds it.
    RandomModel& Lamp(bool simultaneous) {
        GameObject& lamp = GameObject::Create("Lamp");
        // The heads become children 0 to 2 and the base child 3, an index that a test below relies
        // on.
        for (const char* head : {"Globe", "Lantern", "Hook"})
            GameObject::Create(head, lamp);
        GameObject& base = GameObject::Create("Base", lamp);
        // Off from the start, so a component that wrongly treated it as a model could be caught
        // switching it on.
        base.SetActive(false);
        // The component must not be enabled until simultaneousActive and ignoreTransform have been
        // set.
        lamp.SetActive(false);
        auto& rm = lamp.AddComponent<RandomModel>();
        rm.simultaneousActive = simultaneous;
        rm.ignoreTransform = {&base.GetTransform()};
        return rm;
    }
    // Which heads show after each of `n` enablings, as a bit set per enabling.
    static std::vector<int> Shown(RandomModel& rm, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            rm.GetGameObject().SetActive(true);
            // Bit k stands for models[k], so 5 means that models 0 and 2 are showing. The fixture
            // does not fill the models list; the component does so itself, which is why it is read
            // only after the enabling.
            int bits = 0;
            for (size_t k = 0; k < rm.models.size(); ++k)
                bits |= rm.models[k]->ActiveSelf() << k;
            out.push_back(bits);
            // Switched off again so that the next round is a new enabling; it also means that the
            // object is inactive on return.
            rm.GetGameObject().SetActive(false);
        }
        return out;
    }
    CustomColorOptions& Palette(std::vector<Color> colors) {
        palettes.push_back(std::make_unique<CustomColorOptions>("Paints"));
        palettes.back()->colors = std::move(colors);
        return *palettes.back();
    }
    RandomizeColor& Tinted(const char* name, Material& base, CustomColorOptions& palette, int slots = 1) {
        GameObject& g = Box(name, {0, 0, 5});
        // Kept inactive until the palette and the slots are in place; the caller enables it.
        g.SetActive(false);
        auto* r = g.GetComponent<MeshRenderer>();
        // Every slot starts with the same base material, so a different one found later was put
        // there by the component.
        r->SetSharedMaterials(std::vector<Ref<Material>>(size_t(slots), Ref<Material>(&base)));
        auto& rc = g.AddComponent<RandomizeColor>();
        rc.options = &palette;
        for (int i = 0; i < slots; ++i)
            rc.targetMaterials.push_back({.renderer = r, .index = i});
        return rc;
    }

    // Held by pointer so that the references given out by Palette stay valid when the vector
    // grows; the components point at these palettes for the whole test.
    std::vector<std::unique_ptr<CustomColorOptions>> palettes;
};

TEST_F(VarietyTest, OneOfTheModelsShowsEachTimeAndEveryOneComesUp) {
    RandomModel& rm = Lamp(false);
    std::set<int> seen;
    // With even odds, the chance that one of three heads stays unseen in 40 picks is below one in
    // a million.
    for (int bits : Shown(rm, 40)) {
        EXPECT_TRUE(bits == 1 || bits == 2 || bits == 4) << "exactly one head, not " << bits;
        seen.insert(bits);
    }
    EXPECT_EQ(rm.models.size(), 3u) << "the ignored child is no model";
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(GameObject::Find("Lamp")) << "left inactive";
    rm.GetGameObject().SetActive(true);
    EXPECT_FALSE(rm.GetGameObject().GetTransform().GetChild(3)->GetGameObject().ActiveSelf())
        << "the ignored child is left as it was";
}

TEST_F(VarietyTest, TogetherTheModelsShowAnyHalfIncludingNoneAndTheSeedRepeatsIt) {
    // Three heads give eight possible sets, 0 to 7. The empty and the full one are required by
    // name, and at least six of the eight must turn up.
    const std::vector<int> first = Shown(Lamp(true), 60);
    std::set<int> kinds(first.begin(), first.end());
    EXPECT_TRUE(kinds.count(0)) << "an empty lamp is one of the outcomes";
    EXPECT_TRUE(kinds.count(7)) << "so is every head at once";
    EXPECT_GE(kinds.size(), 6u);

    Restart();
    E().GetScenes().CreateEmptyScene("Street");
    // The vectors are compared, so all 60 outcomes must agree in order, not just as a set of
    // kinds.
    EXPECT_EQ(Shown(Lamp(true), 60), first) << "the same seed shows the same city";
}

TEST_F(VarietyTest, ObjectsTintedAlikeShareOneCopyAndTheBaseIsLeftAlone) {
    const Color red{0.8f, 0.1f, 0.1f, 1};
    Material& wood = Material::Create("BenchWood", Color{0.5f, 0.4f, 0.3f, 1});
    // A palette of one colour removes chance: both objects must ask for the same copy.
    CustomColorOptions& onlyRed = Palette({red});
    RandomizeColor& a = Tinted("BenchA", wood, onlyRed, 2);
    RandomizeColor& b = Tinted("BenchB", wood, onlyRed);
    a.GetGameObject().SetActive(true);
    b.GetGameObject().SetActive(true);
    Material* copy = a.targetMaterials[0].SharedMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &wood);
    EXPECT_EQ(copy->BaseColor(), red);
    EXPECT_EQ(a.targetMaterials[1].SharedMaterial(), copy) << "every slot of one object gets one colour";
    EXPECT_EQ(b.targetMaterials[0].SharedMaterial(), copy) << "one copy for both";
    // Writing the colour into the shared material itself would have changed every other object
    // that uses it.
    EXPECT_EQ(wood.BaseColor(), (Color{0.5f, 0.4f, 0.3f, 1}));
}

TEST_F(VarietyTest, AReusedObjectIsTintedFromItsOwnMaterialNeverFromACopy) {
    // Two kinds share a palette; pooled objects are enabled again and again. Each tint must be
    // the manager's copy of the object's own base, or the kinds would end up sharing copies.
    Material& wood = Material::Create("Wood");
    // The two values mark the kinds: a copy keeps the gloss of the material it was made from, so
    // its origin can be read from it.
    wood.SetFloat("_Glossiness", 0.1f);
    Material& metal = Material::Create("Metal");
    metal.SetFloat("_Glossiness", 0.9f);
    CustomColorOptions& paints = Palette({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    RandomizeColor& bench = Tinted("Bench", wood, paints);
    RandomizeColor& bin = Tinted("Bin", metal, paints);
    ExtraMaterialManager& manager = ExtraMaterialManager::Instance();
    std::set<Material*> copies;
    for (int i = 0; i < 30; ++i) {
        for (RandomizeColor* rc : {&bench, &bin}) {
            rc->GetGameObject().SetActive(true);
            Material* m = rc->targetMaterials[0].SharedMaterial();
            Material& base = rc == &bench ? wood : metal;
            // Asks the manager for the copy of this base in the colour now shown. A tint made from
            // an earlier copy would have that copy as its base and give a different pointer.
            EXPECT_EQ(m, &manager.GetColorMat(base, m->BaseColor()))
                << rc->GetGameObject().Name() << " pass " << i;
            EXPECT_EQ(m->GetFloat("_Glossiness"), base.GetFloat("_Glossiness"));
            copies.insert(m);
            rc->GetGameObject().SetActive(false);
        }
    }
    // Thirty passes over two objects may yield only 2 x 3 materials; more would mean that copies
    // were being made of copies.
    EXPECT_EQ(copies.size(), 6u) << "three colours of two kinds";

    // Someone else's material in the slot (a wreck's) is what the next tint starts from.
    Material& burnt = Material::Create("Burnt");
    // Put in while the object is inactive, after the component has already tinted this slot many
    // times.
    bin.targetMaterials[0].renderer->SetSharedMaterialAt(0, &burnt);
    bin.GetGameObject().SetActive(true);
    Material* m = bin.targetMaterials[0].SharedMaterial();
    // The expected base is now the burnt material and no longer the metal one that the component
    // first found.
    EXPECT_EQ(m, &manager.GetColorMat(burnt, m->BaseColor()));
}

TEST_F(VarietyTest, ChosenOnlyOnceWhenNotOnEveryEnablingAndLoggedWithoutAPalette) {
    Material& paint = Material::Create("Paint");
    // Four colours make a repeated choice visible: drawing the same one twelve more times by luck
    // would be very unlikely.
    RandomizeColor& once =
        Tinted("Once", paint, Palette({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}}));
    // Tinted returns the object inactive, so the flag is changed before the first enabling.
    once.onEnable = false;
    once.GetGameObject().SetActive(true);
    Material* first = once.targetMaterials[0].SharedMaterial();
    for (int i = 0; i < 12; ++i) {
        once.GetGameObject().SetActive(false);
        once.GetGameObject().SetActive(true);
        EXPECT_EQ(once.targetMaterials[0].SharedMaterial(), first);
    }

    LogCapture capture;
    RandomizeColor& bare = Tinted("Bare", paint, Palette({}));
    bare.GetGameObject().SetActive(true);
    // With no colour to choose, the slot keeps the very material it had, not an untinted copy.
    EXPECT_EQ(bare.targetMaterials[0].SharedMaterial(), &paint);
    EXPECT_TRUE(capture.Contains("random colour on \"Bare\" has no palette"));
}

TEST_F(VarietyTest, ARandomTextureComesFromTheListAndAlikeObjectsShareTheCopy) {
    Material& poster = Material::Create("Poster");
    Texture& a = Texture::Solid("AdA", {1, 0, 0, 1});
    Texture& b = Texture::Solid("AdB", {0, 0, 1, 1});
    auto board = [&](const char* name, std::vector<Ref<Texture>> list) -> RandomTexture& {
        GameObject& g = Box(name, {0, 0, 5});
        g.SetActive(false);
        // Slot 0 holds a different material from slot 1, so a component that changed the wrong
        // slot would be noticed.
        g.GetComponent<MeshRenderer>()->SetSharedMaterials({Ref<Material>(&Material::Default()), &poster});
        auto& rt = g.AddComponent<RandomTexture>();
        rt.targetMatIndex = 1;
        rt.textureList = std::move(list);
        // Enabled last, once the list and the index are set, so the choice has been made by the
        // time the board is returned.
        g.SetActive(true);
        return rt;
    };
    RandomTexture& one = board("BoardOne", {&a});
    RandomTexture& two = board("BoardTwo", {&a});
    Material* copy = one.targetRender->SharedMaterialAt(1);
    EXPECT_EQ(copy->BaseMap(), &a);
    EXPECT_EQ(two.targetRender->SharedMaterialAt(1), copy);
    EXPECT_EQ(one.targetRender->SharedMaterialAt(0), &Material::Default()) << "other slots are left alone";
    // The base still has no texture, so the picture went onto a copy.
    EXPECT_EQ(poster.BaseMap(), nullptr);

    RandomTexture& mixed = board("BoardMixed", {&a, &b});
    std::set<Texture*> shown;
    // With even odds, twenty picks from two textures miss one of them about once in half a million
    // runs.
    for (int i = 0; i < 20; ++i) {
        mixed.GetGameObject().SetActive(false);
        mixed.GetGameObject().SetActive(true);
        Material* m = mixed.targetRender->SharedMaterialAt(1);
        EXPECT_EQ(m, &ExtraMaterialManager::Instance().GetTextureMat(poster, *m->BaseMap()));
        shown.insert(m->BaseMap());
    }
    EXPECT_EQ(shown.size(), 2u);

    LogCapture capture;
    RandomTexture& wrong = board("BoardWrong", {&a});
    // The board was first enabled with the valid slot 1. Its renderer has only slots 0 and 1, so
    // enabling it again with 5 must end in the log message.
    wrong.targetMatIndex = 5;
    wrong.GetGameObject().SetActive(false);
    wrong.GetGameObject().SetActive(true);
    EXPECT_TRUE(capture.Contains("needs a renderer with a material in slot 5"));
}

} // namespace
