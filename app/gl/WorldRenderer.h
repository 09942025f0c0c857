#pragma once
// The forward renderer of the 3D world, one camera view at a time: the sky, lit meshes in
// instanced batches (one directional light, hemisphere ambient, distance fog), then unlit
// camera-facing geometry (lines, particles) and transparent meshes, back to front.
#include "app/gl/GlObjects.h"
#include "app/gl/GpuMesh.h"
#include "app/gl/ShaderProgram.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include <string>
#include <vector>

namespace app::gl {

struct SkyColors {
    engine::Color zenith{0.23f, 0.45f, 0.78f, 1};
    engine::Color horizon{0.72f, 0.82f, 0.92f, 1};
    engine::Color ground{0.36f, 0.36f, 0.38f, 1};
};

struct LightSetup {
    engine::Vector3 direction = glm::normalize(engine::Vector3(-0.4f, -1.0f, 0.3f)); // where light travels
    engine::Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1; // 0: no sun, ambient light only
    engine::Color ambient{0.4f, 0.4f, 0.45f, 1};
    bool fog = false;
    engine::Color fogColor{0.6f, 0.7f, 0.8f, 1};
    float fogDensity = 0.01f; // squared exponential fog
};

struct ViewSetup {
    engine::Matrix4 view{1};
    engine::Matrix4 projection{1};
    engine::Vector3 eye{0};
    int x = 0, y = 0, width = 1, height = 1; // pixels, origin bottom-left
    engine::CameraClearFlags clear = engine::CameraClearFlags::Skybox;
    engine::Color background;
};

// One mesh to draw; items sharing a mesh and texture become one instanced draw.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0; // 0: untextured
    engine::Matrix4 model{1};
    engine::Color color;
    bool unlit = false;
};

// Vertices of camera-facing geometry, already in world space.
struct StreamVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

struct WorldStats {
    int drawCalls = 0;
    int drawn = 0;
};

class WorldRenderer {
public:
    bool Init(std::string& error);
    unsigned InstanceBuffer() const { return instanceBuffer.Id(); }
    unsigned WhiteTexture() const { return white.Id(); }

    // Sets the viewport, clears as the camera asks and draws the sky.
    void BeginView(const ViewSetup& view, const SkyColors& sky, const LightSetup& light);
    void Submit(const DrawItem& item) { (item.color.a < 0.999f ? transparent : opaque).push_back(item); }
    // Triangles of lines and particles; `additive` blends by adding light.
    void SubmitStream(const StreamVertex* vertices, size_t count, unsigned texture, bool additive);
    void EndView(WorldStats& stats);

private:
    void DrawBatches(std::vector<DrawItem>& items, bool sortBackToFront, WorldStats& stats);
    void DrawSky();
    void DrawStreams(WorldStats& stats);

    ShaderProgram lit, sky, unlitStream;
    struct {
        int viewProj, eye, lightDir, lightColor, ambient, fogColor, fogDensity, unlit;
    } litU{};
    struct {
        int invViewProj, top, horizon, ground, sunDir, sunColor;
    } skyU{};
    int streamViewProj = -1;
    GlBuffer instanceBuffer;
    GlVertexArray skyVao;
    GlVertexArray streamVao;
    GlBuffer streamBuffer;
    GlTexture white;

    ViewSetup current;
    SkyColors skyColors;
    LightSetup lightSetup;
    std::vector<DrawItem> opaque, transparent;
    std::vector<InstanceData> instances;
    struct StreamBatch {
        size_t first, count;
        unsigned texture;
        bool additive;
    };
    std::vector<StreamVertex> streamVertices;
    std::vector<StreamBatch> streamBatches;
};

} // namespace app::gl
