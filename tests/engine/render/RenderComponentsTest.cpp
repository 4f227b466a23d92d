#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/Checked.h"
#include "support/TestContext.h"

namespace {

using engine::Vector3;

// Adds a camera to the test's scene, which owns it; the reference holds until its object is
// destroyed. Every camera made here gets the same tag, so Camera::main cannot tell two of them
// apart by it.
engine::Camera& MakeCamera(TestContext& t, Vector3 position, Vector3 euler, bool ortho) {
    auto& go = t.CreateObject("Cam", position);
    go.SetTag("MainCamera");
    go.transform().SetEulerAngles(euler);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.orthographic = ortho;
    return cam;
}

TEST(CameraConversions, ScreenAxesMatchTheWorldsAndRoundTrip) {
    TestContext t;
    for (bool ortho : {false, true}) {
        engine::Camera& cam = MakeCamera(t, {0, 0, -10}, {0, 0, 0}, ortho);
        // The camera stands at z = -10 and looks along +z, so the world origin lands in the middle
        // of a 540 by 960 screen (270, 480). The z of a screen point is not a pixel value but the
        // distance in front of the camera, here 10.
        Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, 270, 1e-2f);
        EXPECT_NEAR(centre.y, 480, 1e-2f);
        EXPECT_NEAR(centre.z, 10, 1e-4f);
        EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, centre.x) << "x right is screen right";
        EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, centre.y) << "y up is screen up";
        Vector3 p{1.5f, -2.0f, 3.0f};
        // The round trip works because the screen point carries its depth along: p at z = 3 is 13
        // units from the camera. Without that z a perspective camera could not tell which point on
        // the ray was meant.
        Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
        EXPECT_NEAR((back - p).magnitude(), 0.0f, 1e-3f) << (ortho ? "ortho" : "perspective");
        // Removed at once, so that the next camera is the only one in the scene. The reference cam
        // is dead after this line.
        t.scene().DestroyImmediate(&cam.gameObject());
    }
    // Looking straight down, world +z is screen up.
    engine::Camera& down = MakeCamera(t, {0, 10, 0}, {90, 0, 0}, true);
    EXPECT_GT(down.WorldToScreenPoint({0, 0, 1}).y, down.WorldToScreenPoint({0, 0, 0}).y);
    EXPECT_GT(down.WorldToScreenPoint({1, 0, 0}).x, down.WorldToScreenPoint({0, 0, 0}).x);
}

