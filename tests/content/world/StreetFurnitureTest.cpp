#include "content/maps/BuildMap.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/MapLook.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/DrawDistance.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace engine;
using content::Axis;
using content::MapDefinition;

namespace {

class StreetFurnitureTest : public testing_support::GameTest {
protected:
    void EnterCity(std::uint64_t seed = 1) {
        StopEngine();
        StartEngine(seed);
        content::RegisterContent(E());
        Load("City");
        Frames(3);
    }
    static GameObject& Furniture() {
        GameObject* f = GameObject::Find("StreetFurniture");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Every piece: the children of the draw-distance cells.
    static std::vector<GameObject*> Pieces() {
        std::vector<GameObject*> out;
        for (const auto& cell : Furniture().Children())
            for (const auto& piece : cell->Children())
                out.push_back(piece.get());
        return out;
    }
    // What each piece shows: its active parts with their colours, by name. The same text for
    // the same look.
    static std::map<std::string, std::string> Looks() {
        std::map<std::string, std::string> out;
        for (GameObject* piece : Pieces()) {
            std::string look;
            for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>(false)) {
                const Color c = r->SharedMaterial()->BaseColor();
                look += fmt::format("{} {:.2f} {:.2f} {:.2f}; ", r->GetGameObject().Name(), c.r, c.g, c.b);
            }
            out[piece->Name()] = look;
        }
        return out;
    }
    // Footprints of the streets and buildings, from their colliders.
    static std::vector<Bounds> Boxes(const char* group) {
        std::vector<Bounds> out;
        GameObject* g = GameObject::Find(group);
        EXPECT_NE(g, nullptr) << group;
        for (Collider* c : g->GetComponentsInChildren<Collider>(true))
            out.push_back(c->GetBounds());
        return out;
    }
    static bool Overlap2D(const Bounds& a, const Bounds& b) {
        return std::abs(a.center.x - b.center.x) < a.extents.x + b.extents.x &&
               std::abs(a.center.z - b.center.z) < a.extents.z + b.extents.z;
    }
};

TEST_F(StreetFurnitureTest, EveryPieceStandsOnAPavementClearOfTheLanesAndTheBuildings) {
    EnterCity();
    const std::vector<GameObject*> pieces = Pieces();
    std::map<std::string, int> kinds;
    for (GameObject* p : pieces)
        ++kinds[p->Name().substr(0, p->Name().find('_'))];
    // Five by five blocks, four streets round each, two lots a side.
    EXPECT_EQ(kinds["Lamp"], 100);
    EXPECT_EQ(kinds["Tree"] + kinds["Kerbside"], 200);
    EXPECT_GT(kinds["Tree"], 60);
    EXPECT_GT(kinds["Kerbside"], 40);
    EXPECT_GT(kinds["BusStop"], 8);

    const std::vector<Bounds> streets = Boxes("Streets"), buildings = Boxes("Buildings");
    int checked = 0;
    for (GameObject* p : pieces) {
        for (Collider* c : p->GetComponentsInChildren<Collider>(true)) {
            const Bounds b = c->GetBounds();
            for (const Bounds& s : streets)
                EXPECT_FALSE(Overlap2D(b, s)) << p->Name() << " reaches into a street";
            for (const Bounds& h : buildings)
                EXPECT_FALSE(Overlap2D(b, h)) << p->Name() << " stands in a building";
            ++checked;
        }
        // Whatever hangs over the kerb does so above the traffic; flat shadows lie on whatever
        // is under them.
        for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>(true)) {
            const Bounds b = r->WorldBounds();
            if (b.Min().y > 2.2f || b.Size().y < 0.05f) continue;
            for (const Bounds& s : streets)
                EXPECT_FALSE(Overlap2D(b, s)) << r->GetGameObject().Name() << " of " << p->Name();
        }
    }
    EXPECT_GE(checked, int(pieces.size()));

    // From the street straight at the middle of any building's face there is nothing in the
    // way: that is where the hero runs at a wall to climb it.
    std::vector<Bounds> solids;
    for (GameObject* p : pieces)
        for (Collider* c : p->GetComponentsInChildren<Collider>(true))
            solids.push_back(c->GetBounds());
    int fronts = 0;
    for (const Bounds& h : buildings) {
        for (const Vector3 out : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            const Vector3 face = h.center + out * glm::dot(h.extents, glm::abs(out));
            const Vector3 kerb = face + out * 2.5f;
            if (std::none_of(streets.begin(), streets.end(), [&](const Bounds& s) {
                    return s.Contains({kerb.x, s.center.y, kerb.z});
                }))
                continue;
            const Vector3 side = Vector3(out.z, 0, out.x) * 0.5f;
            const Bounds run = Bounds::FromMinMax(glm::min(face, kerb) - glm::abs(side) + Vector3(0, 0, 0),
                                                  glm::max(face, kerb) + glm::abs(side) + Vector3(0, 2, 0));
            for (const Bounds& b : solids)
                EXPECT_FALSE(Overlap2D(run, b)) << "in front of the face at " << face.x << ", " << face.z;
            ++fronts;
        }
    }
    EXPECT_EQ(fronts, 5 * 5 * 4 * 2) << "every building has two faces on streets";
}

