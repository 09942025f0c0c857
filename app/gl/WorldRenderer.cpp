/*
 * Draws one camera view between a BeginView and an EndView call. BeginView empties the queues,
 * sets the viewport, clears and paints the sky at once; Submit and SubmitStream then only collect
 * work in memory. EndView sends it to OpenGL as opaque meshes, then streams, then transparent
 * meshes, and the later passes test against the depth the opaque one wrote. Init has to succeed
 * first, because it makes the programs, uniform locations and buffers the passes use.
 */
#include "app/gl/WorldRenderer.h"
#include <GL/glcorearb.h>
#include <algorithm>
#include <cstddef>

namespace app::gl {

namespace {

// A mat4 attribute fills four locations, so aModel takes 3 to 6 and aColor comes at 7. The model
// matrix has to be invertible for the normal to be defined.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // The inverse transpose keeps normals right on boxes scaled unevenly into buildings.
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Fog grows with the square of distance times density: at density 0.01 a point 100 units away has
// d = 1 and is 63% fog, and density 0 gives none. Ambient is scaled by 1.15 for a normal straight
// up, 0.95 sideways and 0.75 straight down. Unlit items skip the lighting but still take fog.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uUnlit;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 rgb = albedo.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        // A little more ambient from above than from below keeps shaded sides readable.
        vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
        rgb *= ambient + uLightColor * diffuse;
    }
    float d = distance(vWorld, uEye) * uFogDensity;
    float fog = 1.0 - exp(-d * d);
    fragColor = vec4(mix(rgb, uFogColor, fog), albedo.a);
}
)";

// Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), a triangle whose clipped part is the
// whole viewport, so no vertex buffer is needed.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel is unprojected at both depth ends, and the difference is its view direction, so the
// eye position drops out. Below the horizon the ground colour is reached in full at h = -1/6. The
// sun direction is the way light travels, hence the minus sign when looking towards it.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.6)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

constexpr const char* kStreamVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Streams take neither light nor fog: the result is just texture times vertex colour.
constexpr const char* kStreamFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

engine::Vector3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

} // namespace

// Stops at the first program that does not build and returns false, before any buffer or texture
// is made. Needs a current OpenGL context.
bool WorldRenderer::Init(std::string& error) {
    lit = ShaderProgram::Build("lit", kLitVertex, kLitFragment, error);
    if (!lit.Valid()) return false;
    sky = ShaderProgram::Build("sky", kSkyVertex, kSkyFragment, error);
    if (!sky.Valid()) return false;
    unlitStream = ShaderProgram::Build("stream", kStreamVertex, kStreamFragment, error);
    if (!unlitStream.Valid()) return false;

    // Filled by position, so the order here must match the fields of litU in the header; skyU
    // below works the same way.
    litU = {lit.Uniform("uViewProj"),   lit.Uniform("uEye"),     lit.Uniform("uLightDir"),
            lit.Uniform("uLightColor"), lit.Uniform("uAmbient"), lit.Uniform("uFogColor"),
            lit.Uniform("uFogDensity"), lit.Uniform("uUnlit")};
    // Set takes only a location and acts on the program in use, so Use has to come first. The
    // sampler stays on unit 0 from here on.
    lit.Use();
    ShaderProgram::Set(lit.Uniform("uTexture"), 0);
    skyU = {sky.Uniform("uInvViewProj"), sky.Uniform("uTop"),    sky.Uniform("uHorizon"),
            sky.Uniform("uGround"),      sky.Uniform("uSunDir"), sky.Uniform("uSunColor")};
    streamViewProj = unlitStream.Uniform("uViewProj");
    unlitStream.Use();
    ShaderProgram::Set(unlitStream.Uniform("uTexture"), 0);

    instanceBuffer = MakeBuffer();
    // The sky reads no attributes, but a core profile context still refuses to draw without a
    // vertex array bound.
    skyVao = MakeVertexArray();
    streamVao = MakeVertexArray();
    streamBuffer = MakeBuffer();
    // The vertex array remembers which buffer was bound when each attribute was set, so the stream
    // buffer must be bound before the attribute calls.
    glBindVertexArray(streamVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer.Id());
    FloatAttribute(0, 3, sizeof(StreamVertex), offsetof(StreamVertex, x));
    FloatAttribute(1, 2, sizeof(StreamVertex), offsetof(StreamVertex, u));
    FloatAttribute(2, 4, sizeof(StreamVertex), offsetof(StreamVertex, r));
    glBindVertexArray(0);

    white = MakeWhiteTexture();

    // Starting capacities, not limits; clearing a vector keeps its memory for the next view.
    opaque.reserve(4096);
    transparent.reserve(256);
    instances.reserve(4096);
    streamVertices.reserve(16384);
    return true;
}