// Counts the visibility callbacks, so a test can tell one call per change from one call per frame.
struct VisibilityProbe : engine::Component {
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

TEST(Visibility, HeadlessFramesRaiseBecameVisibleAndInvisibleOnChange) {
    TestContext t;
    // Installed before any frame runs: the callbacks come out of the frame, and this context has
    // no window to draw into.
    engine::Renderer::InstallFrameHook(t.context());
    MakeCamera(t, {0, 0, -10}, {0, 0, 0}, true);
    auto& go = t.CreateObject("Thing");
    go.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder::Box();
    go.AddComponent<engine::MeshRenderer>();
    auto& probe = go.AddComponent<VisibilityProbe>();
    // Three frames in view must give a single OnBecameVisible, since only the change is reported.
    t.Frames(3);
    EXPECT_EQ(probe.visible, 1);
    go.transform().SetPosition({100, 0, 0});
    t.Frames(2);
    EXPECT_EQ(probe.invisible, 1);
    go.transform().SetPosition({0, 0, -20});  // behind the camera
    t.Frames(1);
    // Still 1: moving from one place out of view to another is no change.
    EXPECT_EQ(probe.visible, 1);

    // The renderer's box follows a parent's move and a change of mesh, not only its own moves.
    auto& parent = t.CreateObject("Parent", {100, 0, 0});
    // The local position is cleared next, so the object sits exactly on its parent at x = 100, out
    // of view. The frame after that sets the baseline of one visible call before the parent moves.
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition({});
    t.Frames(1);
    ASSERT_EQ(probe.visible, 1);
    // Only the parent is touched here; the object's own local position stays the same, yet its
    // world box moves with the parent.
    parent.transform().SetPosition({0, 0, 0});
    t.Frames(1);
    EXPECT_EQ(probe.visible, 2) << "moved into view with its parent";
    engine::Mesh& mesh = *go.GetComponent<engine::MeshFilter>()->mesh;
    for (auto& v : mesh.vertices) v.position += Vector3{0, 100, 0};
    // The vertices were changed directly in the mesh's array, while the filter still points to the
    // same mesh and the transform has not moved. MarkChanged is what announces such an edit.
    mesh.MarkChanged();
    t.Frames(1);
    EXPECT_EQ(probe.invisible, 2) << "its mesh, edited in place, lies out of view";
}

struct InheritedProbe : VisibilityProbe {};
class HiddenOnlyProbe : public engine::Component {
protected:
    void OnBecameInvisible() override {}
};

TEST(Visibility, OnlyObjectsWithAComponentTakingTheCallbacksAreCulled) {
    TestContext t;
    engine::Renderer::InstallFrameHook(t.context());
    MakeCamera(t, {0, 0, -10}, {0, 0, 0}, true);
    auto renderer = [&](const char* name) -> engine::GameObject& {
        auto& go = t.CreateObject(name);
        go.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder::Box();
        go.AddComponent<engine::MeshRenderer>();
        return go;
    };
    engine::GameObject& plain = renderer("Plain");
    engine::GameObject& inherited = renderer("Inherited");
    inherited.AddComponent<InheritedProbe>();
    engine::GameObject& hidden = renderer("HiddenOnly");
    hidden.AddComponent<HiddenOnlyProbe>();
    t.Frames(2);
    EXPECT_FALSE(plain.GetComponent<engine::MeshRenderer>()->observesVisibility());
    EXPECT_FALSE(plain.GetComponent<engine::MeshRenderer>()->isVisible()) << "no one is told: not culled";
    EXPECT_EQ(inherited.GetComponent<InheritedProbe>()->visible, 1) << "an override in a base class counts";
    EXPECT_TRUE(hidden.GetComponent<engine::MeshRenderer>()->isVisible()) << "a protected override counts";
    // An observer added later is told at the next frame.
    auto& late = plain.AddComponent<VisibilityProbe>();
    t.Frames(1);
    EXPECT_EQ(late.visible, 1);
}

// No frame runs between the steps until the end, so the lookups have to follow each change at
// once.
TEST(Visibility, CamerasAndLightsFollowEnableActivationAndDestroy) {
    TestContext t;
    engine::Camera& a = MakeCamera(t, {0, 0, -10}, {0, 0, 0}, false);
    engine::Camera& b = MakeCamera(t, {0, 0, -10}, {0, 0, 0}, false);
    // The later camera gets the lower depth. That puts b first in allCameras, while main goes by
    // creation order and stays with a, so the two lookups are told apart.
    b.depth = -1;
    EXPECT_EQ(engine::Camera::main(), &a);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{&b, &a})) << "by depth";
    a.SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &b);
    a.SetEnabled(true);
    // If enabling put a camera at the end of the list, b would now be the main one.
    EXPECT_EQ(engine::Camera::main(), &a) << "back in its first place";
    a.gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{&b}));
    a.gameObject().SetActive(true);
    // Destroy only queues the object, which exists until the end of the frame. The lookups must
    // leave it out already.
    t.scene().Destroy(&a.gameObject());
    EXPECT_EQ(engine::Camera::main(), &b) << "a camera queued for removal is gone for the rest of the frame";

    EXPECT_EQ(engine::Light::Find(), nullptr);
    auto& light = t.CreateObject("Sun").AddComponent<engine::Light>();
    EXPECT_EQ(engine::Light::Find(), &light);
    light.gameObject().SetActive(false);
    EXPECT_EQ(engine::Light::Find(), nullptr);
    t.Frames(1);
}

