#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlmConvert.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

/// The most instances one mesh draw takes: each needs 8 of the 256 uniform vectors that every GL
/// 3.3 and WebGL 2 vertex shader has.
constexpr int kInstancesPerDraw = 16;

// Compiled for every pass (LIT, UNLIT or OUTLINE) twice: for one instance (INSTANCES 1, which reads
// its values without an index) and for a batch. A software rasteriser runs both sides of a branch
// and fetches an indexed uniform lane by lane, so each variant holds only its own code.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if INSTANCES > 1
#define INSTANCE gl_InstanceID
#else
#define INSTANCE 0
#endif
// Per instance: where it stands, how its normals turn and its main colour.
uniform mat4 uModels[INSTANCES];
uniform mat3 uNormalMats[INSTANCES];
uniform vec4 uMains[INSTANCES];
uniform mat4 uViewProj;
#ifdef OUTLINE
uniform float uOutline;
uniform vec3 uCenter;
#else
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#if INSTANCES > 1
flat out vec4 vMain;
#endif
#endif
void main() {
    mat4 model = uModels[INSTANCE];
    vec4 world = model * vec4(aPos, 1.0);
#ifdef OUTLINE
    // The outline hull grows away from the mesh centre, so flat-shaded faces stay joined.
    world.xyz += normalize(mat3(model) * (aPos - uCenter)) * uOutline;
#else
    vNormal = normalize(uNormalMats[INSTANCE] * aNormal);
    vColor = aColor;
    vUv = aUv;
#if INSTANCES > 1
    vMain = uMains[INSTANCE];
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFs = R"(
#ifdef OUTLINE
uniform vec4 uOutlineColor;
#else
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
// One instance reads its main colour as it stands; a batch's instances pass theirs on.
#if INSTANCES > 1
flat in vec4 vMain;
#define MAIN vMain
#else
uniform vec4 uMains[1];
#define MAIN uMains[0]
#endif
uniform vec4 uEmission;
uniform sampler2D uTex;
#endif
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uToCamera;
uniform float uRim;
#endif
out vec4 fragColor;
void main() {
#if defined(OUTLINE)
    fragColor = uOutlineColor;
#elif defined(LIT)
    vec4 base = MAIN * vColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    float key = max(dot(n, uToLight), 0.0);
    float fill = max(dot(n, uFillDir), 0.0);
    // Sky above, ground below: the ambient is a little stronger on faces turned up.
    float sky = 0.88 + 0.12 * n.y;
    // Ambient fills what direct light leaves, so a surface facing the light shows its own colour.
    vec3 light = uAmbient * sky + (vec3(1.0) - uAmbient) * uLightColor * key + uFillColor * fill;
    float edge = 1.0 - max(dot(n, uToCamera), 0.0);
    float rim = uRim * edge * edge * edge;
    vec3 rgb = base.rgb * light + base.rgb * rim + uEmission.rgb;
    fragColor = vec4(min(rgb, vec3(1.0)), base.a);
#else
    vec4 base = MAIN * vColor * texture(uTex, vUv);
    fragColor = vec4(min(base.rgb + uEmission.rgb, vec3(1.0)), base.a);
#endif
}
)";

constexpr const char* kStreamVs = R"(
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

constexpr const char* kStreamFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor * uTint;
}
)";

unsigned Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    const char* parts[] = {gl::kShaderHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader compile failed: {}", log);
    }
    return s;
}

// Builds a program from two sources. The name is returned even when linking fails; the log is the
// only sign of it.
unsigned Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader link failed: {}", log);
    }
    // Deleting an attached shader only marks it: GL frees it together with the program, so nothing
    // else has to keep track of it.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

bool InMask(int mask, int layer) {
    // Layers outside 0 to 31 pass every mask, which also keeps the shift in range. With mask 5
    // (bits 0 and 2), layer 2 passes because 5 & 4 is 4, and layer 1 fails because 5 & 2 is 0.
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

/// Whether the box lies at least partly inside the camera's view volume.
bool InView(const glm::mat4& viewProj, const Bounds& b) {
    // Out when all eight corners lie beyond one clip plane, that is when even the corner
    // furthest inside along the plane is beyond it: p . centre + |p| . extents < 0.
    const glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj
    // Clip space holds x, y and z between -w and w, so row 3 plus or minus another row gives a
    // plane that is positive on the inside. The planes are not normalised, because only the sign
    // of the sum is tested.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    const glm::vec3 c = ToGlm(b.center), e = glm::abs(ToGlm(b.extents));
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0.0f) return false;
    }
    // Passing all six planes is not proof of overlap: a big box near a corner of the volume can be
    // kept although it lies outside. That costs a needless draw but loses nothing visible.
    return true;
}

