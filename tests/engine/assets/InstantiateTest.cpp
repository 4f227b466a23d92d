#include <gtest/gtest.h>

#include "TestProbe.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/UnknownComponent.h"
#include "engine/scene/LayerMask.h"
#include "support/Checked.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

using assets_test::TestProbe;
using engine::GameObject;
using engine::Resources;
using engine::Vector3;

namespace {

// Gives each test its own engine context with the probe type known to the template reader.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestProbe::Register();
        // The journal is static and outlives a test, so entries left by an earlier one would upset
        // the exact comparisons.
        TestProbe::Journal().clear();
    }
    TestContext t;
};

// Counts the lines that contain `text`; a line that contains it twice still counts once.
std::size_t Count(const std::vector<std::string>& lines, std::string_view text) {
    std::size_t n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(InstantiateTest, BuildsTheWholeTreeBeforeAnyAwake) {
    GameObject* root = t.Spawn("Test/Nested");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Nested");
    EXPECT_EQ(root->tag(), "Stone");
    EXPECT_EQ(root->layer(), engine::LayerMask::GroundElement);
    EXPECT_EQ(root->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));
    // The child's local offset (0, 0, 1) turned by 90 degrees about y and scaled by 2.
    EXPECT_EQ(root->transform().Find("Body")->position(), Vector3(3, 2, 3));

    auto* probe = root->GetComponent<TestProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->power, 3);
    EXPECT_TRUE(probe->treeComplete);
    EXPECT_TRUE(root->transform().Find("Body/Tip")->gameObject().GetComponent<TestProbe>()->treeComplete);

    // Parents before children, each object's Awake and OnEnable together; the inactive child sleeps.
    const std::vector<std::string> expected{"Awake root",    "OnEnable root", "Awake body",
                                            "OnEnable body", "Awake tip",     "OnEnable tip"};
    EXPECT_EQ(TestProbe::Journal(), expected);
    GameObject& hidden = root->transform().Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(hidden.GetComponent<TestProbe>()->label, "hidden");

    t.Frames(1);
    // Root, body and tip start on the first frame; the inactive child does not.
    EXPECT_EQ(Count(TestProbe::Journal(), "Start"), 3u);
    hidden.SetActive(true);
    // Six entries from waking and three from `Start` fill places 0 to 8, so place 9 is the first
    // one written after the activation.
    EXPECT_EQ(TestProbe::Journal().at(9), "Awake hidden");
}

TEST_F(InstantiateTest, UnknownComponentsKeepTheirDataAndWarnOncePerType) {
    GameObject* a = t.Spawn("Test/Nested");
    GameObject* b = t.Spawn("Test/Nested");
    ASSERT_TRUE(a && b);
    auto* unknown = a->GetComponent<engine::UnknownComponent>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->TypeName(), "NotYetBuilt");
    EXPECT_EQ(unknown->fields().at("speed"), 4.5);
    EXPECT_EQ(unknown->fields().at("path").at("points").size(), 2u);
    EXPECT_EQ(
        Count({engine::Log::RecentWarnings().begin(), engine::Log::RecentWarnings().end()}, "NotYetBuilt"),
        1u);
    EXPECT_NE(testsupport::First(engine::Log::RecentWarnings(), "recent warnings").find("Nested.json:10"),
              std::string::npos)
        << engine::Log::RecentWarnings().front();
}

TEST_F(InstantiateTest, ReaderErrorRemovesEverythingBuilt) {
    TempAssets assets;
    assets.Write("Bad.json", R"({
  "name": "Bad",
  "components": [{"type": "TestProbe", "label": "root"}],
  "children": [
    {"name": "Child", "components": [
      {"type": "TestProbe", "power": "strong"}
    ]}
  ]
})");
    auto& parent = t.CreateObject("Parent");
    // Includes the parent, which has to survive the failed spawn.
    const std::size_t before = t.scene().ObjectCount();
    EXPECT_EQ(t.Spawn("Bad", &parent.transform()), nullptr);
    EXPECT_EQ(t.scene().ObjectCount(), before);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_TRUE(TestProbe::Journal().empty());  // nothing woke, so nothing is destroyed either
    ASSERT_EQ(engine::Log::ErrorCount(), 1u);
    const std::string& line = engine::Log::RecentErrors().back();
    EXPECT_NE(line.find((assets.Root() / "Bad.json").string() + ":6: Child TestProbe field 'power'"),
              std::string::npos)
        << line;
    // A frame is run as well, in case a call such as `Start` was still waiting for an object that
    // has been removed.
    t.Frames(1);
    EXPECT_TRUE(TestProbe::Journal().empty());
}

TEST_F(InstantiateTest, PlacementUnderAParent) {
    auto tmpl =
        engine::Template::Parse(R"({"name": "P", "position": [1, 0, 0], "scale": [2, 2, 2]})", "P.json");
    auto& parent = t.CreateObject("Parent", {10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    // Template values are taken as local to the parent: x is 10 + 2 * 1 = 12, and the scales
    // multiply to 2 * 2 = 4.
    GameObject* local = engine::Instantiate(tmpl, &parent.transform());
    EXPECT_EQ(local->transform().parent(), &parent.transform());
    EXPECT_EQ(local->transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(local->transform().lossyScale(), Vector3(4, 4, 4));

    // With the flag set, the template's values are kept in world space, so neither the parent's
    // offset nor its scale shows.
    GameObject* world = engine::Instantiate(tmpl, &parent.transform(), true);
    EXPECT_EQ(world->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(world->transform().lossyScale(), Vector3(2, 2, 2));

    const auto rot = engine::Quaternion::Euler(0, 90, 0);
    // The position and rotation passed in are world values even though a parent is given, and they
    // replace those of the template.
    GameObject* placed = engine::Instantiate(tmpl, Vector3(0, 0, 5), rot, &parent.transform());
    EXPECT_EQ(placed->transform().position(), Vector3(0, 0, 5));
    EXPECT_EQ(placed->transform().rotation(), rot);
    EXPECT_EQ(placed->name(), "P");
    EXPECT_EQ(parent.transform().childCount(), 3);
}

TEST_F(InstantiateTest, InactiveRootOrParentDefersAwake) {
    auto tmpl = engine::Template::Parse(
        R"({"name": "Off", "active": false, "components": [{"type": "TestProbe", "label": "off"}]})",
        "Off.json");
    GameObject* off = engine::Instantiate(tmpl);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(TestProbe::Journal().empty());
    off->SetActive(true);
    EXPECT_EQ(TestProbe::Journal(), (std::vector<std::string>{"Awake off", "OnEnable off"}));

    auto& sleeping = t.CreateObject("Sleeping");
    sleeping.SetActive(false);
    auto on =
        engine::Template::Parse(R"({"components": [{"type": "TestProbe", "label": "on"}]})", "On.json", "On");
    engine::Instantiate(on, &sleeping.transform());
    EXPECT_EQ(TestProbe::Journal().size(), 2u);
    sleeping.SetActive(true);
    EXPECT_EQ(testsupport::Last(TestProbe::Journal(), "journal"), "OnEnable on");
}

TEST_F(InstantiateTest, NullTemplateIsAnError) {
    // The failed load returns null and passes it straight on to `Instantiate`, which returns null
    // in turn and logs an error of its own.
    EXPECT_EQ(engine::Instantiate(Resources::Load("Test/Missing")), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 2u);  // the load, then the instantiate
}
