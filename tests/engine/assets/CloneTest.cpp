#include <gtest/gtest.h>

#include "TestProbe.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/Scene.h"
#include "support/TestContext.h"

using assets_test::TestProbe;
using engine::GameObject;
using engine::Vector3;

namespace {

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestProbe::Register();
        engine::ComponentRegistry::Instance().AllowCopy<TestProbe>("TestProbe");
        TestProbe::Journal().clear();
    }
    static std::shared_ptr<const engine::Template> Parse(const char* text) {
        return std::make_shared<const engine::Template>(engine::Template::Parse(text, "Tree.json"));
    }
    TestContext t;
};

// Names, tags, layers, placement, flags and probe settings of a tree, depth first.
std::string Describe(const GameObject& go) {
    const engine::Transform& tr = go.transform();
    std::string out = fmt::format("{} tag={} layer={} active={} pos=({},{},{}) scale=({},{},{}) rot.y={:.4f}",
                                  go.name(), go.tag(), go.layer(), go.activeSelf(), tr.localPosition().x,
                                  tr.localPosition().y, tr.localPosition().z, tr.localScale().x,
                                  tr.localScale().y, tr.localScale().z, tr.localEulerAngles().y);
    for (const auto& c : go.components()) {
        if (auto* p = dynamic_cast<const TestProbe*>(c.get())) {
            out += fmt::format(" probe({} {} enabled={})", p->label, p->power, p->enabled());
        }
    }
    out += "\n";
    for (engine::Transform* child : tr.children()) out += Describe(child->gameObject());
    return out;
}

const char* kTree = R"({"name": "Tree", "tag": "Player", "layer": 3, "position": [1, 2, 3],
    "components": [{"type": "TestProbe", "label": "root", "power": 7}],
    "children": [
        {"name": "Body", "scale": [2, 2, 2], "rotation": [0, 30, 0], "children": [
            {"name": "Tip", "components": [{"type": "TestProbe", "label": "tip", "power": 4}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "TestProbe", "label": "hidden"}]}]})";

}  // namespace

TEST_F(CloneTest, TheCloneOfAnUnwokenTreeIsTheTemplateBuiltAgain) {
    auto tree = Parse(kTree);
    GameObject* master = engine::InstantiateInactive(tree);
    ASSERT_NE(master, nullptr);
    EXPECT_FALSE(master->activeSelf());
    EXPECT_TRUE(TestProbe::Journal().empty()) << "the master never wakes";

    GameObject* clone = engine::CloneBuilt(*master);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(TestProbe::Journal().empty()) << "the clone keeps the master's inactive root";
    clone->SetActive(tree->active());
    // The whole tree is there before anything wakes; the inactive child stays asleep.
    EXPECT_EQ(TestProbe::Journal(),
              (std::vector<std::string>{"Awake root", "OnEnable root", "Awake tip", "OnEnable tip"}));
    EXPECT_TRUE(clone->GetComponent<TestProbe>()->treeComplete);
    EXPECT_NE(clone->GetComponent<TestProbe>(), master->GetComponent<TestProbe>()) << "its own components";
    EXPECT_FALSE(master->activeSelf());

    GameObject* built = engine::Instantiate(tree);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Describe(*clone), Describe(*built));

    // Under a parent the template's placement is local to it, as when building.
    auto& parent = t.CreateObject("Parent", {5, 0, 0});
    GameObject* placed = engine::CloneBuilt(*master, &parent.transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &parent.transform());
    EXPECT_EQ(placed->transform().position(), (Vector3{6, 2, 3}));
}

TEST_F(CloneTest, ATreeWithAComponentThatCannotBeCopiedIsNotCloned) {
    // Unknown types are kept as data and have no copy; nothing of the tree may be left made.
    auto tree = Parse(R"({"name": "Mixed", "components": [{"type": "TestProbe", "label": "root"}],
        "children": [{"name": "Odd", "components": [{"type": "NoSuchType"}]}]})");
    GameObject* master = engine::InstantiateInactive(tree);
    ASSERT_NE(master, nullptr);
    const std::size_t objects = t.scene().ObjectCount();
    EXPECT_EQ(engine::CloneBuilt(*master), nullptr);
    EXPECT_EQ(t.scene().ObjectCount(), objects);
    EXPECT_TRUE(TestProbe::Journal().empty());
}