TEST_F(StreetFurnitureTest, TheSameSeedDressesTheCityAlikeAndAnotherSeedOtherwise) {
    EnterCity(1);
    const auto first = Looks();
    std::map<std::string, Vector3> places;
    for (GameObject* p : Pieces())
        places[p->Name()] = p->GetTransform().Position();
    EnterCity(1);
    EXPECT_EQ(Looks(), first);
    EnterCity(2);
    const auto other = Looks();
    ASSERT_EQ(other.size(), first.size());
    int differ = 0;
    for (const auto& [name, look] : first)
        differ += other.at(name) != look;
    EXPECT_GT(differ, int(first.size()) / 2) << "models and paints come from the seed";
    for (GameObject* p : Pieces())
        EXPECT_EQ(p->GetTransform().Position(), places.at(p->Name())) << "the layout does not";
}

TEST_F(StreetFurnitureTest, OnlyPiecesNearTheViewAreDrawnAndTheyKeepTheirLooks) {
    EnterCity();
    auto& cells = *Furniture().GetComponent<game::DrawDistance>();
    const int near = cells.ShownCount();
    EXPECT_GT(near, 0);
    EXPECT_LT(near, cells.CellCount() / 4) << "most of the city is out of reach from the street";
    const auto looks = Looks();

    // The view handed to a camera high above the city, as a cut-scene would.
    Camera* street = Camera::Main();
    GameObject& high = GameObject::Create("Overview");
    high.SetTag(tags::MainCamera);
    high.GetTransform().SetPosition({0, 400, 0});
    high.AddComponent<Camera>();
    street->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(cells.ShownCount(), 0);
    for (GameObject* p : Pieces()) {
        for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>(true))
            ASSERT_FALSE(r->IsEnabled()) << r->GetGameObject().Name();
        for (Collider* c : p->GetComponentsInChildren<Collider>(true))
            ASSERT_FALSE(c->IsEnabled());
    }
    high.SetActive(false);
    street->SetEnabled(true);
    Frames(2);
    // Back on the street: what is near shows again; a cell shows only once well inside the
    // distance, so it does not flicker at the edge (a metre either way: blob shadows have moved
    // onto the ground since the cells were measured).
    const Vector3 eye = street->GetTransform().Position();
    for (const auto& cell : Furniture().Children()) {
        Bounds area = cell->GetComponentsInChildren<MeshRenderer>(true).front()->WorldBounds();
        for (MeshRenderer* r : cell->GetComponentsInChildren<MeshRenderer>(true))
            area.Encapsulate(r->WorldBounds());
        const float d = std::sqrt(area.SqrDistance(eye));
        if (d < cells.drawDistance - cells.hysteresis - 1) {
            EXPECT_TRUE(cells.IsShown(*cell)) << cell->Name() << " at " << d;
        } else if (d > cells.drawDistance + 1) {
            EXPECT_FALSE(cells.IsShown(*cell)) << cell->Name() << " at " << d;
        }
    }
    EXPECT_GT(cells.ShownCount(), 0);
    EXPECT_EQ(Looks(), looks) << "hidden and shown again, nothing is picked anew";
}

TEST_F(StreetFurnitureTest, OnlySidesFacingAStreetAreDressed) {
    MapDefinition map;
    map.grid = {.blocksX = 2, .blocksZ = 2, .blockSize = 20, .streetWidth = 10, .groundMargin = 6};
    map.roads = {{Axis::X, 0}};
    map.buildings = {.lotsPerSide = 1, .gap = 2, .minHeight = 5, .heightSteps = 3, .scatterSeed = 7};
    map.spawn = {0, 0.1f, -20};
    content::MapLook look;
    look.ground = &Material::Create("G");
    look.road = &Material::Create("R");
    look.facades = {&Material::Create("F")};
    E().GetScenes().Register(10, "Small", [map, look](Scene& s) { content::BuildMap(s, map, look); });
    Load("Small");
    Frames(2);
    // One street along the -z edge: the two blocks on it face it with one side each, one lot
    // long: a piece and a mid-block lamp apiece.
    const std::vector<GameObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 4u);
    for (GameObject* p : pieces)
        EXPECT_LT(p->GetTransform().Position().z, -14) << p->Name() << " faces the one street";
}

} // namespace