// Appends one quad as two triangles, six vertices in all. `right` and `up` are half extents, so
// callers halve their sizes first. The vertex ranges and the quad count in Submit rely on six
// vertices per quad.
void PushQuad(std::vector<StreamVertex>& v, glm::vec3 c, glm::vec3 right, glm::vec3 up, Color col,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    glm::vec3 p[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
    float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) v.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], col.r, col.g, col.b, col.a});
}

/// Where the light comes from (unit vector toward it).
glm::vec3 LightDirection(const Light* light) {
    // A light shines along its forward axis, so the way toward it is the negated one. Without a
    // light a constant direction stands in. BuildFrame places shadows with this and Submit shades
    // with it, so the two agree.
    return light ? -glm::normalize(ToGlm(light->transform().forward()))
                 : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
}

/// A soft disc on the ground under `center`: pushed away from the light by most of the height
/// (a blob, not a projection, so it stays under the object), wider and fainter the higher the
/// object floats.
void PushShadow(std::vector<StreamVertex>& v, Vector3 center, float radius, glm::vec3 toLight, Color color) {
    constexpr float kGroundLift = 0.03f;  // above the ground and its patches (0.02)
    // The ground is taken to be at y = 0; a centre below it counts as height 0.
    const float height = std::max(center.y, 0.0f);
    // The lower bound of 0.3 caps the slope at about 3.3, so a light near the horizon cannot throw
    // the blob far away or divide by zero.
    const float slope = 1.0f / std::max(toLight.y, 0.3f);
    // A true projection would shift by toLight / toLight.y * height; this takes 0.7 of it. At
    // height 2 with toLight (0.6, 0.8, 0) the slope is 1.25 and the blob moves 0.6 * 1.25 * 2 *
    // 0.7 = 1.05 along -x.
    glm::vec3 at(center.x - toLight.x * slope * height * 0.7f, kGroundLift,
                 center.z - toLight.z * slope * height * 0.7f);
    // At height 2 the radius grows by 1.05 + 0.24 = 1.29 and the alpha is scaled by 1 - 2 / 5 =
    // 0.6. From height 3.75 upward the alpha stays at a quarter.
    const float r = radius * (1.05f + 0.12f * height);
    color.a *= std::clamp(1.0f - height / 5.0f, 0.25f, 1.0f);
    PushQuad(v, at, {r, 0, 0}, {0, 0, r}, color);
}

/// Whether two draws differ only in what each instance carries (placement and main colour), so
/// one instanced draw can take both.
bool SameBatch(const FrameList::MeshDraw& a, const FrameList::MeshDraw& b, bool outlinePass) {
    if (a.mesh != b.mesh) return false;
    const Material::ShaderValues &va = a.material->shaderValues(), &vb = b.material->shaderValues();
    if (outlinePass) return va.outlineWidth == vb.outlineWidth && va.outlineColor == vb.outlineColor;
    return a.material->shader == b.material->shader && a.material->mainTexture == b.material->mainTexture &&
           a.material->zWrite == b.material->zWrite && va.emission == vb.emission;
}

/// Same batch in both passes, so that ordering a list by it keeps the outlines together too.
bool SameGroup(const FrameList::MeshDraw& a, const FrameList::MeshDraw& b) {
    return SameBatch(a, b, false) && a.outline == b.outline && (!a.outline || SameBatch(a, b, true));
}

/// Puts the opaque draws that could share an instanced draw one after the other. Within each run
/// of one render queue and sorting order a group takes the place of its nearest member and keeps
/// its members near to far; a run holding a draw without depth writes keeps its order, since what
/// comes later covers such a draw.
void GroupOpaque(std::vector<FrameList::MeshDraw>& draws) {
    std::vector<std::size_t> heads;
    std::vector<std::pair<std::size_t, FrameList::MeshDraw>> keyed;
    for (std::size_t begin = 0; begin < draws.size();) {
        const FrameList::MeshDraw& first = draws[begin];
        std::size_t end = begin + 1;
        bool fixed = !first.material->zWrite;
        while (end < draws.size() && draws[end].material->renderQueue == first.material->renderQueue &&
               draws[end].order == first.order) {
            fixed = fixed || !draws[end].material->zWrite;
            ++end;
        }
        if (!fixed && end - begin > 2) {
            heads.clear();
            keyed.clear();
            for (std::size_t i = begin; i < end; ++i) {
                std::size_t g = 0;
                while (g < heads.size() && !SameGroup(draws[heads[g]], draws[i])) ++g;
                if (g == heads.size()) heads.push_back(i);
                keyed.emplace_back(g, draws[i]);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = begin; i < end; ++i) draws[i] = keyed[i - begin].second;
        }
        begin = end;
    }
}

}  // namespace

