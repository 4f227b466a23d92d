#include "engine/render/RenderComponents.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

/// Templates that name the same mesh with the same parameters share one mesh, while some
/// component holds it. A loaded template reads each of its mesh filters once (its later copies
/// are copied from the first, see `Instantiate`), so the fields are written out as the key only
/// then. Keys whose mesh is gone are dropped as the cache grows: the arena meshes differ from
/// level to level.
struct MeshCache {
    // Guards both `meshes` and `pruneAt`. Instance does not take it, so callers lock it themselves
    // before touching either.
    std::mutex mutex;
    // Weak references mean the cache never keeps a mesh alive. An entry can outlast its mesh until
    // the same key is built again or a sweep removes it.
    std::map<std::string, std::weak_ptr<Mesh>> meshes;
    std::size_t pruneAt = 64;

    static MeshCache& Instance() {
        static MeshCache cache;
        return cache;
    }
};

std::shared_ptr<Mesh> SharedMesh(const FieldReader& f) {
    MeshCache& cache = MeshCache::Instance();
    std::string kind = f.String("mesh");
    if (kind.empty())
        f.Fail("mesh",
               "is missing (box, sphere, cylinder, capsule, quad, plane, ring, polygon, germ, stone, star, "
               "fence, "
               "groundtile, grass)");
    // The key is the text of the whole field object, so sharing needs equal fields, not just equal
    // shapes: a box that spells out its default size gets a different key from one that leaves the
    // size out.
    std::string key = f.Raw().dump();
    // The lock is held through the build as well as the lookup, so two threads asking for the same
    // key cannot both build it. Requests for other keys wait meanwhile.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.meshes.find(key); it != cache.meshes.end()) {
        // Taking ownership and testing it in one step means the mesh cannot vanish between the
        // check and the return. An expired entry falls through and is overwritten below.
        if (auto m = it->second.lock()) return m;
    }
    auto m = MeshBuilder::FromFields(kind, f);
    if (!m) f.Fail("mesh", "names no known mesh: " + kind);
    cache.meshes[std::move(key)] = m;
    if (cache.meshes.size() >= cache.pruneAt) {
        // The entry just added survives this sweep because `m` still owns its mesh.
        std::erase_if(cache.meshes, [](const auto& e) { return e.second.expired(); });
        // Setting the next sweep at twice the survivors spreads its cost over many inserts: 50
        // live meshes move the limit to 100 keys, while 10 leave it at 64.
        cache.pruneAt = std::max<std::size_t>(64, 2 * cache.meshes.size());
    }
    return m;
}

/// "material": a resource path of a shared material; other '_' keys and "shader" make or adjust
/// this renderer's own material.
void ReadMaterial(RendererComponent& r, const FieldReader& f, ShaderKind fallback) {
    if (f.Has("material")) {
        // A failed load leaves the renderer's present material in place, and the fallback below
        // steps in if it has none.
        if (auto m = Material::Load(f.String("material"))) r.SetSharedMaterial(m);
    }
    bool own = f.Has("shader");
    for (const auto& [key, value] : f.Raw().items()) own = own || (!key.empty() && key[0] == '_');
    if (!r.sharedMaterial()) r.SetSharedMaterial(std::make_shared<Material>(fallback));
    // The order matters: a shared material must be in place before the renderer's own one is
    // adjusted. Without '_' keys or "shader", material() is not called here and the renderer goes
    // on using the shared one.
    if (own) r.material().ReadProperties(f);
}

MinMax ReadMinMax(const FieldReader& f, std::string_view key, MinMax fallback) {
    if (!f.Has(key)) return fallback;
    // A single number becomes a range of zero width, so 2 reads as {2, 2} and each particle draws
    // exactly 2.
    if (f.Raw().at(std::string(key)).is_number()) {
        float v = f.Float(key);
        return {v, v};
    }
    auto v = f.Floats(key);
    if (v.size() != 2) f.Fail(key, "must be a number or [min, max]");
    return {v[0], v[1]};
}

// Returns null for an empty path without logging, since having no texture is a valid choice.
// Failures to resolve or load the file also give null but are logged, so the rest of the component
// is still read.
std::shared_ptr<Texture> ReadTexture(const FieldReader& f, std::string_view key) {
    std::string path = f.String(key);
    if (path.empty()) return nullptr;
    std::string err;
    auto file = Resources::Resolve(path, ".png", &err);
    if (!file) {
        Log::Error("{}: {}", f.source(), err);
        return nullptr;
    }
    auto t = Texture::LoadPng(*file, &err);
    if (!t) Log::Error("{}", err);
    return t;
}

}  // namespace

// Counts keys rather than live meshes: entries whose mesh has expired are included until a sweep
// drops them.
std::size_t SharedMeshKeyCount() {
    MeshCache& cache = MeshCache::Instance();
    std::lock_guard lock(cache.mutex);
    return cache.meshes.size();
}

void RegisterRenderComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register<Camera>("Camera", [](Camera& c, const FieldReader& f) {
        c.orthographic = f.Bool("orthographic", c.orthographic);
        c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
        c.fieldOfView = f.Float("fieldOfView", c.fieldOfView);
        c.nearClipPlane = f.Float("nearClipPlane", c.nearClipPlane);
        c.farClipPlane = f.Float("farClipPlane", c.farClipPlane);
        c.depth = f.Float("depth", c.depth);
        c.backgroundColor = f.ColorValue("backgroundColor", c.backgroundColor);
        c.clearColor = f.Bool("clearColor", c.clearColor);
        c.cullingMask = f.Int("cullingMask", c.cullingMask);
    });
    reg.Register<Light>("Light", [](Light& l, const FieldReader& f) {
        l.color = f.ColorValue("color", l.color);
        l.intensity = f.Float("intensity", l.intensity);
        l.ambient = f.ColorValue("ambient", l.ambient);
        l.fillColor = f.ColorValue("fillColor", l.fillColor);
        l.rim = f.Float("rim", l.rim);
        l.shadowColor = f.ColorValue("shadowColor", l.shadowColor);
    });
    reg.Register<MeshFilter>("MeshFilter",
                             [](MeshFilter& m, const FieldReader& f) { m.mesh = SharedMesh(f); });
    reg.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const FieldReader& f) {
        ReadMaterial(r, f, ShaderKind::Lit);
        r.sortingOrder = f.Int("sortingOrder", r.sortingOrder);
        r.tint = f.ColorValue("tint", r.tint);
        r.shadowRadius = f.Float("shadowRadius", r.shadowRadius);
        if (r.shadowRadius < 0) f.Fail("shadowRadius", "must not be negative");
    });
    reg.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, const FieldReader& f) {
        ReadMaterial(s, f, ShaderKind::Sprite);
        s.sprite = ReadTexture(f, "sprite");
        s.color = f.ColorValue("color", s.color);
        s.size = f.Vec2("size", s.size);
        s.flipX = f.Bool("flipX", s.flipX);
        s.flipY = f.Bool("flipY", s.flipY);
        s.billboard = f.Bool("billboard", s.billboard);
    });
    reg.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const FieldReader& f) {
        ReadMaterial(p, f, ShaderKind::Additive);
        if (f.Has("texture")) p.material().mainTexture = ReadTexture(f, "texture");
        p.duration = f.Float("duration", p.duration);
        p.loop = f.Bool("loop", p.loop);
        p.playOnAwake = f.Bool("playOnAwake", p.playOnAwake);
        p.startLifetime = ReadMinMax(f, "startLifetime", p.startLifetime);
        p.startSpeed = ReadMinMax(f, "startSpeed", p.startSpeed);
        p.startSize = ReadMinMax(f, "startSize", p.startSize);
        p.startColor = f.ColorValue("startColor", p.startColor);
        p.gravityModifier = f.Float("gravityModifier", p.gravityModifier);
        p.rateOverTime = f.Float("rateOverTime", p.rateOverTime);
        for (const FieldReader& b : f.Children("bursts"))
            p.bursts.push_back({b.Float("time", 0.0f), b.Int("count", 10)});
        std::string shape = f.String("shape", "Sphere");
        if (shape == "Sphere")
            p.shape = ParticleShape::Sphere;
        else if (shape == "Hemisphere")
            p.shape = ParticleShape::Hemisphere;
        else if (shape == "Cone")
            p.shape = ParticleShape::Cone;
        else if (shape == "Point")
            p.shape = ParticleShape::Point;
        else
            f.Fail("shape", "is not Sphere, Hemisphere, Cone or Point");
        p.shapeRadius = f.Float("shapeRadius", p.shapeRadius);
        p.coneAngle = f.Float("coneAngle", p.coneAngle);
        auto size = f.Floats("sizeOverLifetime");
        if (size.size() == 2) p.sizeOverLifetimeStart = size[0], p.sizeOverLifetimeEnd = size[1];
        if (f.Has("colorOverLifetime")) {
            FieldReader c = f.Child("colorOverLifetime");
            p.colorOverLifetimeStart = c.ColorValue("start", p.colorOverLifetimeStart);
            p.colorOverLifetimeEnd = c.ColorValue("end", p.colorOverLifetimeEnd);
        }
        p.maxParticles = f.Int("maxParticles", p.maxParticles);
        p.worldSpace = f.String("simulationSpace", "World") != "Local";
        p.useUnscaledTime = f.Bool("useUnscaledTime", p.useUnscaledTime);
    });
    reg.Register<TrailRenderer>("TrailRenderer", [](TrailRenderer& t, const FieldReader& f) {
        ReadMaterial(t, f, ShaderKind::Additive);
        t.time = f.Float("time", t.time);
        t.startWidth = f.Float("startWidth", t.startWidth);
        t.endWidth = f.Float("endWidth", t.endWidth);
        t.startColor = f.ColorValue("startColor", t.startColor);
        t.endColor = f.ColorValue("endColor", t.endColor);
        t.minVertexDistance = f.Float("minVertexDistance", t.minVertexDistance);
        t.emitting = f.Bool("emitting", t.emitting);
        t.useUnscaledTime = f.Bool("useUnscaledTime", t.useUnscaledTime);
    });
    reg.Register<Animation>("Animation", [](Animation& a, const FieldReader& f) {
        for (const std::string& name : f.Strings("clips")) {
            auto c = AnimationClip::Find(name);
            if (!c) f.Fail("clips", "names no known clip: " + name);
            a.AddClip(c);
        }
        if (f.Has("clip")) {
            std::string name = f.String("clip");
            a.clip = AnimationClip::Find(name);
            if (!a.clip) f.Fail("clip", "names no known clip: " + name);
        }
        a.playAutomatically = f.Bool("playAutomatically", a.playAutomatically);
    });
    // The pool's copies of effects and monsters are copied from the first one read.
    reg.AllowCopy<MeshFilter>("MeshFilter");
    reg.AllowCopy<MeshRenderer>("MeshRenderer", [](MeshRenderer& r) { r.SeparateCopiedMaterial(); });
    reg.AllowCopy<ParticleSystem>("ParticleSystem", [](ParticleSystem& p) { p.SeparateCopiedMaterial(); });
    reg.AllowCopy<Animation>("Animation");
}

}  // namespace engine
