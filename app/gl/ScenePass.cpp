/*
 * Draws the engine's scene once per active camera, in depth order, into the frame or into the
 * camera's own texture. Draw reads the sky and light once, then for each camera binds a target,
 * works out the viewport and matrices, and brackets Collect between the world renderer's BeginView
 * and EndView. Collect culls renderers and particle systems against that view and submits the rest
 * as mesh items or streamed triangles. The points, widths, colours and stream vectors are scratch
 * space refilled for each object.
 */
#include "app/gl/ScenePass.h"
#include "app/gl/StreamGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visibility.h"
#include <algorithm>
#include <cmath>

namespace app::gl {

namespace {

constexpr int kTransparentQueue = 2500;

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool OnLayer(const engine::Camera& cam, const engine::GameObject& g) {
    const int layer = g.Layer();
    // Layers outside 0 to 31 have no mask bit and shifting by them would be undefined, so they
    // show on each camera. A mask of 5 shows layers 0 and 2.
    return layer < 0 || layer > 31 || ((unsigned(cam.cullingMask) >> unsigned(layer)) & 1u);
}

// The surface of a renderer's first slot: colour and texture, overridden by its property block.
struct Surface {
    engine::Color color;
    engine::Texture* texture = nullptr;
    bool unlit = false;
    bool additive = false;
    bool transparent = false;
};

// A texture in the property block wins over the material's base map. Without a material the
// surface stays lit, opaque and not additive.
Surface SurfaceOf(const engine::Renderer& r) {
    Surface s;
    const engine::Material* m = r.SharedMaterial();
    s.color = r.EffectiveColor();
    s.texture = r.PropertyBlock().GetTexture(engine::Material::kBaseMap);
    if (!s.texture && m) s.texture = m->BaseMap();
    if (m) {
        const std::string& shader = m->Shader();
        // Surface kinds are told from parts of the shader's name, so a new shader's name decides
        // how it is drawn here.
        s.unlit = shader.find("Unlit") != std::string::npos || shader.find("Particle") != std::string::npos;
        s.additive = shader.find("Additive") != std::string::npos;
        s.transparent = m->renderQueue >= kTransparentQueue;
    }
    return s;
}

} // namespace

engine::Matrix4 ViewFromPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    const engine::Matrix4 pose = glm::translate(engine::Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    // The inverse pose brings the world into camera space, where forward is +z; the scale then
    // flips z because GL looks down -z. A point 5 metres ahead ends at z = -5. The flip must come
    // after the inverse, hence on the left.
    return glm::scale(engine::Matrix4(1.0f), engine::Vector3(1, 1, -1)) * glm::inverse(pose);
}

void ScenePass::ReadSceneLook() {
    engine::Engine& e = engine::Engine::Get();
    // Starting from defaults keeps a previous scene's colours from lingering when this one has no
    // settings or skybox.
    sky = SkyColors{};
    light = LightSetup{};
    if (auto* settings = e.FindSystem<engine::RenderSettings>()) {
        if (const engine::Material* m = settings->skybox.Get()) {
            if (m->HasProperty("_TopColor")) sky.zenith = m->GetColor("_TopColor");
            if (m->HasProperty("_HorizonColor")) sky.horizon = m->GetColor("_HorizonColor");
            if (m->HasProperty("_BottomColor")) sky.ground = m->GetColor("_BottomColor");
        }
        light.ambient = settings->ambientLight;
        light.fog = settings->fog;
        light.fogColor = settings->fogColor;
        light.fogDensity = settings->fogDensity;
    }
    const auto* render = e.FindSystem<engine::RenderSystem>();
    const engine::Light* sun = render ? render->Sun() : nullptr;
    if (sun && sun->IsActiveAndEnabled()) {
        light.direction = glm::normalize(sun->Direction());
        light.color = sun->color;
        light.intensity = sun->intensity;
    } else {
        // Without an enabled sun the directional light is switched off, while ambient and fog
        // still apply.
        light.intensity = 0;
    }
}

// Binds the camera's own texture, or the frame if it has none, and reports the size in pixels. On
// false the width and height are left untouched and the caller skips the camera.
bool ScenePass::BindTarget(const engine::Camera& cam, TextureCache& textures, const RenderTarget& frame,
                           int& width, int& height) {
    engine::Texture* texture = cam.targetTexture.Get();
    if (!texture) {
        frame.Bind();
        width = frame.Width();
        height = frame.Height();
        return true;
    }
    std::string error;
    RenderTarget* target = textures.TargetFor(*texture, error);
    if (!target || !target->Valid()) {
        // The insert succeeds only the first time for a texture, so a camera failing each frame
        // logs a single error.
        if (refusedTargets.insert(texture->InstanceId()).second)
            engine::Log::Error("camera \"{}\" cannot draw into its texture \"{}\": {}",
                               cam.GetGameObject().Name(), texture->Name(), error);
        return false;
    }
    target->Bind();
    width = target->Width();
    height = target->Height();
    return true;
}

void ScenePass::Draw(WorldRenderer& world, MeshCache& meshes, TextureCache& textures,
                     const RenderTarget& frame, const std::optional<PoseOverride>& mainOverride,
                     SceneCounts& counts) {
    engine::Visibility& visibility = engine::Visibility::Get();
    ReadSceneLook();
    engine::Camera* main = visibility.Main();
    for (engine::Camera* cam : visibility.CamerasByDepth()) {
        if (!cam->IsActiveAndEnabled()) continue;
        int screenWidth = 0, screenHeight = 0;
        if (!BindTarget(*cam, textures, frame, screenWidth, screenHeight)) continue;
        ViewSetup view;
        const engine::ViewportRect& r = cam->rect;
        const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
        // Clamping the edges rather than the width cuts off what hangs outside: x 0.75 with width
        // 0.5 keeps 0.75 to 1.
        const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
        view.x = int(std::lround(x0 * float(screenWidth)));
        view.y = int(std::lround(y0 * float(screenHeight)));
        // The size is the difference of rounded edges, so neighbouring views meet without a gap or
        // overlap. Two halves of 1001 pixels become 0 to 501 and 501 to 1001.
        view.width = int(std::lround(x1 * float(screenWidth))) - view.x;
        view.height = int(std::lround(y1 * float(screenHeight))) - view.y;
        if (view.width <= 0 || view.height <= 0) continue;
        view.projection = cam->ProjectionMatrix();
        // The override moves only the main camera's position and rotation; its projection,
        // viewport and clearing stay its own.
        if (cam == main && mainOverride) {
            view.view = ViewFromPose(mainOverride->position, mainOverride->rotation);
            view.eye = mainOverride->position;
        } else {
            view.view = cam->WorldToCameraMatrix();
            view.eye = cam->GetTransform().Position();
        }
        view.clear = cam->clearFlags;
        view.background = cam->backgroundColor;
        world.BeginView(view, sky, light);
        Collect(*cam, view, world, meshes, textures, counts);
        WorldStats stats;
        world.EndView(stats);
        ++counts.cameras;
        counts.drawCalls += stats.drawCalls;
        counts.drawn += stats.drawn;
    }
    // The last camera may have left its own texture bound, so later drawing would miss the frame.
    frame.Bind();
}

void ScenePass::Collect(const engine::Camera& cam, const ViewSetup& view, WorldRenderer& world,
                        MeshCache& meshes, TextureCache& textures, SceneCounts& counts) {
    auto* render = engine::Engine::Get().FindSystem<engine::RenderSystem>();
    if (!render) return;
    // Built from the view in use, so culling follows an overridden pose too.
    const engine::Frustum frustum = engine::Frustum::FromMatrix(view.projection * view.view);
    const engine::Matrix4 camToWorld = glm::inverse(view.view);
    // The view's depth flip does not touch x and y: these are the camera's right and up.
    const engine::Vector3 right = glm::normalize(engine::Vector3(camToWorld[0]));
    const engine::Vector3 up = glm::normalize(engine::Vector3(camToWorld[1]));

    for (engine::Renderer* r : render->Renderers()) {
        if (!r->IsActiveAndEnabled() || !OnLayer(cam, r->GetGameObject())) continue;
        if (!frustum.Intersects(r->WorldBounds())) {
            // Counted per camera, so an object outside two views adds two.
            ++counts.culled;
            continue;
        }
        const Surface s = SurfaceOf(*r);
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
            const GpuMesh* gpu = meshes.Get(mr->GetMesh());
            if (!gpu) continue;
            DrawItem item;
            item.mesh = gpu;
            item.texture = textures.Get(s.texture);
            item.model = r->GetTransform().LocalToWorld();
            item.color = s.color;
            if (s.transparent && item.color.a >= 0.999f) item.color.a = 0.998f; // keep it in the blended pass
            item.unlit = s.unlit;
            world.Submit(item);
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
            line->WorldPositions(points);
            const size_t n = points.size();
            // A line needs two points, and the division by n - 1 below relies on it.
            if (n < 2) continue;
            widths.resize(n);
            colors.resize(n);
            for (size_t i = 0; i < n; ++i) {
                // Runs from 0 to 1 by point index, not by distance: five points give 0, 0.25, 0.5,
                // 0.75 and 1.
                const float t = float(i) / float(n - 1);
                widths[i] = line->WidthAt(t);
                const engine::Color c{engine::Lerp(line->startColor.r, line->endColor.r, t),
                                      engine::Lerp(line->startColor.g, line->endColor.g, t),
                                      engine::Lerp(line->startColor.b, line->endColor.b, t),
                                      engine::Lerp(line->startColor.a, line->endColor.a, t)};
                colors[i] = Multiply(c, s.color);
            }
            stream.clear();
            // The eye position is passed so the ribbon is built for this view, which is why it is
            // made anew for each camera.
            AppendRibbon(points, widths, colors, line->loop, view.eye, stream);
            world.SubmitStream(stream.data(), stream.size(), textures.Get(s.texture), s.additive);
        }
    }

    for (engine::ParticleSystem* ps : render->ParticleSystems()) {
        if (!ps->IsActiveAndEnabled() || ps->ParticleCount() == 0 || !OnLayer(cam, ps->GetGameObject()))
            continue;
        if (!frustum.Intersects(ps->WorldBounds())) {
            ++counts.culled;
            continue;
        }
        const engine::Material* m = ps->material.Get();
        // Particles are tinted by the material's base colour alone; without a material, white
        // leaves their own colour unchanged.
        const engine::Color tint = m ? m->BaseColor() : engine::Color::White();
        const bool additive = m && m->Shader().find("Additive") != std::string::npos;
        stream.clear();
        for (const engine::Particle& p : ps->Particles())
            AppendBillboard(ps->WorldPosition(p), p.size, Multiply(p.color, tint), right, up, stream);
        // One submission carries the whole system, as its billboards share a texture and blend
        // mode.
        world.SubmitStream(stream.data(), stream.size(), textures.Get(m ? m->BaseMap() : nullptr), additive);
    }
}

} // namespace app::gl