TEST(ParticleSystems, BurstsLifetimeAndChildren) {
    TestContext t;
    auto& root = t.CreateObject("Fx");
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.bursts = {{0.0f, 12}, {0.3f, 5}};
    ps.startLifetime = {0.5f, 0.5f};
    ps.duration = 1.0f;
    ps.sizeOverLifetimeEnd = 0.0f;
    auto& child = t.CreateObject("Spark", {}, &root.transform()).AddComponent<engine::ParticleSystem>();
    child.playOnAwake = false;
    child.rateOverTime = 60.0f;
    child.duration = 1.0f;
    t.Frames(1);
    EXPECT_EQ(ps.particleCount(), 0) << "not playing on awake";

    ps.Play();
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(child.isPlaying());
    t.Simulate(0.35);
    EXPECT_EQ(ps.particleCount(), 17);
    EXPECT_GT(child.particleCount(), 10);
    const auto& oldest = testsupport::First(ps.particles(), "particles");
    EXPECT_LT(ps.CurrentSize(oldest), oldest.size);
    t.Simulate(0.2);
    EXPECT_EQ(ps.particleCount(), 5) << "the first burst has lived its 0.5 s";

    ps.Stop();
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "particles fade out after Stop";
    t.Simulate(1.2);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(TrailRenderers, RecordsMovementAndForgetsOldPoints) {
    TestContext t;
    auto& go = t.CreateObject("Trail");
    auto& trail = go.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        go.transform().SetPosition({i * 0.5f, 0, 0});
        t.Frames(1);
    }
    // Ten frames take about 0.17 s, well inside the 0.5 s a point lives, so none has expired. The
    // first point belongs to i = 0, where the object has not moved yet.
    EXPECT_EQ(trail.positionCount(), 10);
    t.Frames(3);
    EXPECT_EQ(trail.positionCount(), 10) << "standing still adds nothing";
    // Emission goes off before the wait because an empty trail that emits drops a point even under
    // an object standing still, as the single frame further down shows. With it on, the count
    // would not stay at 0.
    trail.emitting = false;
    t.Simulate(0.6);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    t.Frames(1);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(Animations, NamedClipPlaysAndRestoresThePose) {
    TestContext t;
    auto& go = t.CreateObject("Monster");
    // A scale other than one tells a restored pose from one merely reset to the default.
    go.transform().SetLocalScale({2, 1, 2});
    auto& anim = go.AddComponent<engine::Animation>();
    anim.clip = engine::AnimationClip::Find("xijun_idle");
    ASSERT_NE(anim.clip, nullptr);
    EXPECT_GT(anim.clip->length, 0.0f);
    // An unknown name is reported by the return value and leaves the component usable for the next
    // Play.
    EXPECT_FALSE(anim.Play("no_such_clip"));
    ASSERT_TRUE(anim.Play("xijun_zhendong"));
    t.Simulate(0.1);
    EXPECT_NE(go.transform().localScale(), Vector3(2, 1, 2));
    // Runs past the end of the clip. The clip must then put back the scale and position the object
    // had before, not leave its last frame in place.
    t.Simulate(1.0);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(go.transform().localScale(), Vector3(2, 1, 2));
    EXPECT_EQ(go.transform().localPosition(), Vector3::zero());
}

TEST(RenderTemplates, LightAndCameraTemplatesAndMeshFields) {
    TestContext t;
    engine::RegisterRenderComponents();
    auto light = engine::Instantiate(engine::Resources::Load("Light"));
    ASSERT_NE(light, nullptr);
    EXPECT_NE(light->GetComponent<engine::Light>(), nullptr);
    auto camera = engine::Instantiate(engine::Resources::Load("Camera"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());

    auto& go = t.CreateObject("Body");
    auto& reg = engine::ComponentRegistry::Instance();
    nlohmann::json filter = {{"mesh", "sphere"}, {"radius", 0.25}};
    auto& mf = go.AddComponent<engine::MeshFilter>();
    // Read fills a component that already exists. The file and component names handed to the
    // reader serve its error messages, which the last part of this test relies on.
    reg.Read("MeshFilter", mf, engine::FieldReader(filter, "Test.json", "MeshFilter"));
    ASSERT_NE(mf.mesh, nullptr);
    // Extents are half sizes, so the sphere's radius of 0.25 appears unchanged.
    EXPECT_NEAR(mf.mesh->bounds().extents.y, 0.25f, 1e-4f);
    nlohmann::json renderer = {{"_MainColor", "#FF0000"}, {"_OutLineToggle", 1}};
    auto& mr = go.AddComponent<engine::MeshRenderer>();
    reg.Read("MeshRenderer", mr, engine::FieldReader(renderer, "Test.json", "MeshRenderer"));
    EXPECT_EQ(mr.sharedMaterial()->GetColor("_MainColor"), engine::Color::red());
    EXPECT_TRUE(mr.castOutline());

    nlohmann::json bad = {{"mesh", "teapot"}};
    auto& other = t.CreateObject("Bad").AddComponent<engine::MeshFilter>();
    try {
        reg.Read("MeshFilter", other, engine::FieldReader(bad, "Bad.json", "MeshFilter"));
        // Reached only if Read did not throw. The message must name both the file and the bad
        // value, so that whoever edits the template can find it.
        FAIL() << "unknown mesh accepted";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("teapot"), std::string::npos) << e.what();
    }
}

// Further copies of a loaded template are copied from the first one read: each must end up as
// reading the fields again would leave it, with a material of its own unless it names a loaded one.
TEST(RenderTemplates, CopiesOfALoadedTemplateMatchReadingItsFieldsAgain) {
    TestContext t;
    engine::RegisterRenderComponents();
    auto tmpl =
        std::make_shared<const engine::Template>(engine::Template::Parse(R"({"name": "Fx", "components": [
        {"type": "MeshFilter", "mesh": "sphere", "radius": 0.3},
        {"type": "MeshRenderer", "_MainColor": "#FF0000", "_OutLineToggle": 1, "sortingOrder": 4},
        {"type": "ParticleSystem", "duration": 2.5, "startLifetime": [0.5, 1.5], "bursts": [{"count": 7}]}],
      "children": [
        {"name": "Loaded", "components": [{"type": "MeshRenderer", "material": "Materials/block_0"}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer"}]}]})",
                                                                         "Fx.json"));
    // Passing the template itself gives the baseline whose fields are read. The calls below pass
    // the shared pointer, and there are three of them so that later ones can be copied from the
    // first.
    const engine::GameObject* read = engine::Instantiate(*tmpl);
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(engine::Instantiate(tmpl));
    ASSERT_NE(read, nullptr);
    const auto* readFilter = read->GetComponent<engine::MeshFilter>();
    const auto* readRenderer = read->GetComponent<engine::MeshRenderer>();
    const auto* readParticles = read->GetComponent<engine::ParticleSystem>();
    std::set<const engine::Material*> own;
    for (engine::GameObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        const auto* filter = copy->GetComponent<engine::MeshFilter>();
        const auto* renderer = copy->GetComponent<engine::MeshRenderer>();
        const auto* particles = copy->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(filter && renderer && particles);
        // Compares pointers: the copies share one mesh, unlike their materials.
        EXPECT_EQ(filter->mesh, readFilter->mesh);
        EXPECT_EQ(renderer->sortingOrder, 4);
        EXPECT_TRUE(renderer->isActiveAndEnabled());
        const engine::Material& m = *renderer->sharedMaterial();
        EXPECT_EQ(m.GetColor("_MainColor"), engine::Color::red());
        EXPECT_TRUE(renderer->castOutline());
        EXPECT_EQ(m.version(), readRenderer->sharedMaterial()->version());
        EXPECT_EQ(particles->duration, readParticles->duration);
        EXPECT_EQ(particles->startLifetime.max, 1.5f);
        ASSERT_EQ(particles->bursts.size(), 1u);
        EXPECT_EQ(particles->bursts[0].count, 7);
        // The set collects addresses, so a material used twice counts once. Each copy puts in
        // three: its renderer's, its particle system's and that of the child Plain. Three copies
        // make 3 * 3 = 9.
        own.insert(&m);
        own.insert(particles->sharedMaterial().get());
        own.insert(copy->transform()
                       .Find("Plain")
                       ->gameObject()
                       .GetComponent<engine::MeshRenderer>()
                       ->sharedMaterial()
                       .get());
        // Loaded names a material resource, so each copy must point to that very object. It is
        // therefore left out of the set of owned materials.
        EXPECT_EQ(copy->transform()
                      .Find("Loaded")
                      ->gameObject()
                      .GetComponent<engine::MeshRenderer>()
                      ->sharedMaterial(),
                  engine::Material::Load("Materials/block_0"));
    }
    EXPECT_EQ(own.size(), 9u) << "copies share a material that each should own";
    // Changing one copy must not reach another made from the same template.
    copies[1]->GetComponent<engine::MeshRenderer>()->material().SetColor("_MainColor",
                                                                         engine::Color::green());
    EXPECT_EQ(copies[2]->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetColor("_MainColor"),
              engine::Color::red());

    // A read that logs is not copied: every copy reports its missing texture.
    auto broken = std::make_shared<const engine::Template>(engine::Template::Parse(
        R"({"components": [{"type": "ParticleSystem", "texture": "UI/does_not_exist"}]})", "Broken.json",
        "B"));
    // Earlier tests may have logged errors, so only the difference counts. Were the second object
    // copied instead of read, it would log nothing and the count would rise by 1.
    const std::size_t before = engine::Log::ErrorCount();
    engine::Instantiate(broken);
    engine::Instantiate(broken);
    EXPECT_EQ(engine::Log::ErrorCount(), before + 2);
}

// The autopilot plays level after level in one process: each level is a new template (and the
// play flow clears the template cache after each try, so the same files come back as new ones).
// What is kept for a template, its prototypes and the key of its arena's mesh, must go with it.
TEST(RenderTemplates, WhatIsKeptForATemplateGoesWithIt) {
    TestContext t;
    engine::RegisterRenderComponents();
    std::size_t keptAfterFirst = 0;
    for (int level = 0; level < 150; ++level) {
        // Widths run from 10 to 159, so each level asks for a plane mesh of its own and needs a
        // new key. The doubled braces are fmt's way of writing a single one.
        auto tmpl = std::make_shared<const engine::Template>(
            engine::Template::Parse(fmt::format(R"({{"name": "Level", "components": [
            {{"type": "MeshFilter", "mesh": "plane", "width": {}}}, {{"type": "MeshRenderer"}}],
          "children": [{{"name": "Fence", "components": [{{"type": "MeshFilter", "mesh": "box"}}]}}]}})",
                                                10 + level),
                                    "Level.json"));
        // Two copies, so that the second can use what was kept from the first. Both are destroyed
        // at once, and the reset below then drops the test's hold on the template.
        for (int copy = 0; copy < 2; ++copy) t.scene().DestroyImmediate(engine::Instantiate(tmpl));
        tmpl.reset();
        if (level == 0) keptAfterFirst = engine::KeptPrototypeCount();
        ASSERT_EQ(engine::KeptPrototypeCount(), keptAfterFirst) << "after level " << level;
    }
    // One for each component in the template: two on Level and one on Fence. They may outlast
    // their template until a later one is loaded, but must not add up, or 150 levels would keep
    // 450.
    EXPECT_EQ(keptAfterFirst, 3u);
    // The 150 widths would leave at least 150 keys if none were dropped. The bound of 100 allows
    // old keys to go in batches rather than at once.
    EXPECT_LT(engine::SharedMeshKeyCount(), 100u) << "the keys of arena meshes that are gone stay";
}