// Copies the setups because EndView reads them again after the submissions.
void WorldRenderer::BeginView(const ViewSetup& view, const SkyColors& skyIn, const LightSetup& light) {
    current = view;
    skyColors = skyIn;
    lightSetup = light;
    opaque.clear();
    transparent.clear();
    streamVertices.clear();
    streamBatches.clear();

    glViewport(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside this
    // view's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    // A depth clear does nothing while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (view.clear) {
    case engine::CameraClearFlags::Skybox:
        // Colour needs no clearing here, since the sky covers every pixel of the view.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky();
        break;
    case engine::CameraClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours already drawn but forgets their depth, so this view lands on top; Nothing
    // keeps the depth too, so earlier geometry can still hide this view's meshes.
    case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case engine::CameraClearFlags::Nothing:
        break;
    }
}

// Runs without depth test or depth writes, so the sky fills the view and leaves the cleared depth
// as it was for the meshes. EndView turns the test back on.
void WorldRenderer::DrawSky() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    sky.Use();
    ShaderProgram::Set(skyU.invViewProj, glm::inverse(current.projection * current.view));
    ShaderProgram::Set(skyU.top, Rgb(skyColors.zenith));
    ShaderProgram::Set(skyU.horizon, Rgb(skyColors.horizon));
    ShaderProgram::Set(skyU.ground, Rgb(skyColors.ground));
    ShaderProgram::Set(skyU.sunDir, lightSetup.direction);
    // Intensity 0 removes the sun's disc and glow along with its light.
    ShaderProgram::Set(skyU.sunColor, Rgb(lightSetup.color) * lightSetup.intensity);
    glBindVertexArray(skyVao.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Joins a batch only with the one just before it, which keeps submission order. For example, 6 and
// then 9 vertices with the same texture and blending make one batch of 15, and 3 additive ones
// after that start a new batch at 15. Incomplete triangles are cut off: 7 vertices become 6.
void WorldRenderer::SubmitStream(const StreamVertex* v, size_t count, unsigned texture, bool additive) {
    if (count < 3) return;
    count -= count % 3;
    // Texture 0 is replaced before the comparison, so untextured triangles also join those that
    // name the white texture.
    const unsigned tex = texture ? texture : white.Id();
    if (!streamBatches.empty() && streamBatches.back().texture == tex &&
        streamBatches.back().additive == additive)
        streamBatches.back().count += count;
    else
        streamBatches.push_back({streamVertices.size(), count, tex, additive});
    // Appended last, because a new batch takes its first index from the size before the insert.
    streamVertices.insert(streamVertices.end(), v, v + count);
}

// Draws the queues but does not empty them; the next BeginView does that.
void WorldRenderer::EndView(WorldStats& stats) {
    // Meshes are wound clockwise seen from the front, in the engine's left-handed frame; the
    // view's depth flip keeps that winding on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    lit.Use();
    ShaderProgram::Set(litU.viewProj, current.projection * current.view);
    ShaderProgram::Set(litU.eye, current.eye);
    ShaderProgram::Set(litU.lightDir, glm::normalize(lightSetup.direction));
    ShaderProgram::Set(litU.lightColor, Rgb(lightSetup.color) * lightSetup.intensity);
    ShaderProgram::Set(litU.ambient, Rgb(lightSetup.ambient));
    ShaderProgram::Set(litU.fogColor, Rgb(lightSetup.fogColor));
    // Density 0 makes the shader's fog factor zero, so fog needs no switch of its own.
    ShaderProgram::Set(litU.fogDensity, lightSetup.fog ? lightSetup.fogDensity : 0.0f);
    DrawBatches(opaque, false, stats);

    glDisable(GL_CULL_FACE); // lines and particles face the camera either way
    DrawStreams(stats);

    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: half-transparent over opaque gives 0.5 +
    // 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are tested against depth but do not write it, so one cannot cut out
    // another that overlaps it.
    glDepthMask(GL_FALSE);
    // The streams may have switched programs. The uniforms set above are kept by the lit program,
    // so Use is enough.
    lit.Use();
    DrawBatches(transparent, true, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// Sorts the queue in place, then draws each run of neighbours with equal mesh, texture and unlit
// flag as one instanced call. The lit program must be in use, as the unlit flag is set per run.
void WorldRenderer::DrawBatches(std::vector<DrawItem>& items, bool backToFront, WorldStats& stats) {
    if (items.empty()) return;
    if (backToFront) {
        const engine::Vector3 eye = current.eye;
        // Squared distance sorts like distance and saves the root. It is measured to the model's
        // origin, the translation column, not to the nearest surface.
        auto dist = [&](const DrawItem& d) {
            const engine::Vector3 p(d.model[3]);
            return glm::dot(p - eye, p - eye);
        };
        // Only neighbours are merged here, to keep the order: meshes A, A, B, A from far to near
        // take three draws.
        std::sort(items.begin(), items.end(),
                  [&](const DrawItem& a, const DrawItem& b) { return dist(a) > dist(b); });
    } else {
        // Order does not matter for the opaque image as depth settles it, so equal items are
        // brought together to get long runs.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.unlit != b.unlit) return a.unlit < b.unlit;
            if (a.texture != b.texture) return a.texture < b.texture;
            return a.mesh < b.mesh;
        });
    }
    glActiveTexture(GL_TEXTURE0);
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        size_t end = i + 1;
        while (end < items.size() && items[end].mesh == first.mesh && items[end].texture == first.texture &&
               items[end].unlit == first.unlit)
            ++end;
        instances.clear();
        for (size_t k = i; k < end; ++k) {
            const engine::Color& c = items[k].color;
            instances.push_back({items[k].model, {c.r, c.g, c.b, c.a}});
        }
        ShaderProgram::Set(litU.unlit, first.unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, first.texture ? first.texture : white.Id());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
        // Passing null first lets the driver hand out fresh storage instead of waiting for earlier
        // draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(InstanceData)),
                        instances.data());
        first.mesh->Bind();
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                                GLsizei(instances.size()));
        ++stats.drawCalls;
        // Counts instances, not calls: 300 equal items add 1 to drawCalls and 300 here.
        stats.drawn += int(instances.size());
        i = end;
    }
    glBindVertexArray(0);
}

// Uploads all stream vertices once, then draws each batch as a range of them in submission order,
// with no sorting by distance. Depth testing is as EndView left it.
void WorldRenderer::DrawStreams(WorldStats& stats) {
    if (streamBatches.empty()) return;
    unlitStream.Use();
    ShaderProgram::Set(streamViewProj, current.projection * current.view);
    glBindVertexArray(streamVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamVertices.size() * sizeof(StreamVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(streamVertices.size() * sizeof(StreamVertex)),
                    streamVertices.data());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const StreamBatch& b : streamBatches) {
        // Additive batches keep the destination in full and add the source scaled by its alpha, so
        // their order among themselves does not change the colour.
        if (b.additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace app::gl