// The GPU copy of one mesh. `version` is the mesh version last uploaded, `count` the number of
// indices to draw, and `lastUsed` the frame number CollectGarbage compares. The struct does not
// free its GL names; whoever drops an entry must delete them first.
struct Renderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    std::uint64_t version = 0;
    long lastUsed = 0;
};
// Follows the same scheme as GpuMesh: re-uploaded when the version differs, aged by `lastUsed`.
struct Renderer::GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    long lastUsed = 0;
};
// Framebuffer, colour texture and depth buffer of one RenderTexture. There is no version, because
// a RenderTexture's size is set once in its constructor.
struct Renderer::GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    long lastUsed = 0;
};

// Empties the list for reuse by the next camera. The vertex vectors keep their capacity, so a
// steady scene soon stops allocating. The view and projection are left alone, as BuildFrame
// overwrites them.
void FrameList::Clear() {
    opaque.clear();
    transparent.clear();
    decalCount = 0;
    shadowVertices.clear();
    streams.clear();
    streamVertices.clear();
}

Renderer::Renderer() {
    _streamProgram = Link(kStreamVs, kStreamFs);
    // Shadows have a buffer of their own: re-filling the particles' buffer after a draw that
    // read it in the same frame makes a software rasteriser finish the frame so far first.
    for (auto [vao, vbo] : {std::pair{&_streamVao, &_streamVbo}, std::pair{&_shadowVao, &_shadowVbo}}) {
        glGenVertexArrays(1, vao);
        glGenBuffers(1, vbo);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, *vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<void*>(offsetof(StreamVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<void*>(offsetof(StreamVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<void*>(offsetof(StreamVertex, r)));
    }
    glBindVertexArray(0);
    _white = Texture::White();
    _dot = Texture::SoftDot();
    // The blob shadow: a dark core over half the radius, then a smooth fade to nothing.
    _shadowDot = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = (x + 0.5f) / 32.0f - 1.0f, dy = (y + 0.5f) / 32.0f - 1.0f;
            const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.45f) / 0.55f, 0.0f, 1.0f);
            _shadowDot->pixels()[(y * 64 + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f));
        }
    }
}

Renderer::~Renderer() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t->id);
    for (auto& [id, t] : _targets) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->color);
        glDeleteRenderbuffers(1, &t->depth);
    }
    glDeleteBuffers(1, &_streamVbo);
    glDeleteVertexArrays(1, &_streamVao);
    glDeleteBuffers(1, &_shadowVbo);
    glDeleteVertexArrays(1, &_shadowVao);
    for (auto& pass : _meshPrograms) {
        for (const MeshProgram& program : pass) {
            if (program.id) glDeleteProgram(program.id);
        }
    }
    glDeleteProgram(_streamProgram);
}

// Null when there is no window or the window has no renderer; callers must test it. The frame hook
// takes the headless path on null.
Renderer* Renderer::Get() {
    Window* w = Window::Get();
    return w ? w->renderer() : nullptr;
}

namespace {
// Kept as a service of the context, so the flag belongs to the context whose hook it guards.
struct RenderHookInstalled {
    bool installed = false;
};
}  // namespace

void Renderer::InstallFrameHook(Context& context) {
    auto& flag = context.Service<RenderHookInstalled>();
    // Makes repeated calls harmless: a second hook would render each frame twice.
    if (flag.installed) return;
    flag.installed = true;
    // The renderer is looked up on each frame instead of being captured, so a window that appears
    // or goes away after installation is noticed.
    context.AddFrameHook(FramePhase::Render, 0, [] {
        if (Renderer* r = Get()) {
            r->RenderFrame();
        } else {
            CullAndNotify();
        }
    });
}

void Renderer::CullAndNotify() {
    if (!Context::HasCurrent()) return;
    std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<glm::mat4> viewProj;
    for (Camera* c : cameras) viewProj.push_back(c->projectionMatrix() * c->worldToCameraMatrix());
    // The visibility callbacks may enable or disable renderers; the list's walk allows that.
    RenderLists::Current().renderers.ForEach<RendererComponent>([&](RendererComponent& r) {
        if (r.IsDestroyQueued() || r.gameObject().IsDestroyQueued()) return;
        // Culling only feeds the visibility callbacks: an object none of whose components takes
        // them is not culled (in a headless run that is the whole cost of this pass).
        const auto& components = r.gameObject().components();
        if (std::none_of(components.begin(), components.end(),
                         [](const auto& c) { return c->observesVisibility(); }))
            return;
        bool seen = false;
        Bounds b = r.bounds();
        for (std::size_t i = 0; i < cameras.size() && !seen; ++i) {
            seen = InMask(cameras[i]->cullingMask, r.gameObject().layer()) && InView(viewProj[i], b);
        }
        r.SetVisibleFromCulling(seen);
    });
}