TEST(Materials, OwnMaterialIsCopiedFromTheSharedOne) {
    TestContext t;
    auto shared = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color::green());
    auto& a = t.CreateObject("A").AddComponent<engine::MeshRenderer>();
    auto& b = t.CreateObject("B").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for material() gives the renderer a copy of its own before the change, and from then
    // on its sharedMaterial() returns that copy. The renderer b keeps the green original.
    a.material().SetColor("_MainColor", engine::Color::red());
    EXPECT_EQ(b.sharedMaterial()->GetColor("_MainColor"), engine::Color::green());
    EXPECT_EQ(a.sharedMaterial()->GetColor("_MainColor"), engine::Color::red());
    // A missing material is a null result, not an exception, so callers have to check for it.
    EXPECT_EQ(engine::Material::Load("Materials/does_not_exist"), nullptr);
}

TEST(Materials, ShaderValuesFollowEveryChangeWithTheirDefaults) {
    using engine::Color;
    engine::Material bare;  // no properties at all: every default
    EXPECT_EQ(bare.shaderValues().main, Color::white());
    EXPECT_EQ(bare.shaderValues().tint, Color::white());
    EXPECT_EQ(bare.shaderValues().emission, Color::clear());
    EXPECT_EQ(bare.shaderValues().outlineColor, Color(0.05f, 0.05f, 0.05f));
    EXPECT_FLOAT_EQ(bare.shaderValues().outlineWidth, 0.04f);

    engine::Material m(engine::ShaderKind::Lit, Color::green());
    // The values are read here, before the setters run, and again after them. A result remembered
    // from this first reading would fail the later checks.
    EXPECT_EQ(m.shaderValues().main, Color::green());
    EXPECT_EQ(m.shaderValues().tint, Color::green()) << "the main colour tints without a tint colour";
    EXPECT_FALSE(m.shaderValues().outline);
    m.SetFloat("_OutLineToggle", 1);
    m.SetColor("_OutLineColor", Color::red());
    m.SetFloat("_OutLineWidth", 0.1f);
    m.SetColor("_EmissionColor", Color::blue());
    m.SetColor("_MainColor", Color::black());
    m.SetFloat("_Glossiness", 0.5f);  // kept, read by no shader
    EXPECT_TRUE(m.shaderValues().outline);
    EXPECT_EQ(m.shaderValues().outlineColor, Color::red());
    EXPECT_FLOAT_EQ(m.shaderValues().outlineWidth, 0.1f);
    EXPECT_EQ(m.shaderValues().emission, Color::blue());
    EXPECT_EQ(m.shaderValues().main, Color::black());
    m.SetColor("_TintColor", Color::yellow());
    // A tint colour of its own now wins over the main colour, which served as the tint until it
    // was set.
    EXPECT_EQ(m.shaderValues().tint, Color::yellow());
    // Copied after the values have been read, so whatever the material remembers of them must not
    // stay tied between the two.
    engine::Material copy = m;
    copy.SetFloat("_OutLineToggle", 0);
    EXPECT_FALSE(copy.shaderValues().outline);
    EXPECT_TRUE(m.shaderValues().outline) << "a copy changes on its own";
}