void Renderer::BuildFrame(const Camera& camera, FrameList& out) {
    out.Clear();
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    const glm::mat4 viewProj = out.projection * out.view;
    const Transform& ct = camera.transform();
    const glm::vec3 camPos = ToGlm(ct.position());
    const glm::vec3 camRight = ToGlm(ct.right()), camUp = ToGlm(ct.up());
    auto depthOf = [&](Vector3 p) { return glm::length(ToGlm(p) - camPos); };
    const Light* light = Light::Find();
    const glm::vec3 toLight = LightDirection(light);
    const Color shadowColor = light ? light->shadowColor : Color(0.10f, 0.08f, 0.16f, 0.45f);

    for (RendererComponent* r : RenderLists::Current().Renderers()) {
        if (r->IsDestroyQueued() || r->gameObject().IsDestroyQueued()) continue;
        if (!r->enabled() || !InMask(camera.cullingMask, r->gameObject().layer())) continue;
        Bounds b = r->bounds();
        if (!InView(viewProj, b)) continue;
        const Material* mat = r->sharedMaterial().get();
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            const Mesh* mesh = mr->mesh();
            if (!mesh || mesh->indices.empty() || !mat) continue;
            glm::mat4 model = LocalToWorld(mr->transform());
            if (mr->drawScale != 1.0f || mr->drawOffset != Vector3::zero()) {
                model = glm::translate(model, ToGlm(mr->drawOffset));
                model = glm::scale(model, glm::vec3(mr->drawScale));
            }
            FrameList::MeshDraw d{mesh,    mat, model, depthOf(b.center), mr->castOutline(), mr->sortingOrder,
                                  mr->tint};
            (mat->transparent() ? out.transparent : out.opaque).push_back(d);
            if (mr->shadowRadius > 0.0f)
                PushShadow(out.shadowVertices, b.center, mr->shadowRadius, toLight, shadowColor);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            if (ps->particles().empty()) continue;
            int first = static_cast<int>(out.streamVertices.size());
            for (const Particle& p : ps->particles()) {
                float s = ps->CurrentSize(p) * 0.5f;
                PushQuad(out.streamVertices, ToGlm(ps->WorldPosition(p)), camRight * s, camUp * s,
                         ps->CurrentColor(p));
            }
            out.streams.push_back({mat, mat && mat->mainTexture ? mat->mainTexture.get() : nullptr, first,
                                   static_cast<int>(out.streamVertices.size()) - first, depthOf(b.center)});
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
            const auto& pts = tr->points();
            if (pts.size() < 2) continue;
            int first = static_cast<int>(out.streamVertices.size());
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                glm::vec3 a = ToGlm(pts[i].position), c = ToGlm(pts[i + 1].position);
                glm::vec3 toCam = glm::normalize(camPos - (a + c) * 0.5f);
                glm::vec3 along = c - a;
                glm::vec3 side = glm::cross(along, toCam);
                if (glm::length(side) < 1e-6f) continue;
                side = glm::normalize(side);
                // Age runs from the tail (oldest point, index 0) to the head.
                float ka = 1.0f - tr->AgeOf(pts[i]), kc = 1.0f - tr->AgeOf(pts[i + 1]);
                float wa = (tr->endWidth + (tr->startWidth - tr->endWidth) * ka) * 0.5f;
                float wc = (tr->endWidth + (tr->startWidth - tr->endWidth) * kc) * 0.5f;
                Color ca = Color::Lerp(tr->endColor, tr->startColor, ka),
                      cc = Color::Lerp(tr->endColor, tr->startColor, kc);
                glm::vec3 q[4] = {a - side * wa, a + side * wa, c + side * wc, c - side * wc};
                Color col[4] = {ca, ca, cc, cc};
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    out.streamVertices.push_back({q[k].x, q[k].y, q[k].z, k == 1 || k == 2 ? 1.0f : 0.0f,
                                                  0.5f, col[k].r, col[k].g, col[k].b, col[k].a});
                }
            }
            out.streams.push_back({mat, nullptr, first, static_cast<int>(out.streamVertices.size()) - first,
                                   depthOf(b.center)});
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            const Transform& t = sr->transform();
            Vector3 s = t.lossyScale();
            glm::vec3 right = sr->billboard ? camRight : ToGlm(t.right());
            glm::vec3 up = sr->billboard ? camUp : ToGlm(t.up());
            right *= sr->size.x * s.x * 0.5f;
            up *= sr->size.y * s.y * 0.5f;
            int first = static_cast<int>(out.streamVertices.size());
            PushQuad(out.streamVertices, ToGlm(t.position()), right, up, sr->color, sr->flipX ? 1.f : 0.f,
                     sr->flipY ? 1.f : 0.f, sr->flipX ? 0.f : 1.f, sr->flipY ? 0.f : 1.f);
            out.streams.push_back({mat, sr->sprite.get(), first, 6, depthOf(b.center)});
        }
    }
    std::sort(out.opaque.begin(), out.opaque.end(), [](const auto& a, const auto& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.order != b.order) return a.order < b.order;
        return a.depth < b.depth;
    });
    GroupOpaque(out.opaque);
    // Decals lie in one plane and write no depth: their sorting order alone says which covers
    // which. The rest blend back to front.
    auto decal = [](const FrameList::MeshDraw& d) { return !d.material->zWrite; };
    std::sort(out.transparent.begin(), out.transparent.end(), [&](const auto& a, const auto& b) {
        if (decal(a) != decal(b)) return decal(a);
        if (decal(a)) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            if (a.order != b.order) return a.order < b.order;
        }
        return a.depth > b.depth;
    });
    out.decalCount = static_cast<int>(std::count_if(out.transparent.begin(), out.transparent.end(), decal));
    std::stable_sort(out.streams.begin(), out.streams.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
}