TEST(DrawLists, OpaqueDrawsOfOneLookFollowEachOtherNearestGroupFirst) {
    TestContext t;
    engine::Camera& cam = MakeCamera(t, {0, 0, -10}, {0, 0, 0}, false);
    auto sphere = engine::MeshBuilder::Sphere(0.4f), box = engine::MeshBuilder::Box({0.8f, 0.8f, 0.8f});
    // Spheres and boxes alternate from near to far; the far one with a glow of its own is a look apart,
    // and the nearest box of sorting order 1 draws after every order 0 draw whatever its depth.
    auto add = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, float z) -> engine::MeshRenderer& {
        auto& go = t.CreateObject(name, {0, 0, z});
        go.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.material().SetColor("_MainColor", engine::Color(0.5f, 0.6f, 0.7f));
        return r;
    };
    add("box0", box, -8).sortingOrder = 1;
    for (int i = 0; i < 6; ++i) add(i % 2 ? "box" : "sphere", i % 2 ? box : sphere, static_cast<float>(i));
    add("glowing", sphere, 6).material().SetColor("_EmissionColor", engine::Color(0.2f, 0, 0));
    add("sphere", sphere, 7).tint = engine::Color::red();  // a tint alone keeps the look

    engine::FrameList list;
    engine::Renderer::BuildFrame(cam, list);
    std::string order;
    for (const auto& d : list.opaque) {
        const bool glows = d.material->shaderValues().emission != engine::Color::black();
        order += d.mesh == box.get() ? 'b' : glows ? 'g' : 's';
    }
    EXPECT_EQ(order, "ssssbbbgb");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_LT(list.opaque[i - 1].depth, list.opaque[i].depth) << i;
    EXPECT_EQ(list.opaque.back().order, 1);
}

}  // namespace