// Returns the GPU copy of a mesh, creating it on first use and refilling it only when the mesh's
// version has changed. Edits to vertices or indices that leave the version alone do not reach the
// screen.
Renderer::GpuMesh& Renderer::Upload(const Mesh& mesh) {
    auto& slot = _meshes[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        // The vertex array remembers the attribute pointers and the index buffer bound while it is
        // active, so drawing later needs only this one bind.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    }
    GpuMesh& g = *slot;
    if (g.version != mesh.version()) {
        // Has to come before the index buffer is bound: that binding is part of the active vertex
        // array and would otherwise alter another mesh's.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(mesh.indices.size());
        g.version = mesh.version();
    }
    // Stamped on every use, uploaded or not, so that a mesh still being drawn is not collected.
    g.lastUsed = _frame;
    return g;
}

Renderer::MeshProgram& Renderer::MeshProgramFor(int pass, bool batched) {
    MeshProgram& m = _meshPrograms[pass][batched ? 1 : 0];
    if (m.id) return m;
    // Linked on first use: a start screen draws no mesh, and most frames use a few of the six.
    static constexpr const char* kPassDefine[kMeshPasses] = {"#define LIT 1\n", "#define UNLIT 1\n",
                                                             "#define OUTLINE 1\n"};
    const std::string defines = kPassDefine[pass] + std::string("#define INSTANCES ") +
                                std::to_string(batched ? kInstancesPerDraw : 1) + "\n";
    m.id = Link((defines + kMeshVs).c_str(), (defines + kMeshFs).c_str());
    auto loc = [&](const char* n) { return glGetUniformLocation(m.id, n); };
    m.viewProj = loc("uViewProj");
    m.toLight = loc("uToLight");
    m.lightColor = loc("uLightColor");
    m.ambient = loc("uAmbient");
    m.fillDir = loc("uFillDir");
    m.fillColor = loc("uFillColor");
    m.toCamera = loc("uToCamera");
    m.rim = loc("uRim");
    m.tex = loc("uTex");
    m.emission = loc("uEmission");
    m.outline = loc("uOutline");
    m.center = loc("uCenter");
    m.outlineColor = loc("uOutlineColor");
    m.models = loc("uModels[0]");
    m.normalMats = loc("uNormalMats[0]");
    m.mains = loc("uMains[0]");
    return m;
}

// Returns the GL name for a texture, uploading it when its version has changed. Null becomes the
// white texture, which leaves the colours it is multiplied with unchanged. The texture is not
// necessarily bound on return, so callers bind it themselves.
unsigned Renderer::TextureFor(const Texture* texture) {
    if (!texture) texture = _white.get();
    auto& slot = _textures[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    if (slot->version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, slot->id);
        // No mipmaps are uploaded, and GL's default minifying filter would treat the texture as
        // incomplete without them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Four bytes per pixel keep every row a multiple of 4, which suits GL's default unpack
        // alignment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        slot->version = texture->version();
    }
    slot->lastUsed = _frame;
    return slot->id;
}

// Creates the framebuffer for a render texture on first use, at the texture's size, and returns
// the same one afterwards.
Renderer::GpuTarget& Renderer::TargetFor(const RenderTexture& target) {
    auto& slot = _targets[target.id()];
    if (!slot) {
        slot = std::make_unique<GpuTarget>();
        slot->width = target.width();
        slot->height = target.height();
        glGenFramebuffers(1, &slot->fbo);
        glGenTextures(1, &slot->color);
        glBindTexture(GL_TEXTURE_2D, slot->color);
        // Null data only reserves storage; the first clear and draw fill it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, slot->width, slot->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &slot->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, slot->width, slot->height);
        glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
        // An incomplete framebuffer is logged but still kept and returned, so the message appears
        // once per target and not on each frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render texture {}x{} is incomplete", slot->width, slot->height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    slot->lastUsed = _frame;
    return *slot;
}

void Renderer::Submit(const Camera& camera, const FrameList& list, int width, int height) {
    const ViewportRect& r = camera.rect;
    glViewport(static_cast<GLint>(r.x * width), static_cast<GLint>(r.y * height), camera.pixelWidth(),
               camera.pixelHeight());
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x * width), static_cast<GLint>(r.y * height), camera.pixelWidth(),
              camera.pixelHeight());
    Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear((camera.clearColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProj = list.projection * list.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Faces wind outward in the left-handed world; the z flip of the view makes them clockwise.
    glFrontFace(GL_CW);

    const Light* light = Light::Find();
    const glm::vec3 toLight = LightDirection(light);
    Color lc = light ? light->color * light->intensity : Color(0.9f, 0.9f, 0.9f);
    Color amb = light ? light->ambient : Color(0.4f, 0.4f, 0.45f);
    Color fill = light ? light->fillColor : Color::black();
    // The fill comes from the other side, low, so it lights the flanks the key light leaves and
    // hardly touches the ground.
    const glm::vec3 fillDir = glm::normalize(glm::vec3(-toLight.x, 0.15f, -toLight.z));
    const glm::vec3 toCamera = -glm::normalize(ToGlm(camera.transform().forward()));

    // The frame's values of every mesh program, and of those linked later in the frame.
    auto setFrameUniforms = [&](const MeshProgram& p) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(p.lightColor, lc.r, lc.g, lc.b);
        glUniform3f(p.ambient, amb.r, amb.g, amb.b);
        glUniform3f(p.fillDir, fillDir.x, fillDir.y, fillDir.z);
        glUniform3f(p.fillColor, fill.r, fill.g, fill.b);
        glUniform3f(p.toCamera, toCamera.x, toCamera.y, toCamera.z);
        glUniform1f(p.rim, light ? light->rim : 0.0f);
        glUniform1i(p.tex, 0);
    };
    for (auto& pass : _meshPrograms) {
        for (const MeshProgram& p : pass) {
            if (p.id) setFrameUniforms(p);
        }
    }
    const MeshProgram* current = nullptr;
    glActiveTexture(GL_TEXTURE0);

    _models.clear();
    _normalMats.clear();
    _mains.clear();
    _batches.clear();
    auto addBatches = [&](const FrameList::MeshDraw* begin, const FrameList::MeshDraw* end,
                          bool outlinePass) {
        const std::size_t sectionStart = _batches.size();
        for (const FrameList::MeshDraw* d = begin; d != end; ++d) {
            if (outlinePass && !d->outline) continue;
            if (_batches.size() == sectionStart || _batches.back().count == kInstancesPerDraw ||
                !SameBatch(*_batches.back().draw, *d, outlinePass))
                _batches.push_back({d, _models.size(), 0});
            ++_batches.back().count;
            const Material::ShaderValues& values = d->material->shaderValues();
            const Color c = values.main * d->tint;
            _models.push_back(d->model);
            _normalMats.push_back(outlinePass ? glm::mat3(1.0f)
                                              : glm::transpose(glm::inverse(glm::mat3(d->model))));
            _mains.emplace_back(c.r, c.g, c.b, c.a);
        }
        return _batches.size();
    };
    const FrameList::MeshDraw* opaque = list.opaque.data();
    const FrameList::MeshDraw* transparent = list.transparent.data();
    const std::size_t opaqueEnd = addBatches(opaque, opaque + list.opaque.size(), false);
    const std::size_t outlineEnd = addBatches(opaque, opaque + list.opaque.size(), true);
    const std::size_t decalEnd = addBatches(transparent, transparent + list.decalCount, false);
    addBatches(transparent + list.decalCount, transparent + list.transparent.size(), false);

    bool depthWrites = true;  // off for the whole transparent pass
    auto drawBatch = [&](const MeshBatch& b, bool outlinePass) {
        const FrameList::MeshDraw& d = *b.draw;
        GpuMesh& g = Upload(*d.mesh);
        const int pass = outlinePass ? 2 : d.material->shader == ShaderKind::Lit ? 0 : 1;
        const bool linked = _meshPrograms[pass][b.count > 1 ? 1 : 0].id != 0;
        const MeshProgram& p = MeshProgramFor(pass, b.count > 1);
        if (!linked) setFrameUniforms(p);
        if (current != &p) {
            glUseProgram(p.id);
            current = &p;
        }
        const Material::ShaderValues& values = d.material->shaderValues();
        if (outlinePass) {
            const Vector3 center = d.mesh->bounds().center;
            const Color& oc = values.outlineColor;
            glUniform3f(p.center, center.x, center.y, center.z);
            glUniform1f(p.outline, values.outlineWidth);
            glUniform4f(p.outlineColor, oc.r, oc.g, oc.b, 1.0f);
        } else {
            const Color& ec = values.emission;
            glUniform4f(p.emission, ec.r, ec.g, ec.b, 0.0f);
            glBindTexture(GL_TEXTURE_2D, TextureFor(d.material->mainTexture.get()));
        }
        glUniformMatrix4fv(p.models, b.count, GL_FALSE, glm::value_ptr(_models[b.first]));
        glUniformMatrix3fv(p.normalMats, b.count, GL_FALSE, glm::value_ptr(_normalMats[b.first]));
        glUniform4fv(p.mains, b.count, glm::value_ptr(_mains[b.first]));
        glBindVertexArray(g.vao);
        const bool keepDepth = depthWrites && !d.material->zWrite;
        if (keepDepth) glDepthMask(GL_FALSE);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, b.count);
        if (keepDepth) glDepthMask(GL_TRUE);
        ++_stats.drawCalls;
        _stats.meshes += b.count;
        _stats.triangles += g.count / 3 * b.count;
    };

    glDisable(GL_BLEND);
    for (std::size_t i = 0; i < opaqueEnd; ++i) drawBatch(_batches[i], false);
    // Outlines: the back faces of a slightly inflated copy, drawn behind the surface.
    glCullFace(GL_FRONT);
    for (std::size_t i = opaqueEnd; i < outlineEnd; ++i) drawBatch(_batches[i], true);
    glCullFace(GL_BACK);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    depthWrites = false;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto drawTransparent = [&](const MeshBatch& b) {
        if (b.draw->material->shader == ShaderKind::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawBatch(b, false);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };
    for (std::size_t i = outlineEnd; i < decalEnd; ++i) drawTransparent(_batches[i]);
    // Shadows lie over the ground and its patches, under everything that stands or floats.
    if (!list.shadowVertices.empty()) {
        glDisable(GL_CULL_FACE);
        glUseProgram(_streamProgram);
        glUniformMatrix4fv(glGetUniformLocation(_streamProgram, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glUniform1i(glGetUniformLocation(_streamProgram, "uTex"), 0);
        glUniform4f(glGetUniformLocation(_streamProgram, "uTint"), 1, 1, 1, 1);
        glBindVertexArray(_shadowVao);
        glBindBuffer(GL_ARRAY_BUFFER, _shadowVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.shadowVertices.size() * sizeof(StreamVertex)),
                     list.shadowVertices.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, TextureFor(_shadowDot.get()));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.shadowVertices.size()));
        ++_stats.drawCalls;
        glEnable(GL_CULL_FACE);
        current = nullptr;
    }
    for (std::size_t i = decalEnd; i < _batches.size(); ++i) drawTransparent(_batches[i]);

    if (!list.streamVertices.empty()) {
        glDisable(GL_CULL_FACE);
        glUseProgram(_streamProgram);
        glUniformMatrix4fv(glGetUniformLocation(_streamProgram, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glUniform1i(glGetUniformLocation(_streamProgram, "uTex"), 0);
        const GLint uTint = glGetUniformLocation(_streamProgram, "uTint");
        glBindVertexArray(_streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.streamVertices.size() * sizeof(StreamVertex)),
                     list.streamVertices.data(), GL_STREAM_DRAW);
        for (const auto& s : list.streams) {
            Color tint = Color::white();
            bool additive = false;
            const Texture* tex = s.texture;
            if (s.material) {
                tint = s.material->shaderValues().tint;
                additive = s.material->shader == ShaderKind::Additive;
            }
            if (!tex)
                tex = s.material && s.material->shader == ShaderKind::Sprite ? _white.get() : _dot.get();
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glUniform4f(uTint, tint.r, tint.g, tint.b, tint.a);
            glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
            glDrawArrays(GL_TRIANGLES, s.first, s.count);
            ++_stats.drawCalls;
            _stats.particles += s.count / 6;
        }
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Builds the list and submits it at once, to the camera's render texture if it has one and
// otherwise to the window. The single `_list` is reused from camera to camera.
void Renderer::RenderCamera(Camera& camera) {
    BuildFrame(camera, _list);
    if (camera.targetTexture) {
        RenderTexture& rt = *camera.targetTexture;
        GpuTarget& t = TargetFor(rt);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        Submit(camera, _list, rt.width(), rt.height());
        // Copies the picture back to the CPU, which waits for the GPU to finish it. The
        // constructor of RenderTexture sized the buffer to width * height * 4 bytes, just what is
        // written here.
        glReadPixels(0, 0, rt.width(), rt.height(), GL_RGBA, GL_UNSIGNED_BYTE, rt.pixels().data());
        rt.CountRender();
        // Back to the window's framebuffer, which a following camera without a target expects to
        // find bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        Window* w = Window::Get();
        int dw = w ? w->drawableWidth() : camera.pixelWidth(),
            dh = w ? w->drawableHeight() : camera.pixelHeight();
        Submit(camera, _list, dw, dh);
    }
}

// Blocks until GL has carried out all commands issued so far.
void Renderer::Finish() {
    glFinish();
}

// Renders one frame. The counter goes up first, because the caches stamp their entries with it.
void Renderer::RenderFrame() {
    ++_frame;
    _stats = {};
    CullAndNotify();
    // Fetched after the culling pass, so cameras switched on or off by a visibility callback
    // already count in this frame.
    std::vector<Camera*> cameras = Camera::allCameras();
    // With nothing to draw, the window is cleared to black instead of keeping an old picture.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) RenderCamera(*c);
    if (_frame % 600 == 0) CollectGarbage();
}

// Frees meshes and textures not drawn for more than 600 frames. At frame 1200 the horizon is 600,
// so an entry last used at 599 goes and one used at 600 stays. Anything dropped is uploaded again
// the next time it is drawn.
void Renderer::CollectGarbage() {
    const long horizon = _frame - 600;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second->lastUsed < horizon) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ebo);
            // erase returns the next entry, so the iterator only advances by itself when nothing
            // was removed.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->lastUsed < horizon) {
            glDeleteTextures(1, &it->second->id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the window's back buffer as RGBA, top row first, and returns the size through the
// parameters. Call it before the buffers are swapped, since the back buffer's contents are
// undefined afterwards. The result is empty without a window.
std::vector<std::uint8_t> Renderer::ReadPixels(int& width, int& height) {
    Window* w = Window::Get();
    width = w ? w->drawableWidth() : 0;
    height = w ? w->drawableHeight() : 0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    if (rows.empty()) return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images are stored top row first.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rows.begin() + y * stride, rows.begin() + (y + 1) * stride,
                         rows.begin() + (height - 1 - y) * stride);
    }
    // Blending leaves alpha below 255 in places, which would make the saved picture partly
    // see-through.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

// Writes the current back buffer as a PNG and returns whether it worked. `error` may be null; it
// is set only on failure.
bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rows = ReadPixels(w, h);
    if (rows.empty()) {
        if (error) *error = file.string() + ": no frame to capture";
        return false;
    }
    // Written beside the target and renamed, so a failed write leaves no half-written image.
    std::filesystem::path temp = file;
    // Appended to the full name, as in shot.png.part, so the temporary file sits in the same
    // folder and the rename need not copy across file systems.
    temp += ".part";
    std::error_code ec;
    if (!stbi_write_png(temp.string().c_str(), w, h, 4, rows.data(), w * 4)) {
        std::filesystem::remove(temp, ec);
        if (error) *error = file.string() + ": cannot write the screenshot";
        return false;
    }
    // Replaces an existing file of that name. The error code overload reports failure without
    // throwing.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Overwrites `ec`, which is no longer needed once this branch is taken.
        std::filesystem::remove(temp, ec);
        if (error) *error = file.string() + ": cannot write the screenshot";
        return false;
    }
    return true;
}

}  // namespace engine
