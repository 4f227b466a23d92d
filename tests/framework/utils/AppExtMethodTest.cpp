#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "framework/utils/AppExtMethod.h"
#include "support/TestContext.h"

using NorkCore::AppExtMethod;

namespace {

// Points at a local vector of the running test, so it has to be null again before that vector
// dies. While it is null, OnDestroy records nothing.
std::vector<std::string>* g_destroyed = nullptr;

struct Marker : engine::Component {
    int value = 0;
    void OnDestroy() override {
        if (g_destroyed) g_destroyed->push_back(name());
    }
};

}  // namespace

TEST(AppExtMethod, ChildAndPeerLookupsBySlashPath) {
    TestContext tc;
    auto& root = tc.CreateObject("Panel");
    auto& body = tc.CreateObject("Body", {}, &root.transform());
    auto& button = tc.CreateObject("Button", {}, &body.transform());
    button.AddComponent<Marker>().value = 3;
    auto& title = tc.CreateObject("Title", {}, &root.transform());
    // The inactive object serves twice: as a target that GetChild must still find, and below as
    // the starting point of a peer lookup.
    title.SetActive(false);

    EXPECT_EQ(AppExtMethod::GetChild(&root.transform(), "Body/Button"), &button);
    EXPECT_EQ(AppExtMethod::GetChild(&root.transform(), "Title"), &title) << "inactive children are found";
    EXPECT_EQ(AppExtMethod::GetChild(&root.transform(), "Body/Missing"), nullptr);
    EXPECT_EQ(AppExtMethod::GetChild(nullptr, "Body"), nullptr);
    // Stops the test on null, because the next check dereferences the result.
    ASSERT_NE(AppExtMethod::GetChild<Marker>(&root, "Body/Button"), nullptr);
    EXPECT_EQ(AppExtMethod::GetChild<Marker>(&root, "Body/Button")->value, 3);
    EXPECT_EQ(AppExtMethod::GetChild<Marker>(&root, "Body"), nullptr);
    EXPECT_EQ(AppExtMethod::GetChild<Marker>(static_cast<engine::GameObject*>(nullptr), "Body"), nullptr);

    // The path starts at the parent of the given transform: from Title it goes up to Panel, then
    // down through Body to Button.
    EXPECT_EQ(AppExtMethod::GetPeer(&title.transform(), "Body/Button"), &button);
    EXPECT_EQ(AppExtMethod::GetPeer(&root.transform(), "Body"), nullptr) << "a root has no peers";
}

// A panel's lookup of a part its template must have: a miss is one warning naming the panel and
// the path (the dumps and the tests that count warnings see it), a hit is silent.
TEST(AppExtMethod, LookupsThatWarnNameThePanelAndThePathOfAMissOnce) {
    TestContext tc;
    auto& root = tc.CreateObject("Panel");
    auto& body = tc.CreateObject("Body", {}, &root.transform());
    auto& button = tc.CreateObject("Button", {}, &body.transform());
    button.AddComponent<Marker>();
    tc.CreateObject("Title", {}, &root.transform()).SetActive(false);
    const engine::Transform* panel = &root.transform();
    const struct {
        const engine::Transform* root;
        const char* path;
        bool object;  // GetObjectOrWarn, else GetChildOrWarn<Marker>
        bool found;
        const char* warning;
    } cases[] = {
        {panel, "Body/Button", false, true, nullptr},
        {panel, "Body", false, false, "MyPanel: no usable child at \"Body\""},  // no Marker there
        {panel, "Body/Missing", false, false, "MyPanel: no usable child at \"Body/Missing\""},
        {nullptr, "Body/Button", false, false, "MyPanel: no usable child at \"Body/Button\""},
        {panel, "Title", true, true, nullptr},  // inactive
        {panel, "Nope", true, false, "MyPanel: no child \"Nope\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t warnings = engine::Log::WarningCount();
        const bool found = c.object
                               ? AppExtMethod::GetObjectOrWarn(c.root, c.path, "MyPanel") != nullptr
                               : AppExtMethod::GetChildOrWarn<Marker>(c.root, c.path, "MyPanel") != nullptr;
        EXPECT_EQ(found, c.found);
        if (!c.warning) {
            EXPECT_EQ(engine::Log::WarningCount(), warnings);
            continue;
        }
        ASSERT_EQ(engine::Log::WarningCount(), warnings + 1);
        EXPECT_EQ(engine::Log::RecentWarnings().back(), c.warning);
    }
}

TEST(AppExtMethod, ClearChildSetLayerAndAdd) {
    TestContext tc;
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    auto& root = tc.CreateObject("Root");
    for (const char* n : {"A", "B", "C"}) tc.CreateObject(n, {}, &root.transform()).AddComponent<Marker>();
    // Child 0 is A, so Deep sits two levels below Root. Being nested and inactive, it shows that
    // SetLayer reaches the whole subtree.
    auto& grandchild = tc.CreateObject("Deep", {}, &root.transform().GetChild(0)->transform());
    grandchild.SetActive(false);

    EXPECT_TRUE(AppExtMethod::SetLayer(&root, "UI"));
    for (auto* go : tc.scene().AllObjects()) EXPECT_EQ(go->layer(), engine::LayerMask::UI) << go->name();
    EXPECT_FALSE(AppExtMethod::SetLayer(&root.transform(), "NoSuchLayer"));
    EXPECT_EQ(grandchild.layer(), engine::LayerMask::UI) << "unknown layer changes nothing";

    AppExtMethod::ClearChild(&root.transform());
    AppExtMethod::ClearChild(nullptr);
    // The checks on child count and destruction order are made after one frame has run.
    tc.Frames(1);
    EXPECT_EQ(root.transform().childCount(), 0);
    // Deep carries no Marker, so the list names just the three direct children.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"})) << "last child first";

    // Two Markers are in place first, so Add has to remove both: right after the call, with no
    // frame between, the new one is the sole Marker left.
    root.AddComponent<Marker>().value = 1;
    root.AddComponent<Marker>().value = 2;
    Marker* fresh = AppExtMethod::Add<Marker>(&root);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(root.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponent<Marker>(), fresh);
    EXPECT_EQ(AppExtMethod::Add<Marker>(nullptr), nullptr);
    // Locals die in reverse order, so the vector goes before tc, while Root still holds a Marker
    // that would report into it during teardown.
    g_destroyed = nullptr;
}

TEST(AppExtMethod, RangeChecks) {
    // Both bounds belong to the range, so 5 lies between 5 and 5.
    EXPECT_TRUE(AppExtMethod::Between(5, 5, 5));
    EXPECT_TRUE(AppExtMethod::Between<std::uint8_t>(0, 0, 255));
    EXPECT_FALSE(AppExtMethod::Between<std::int64_t>(-1, 0, 10));
    // Cut to an integer, 10.5 would become 10 and pass, so this shows that the comparison keeps
    // the fraction.
    EXPECT_FALSE(AppExtMethod::Between(10.5, 0.0, 10.0));
    EXPECT_TRUE(AppExtMethod::Between<std::uint64_t>(UINT64_MAX, 0, UINT64_MAX));
    // A difference equal to the tolerance still counts as near: 1.5 - 1.0 is exactly 0.5. These
    // values are exact in binary, so rounding cannot tip the result; 0.9 is 0.6 away and fails.
    EXPECT_TRUE(AppExtMethod::Near(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(AppExtMethod::Near(2.0f, 1.5f, 0.5f));
    EXPECT_FALSE(AppExtMethod::Near(0.9f, 1.5f, 0.5f));
}

TEST(AppExtMethod, TextAndVectorConversions) {
    EXPECT_EQ(AppExtMethod::ToVec3("1,2,3", ','), engine::Vector3(1, 2, 3));
    EXPECT_EQ(AppExtMethod::ToVec3("", ','), engine::Vector3::zero());
    // Parts after the third are ignored and a blank before a number is accepted, while fewer than
    // three parts throw. Wholly empty text is the exception and gives zero.
    EXPECT_EQ(AppExtMethod::ToVec3("-1.5|0| 2.25|9", '|'), engine::Vector3(-1.5f, 0, 2.25f));
    EXPECT_THROW(AppExtMethod::ToVec3("1,2", ','), std::invalid_argument);
    EXPECT_THROW(AppExtMethod::ToVec3("1,x,3", ','), std::invalid_argument);
    EXPECT_EQ(AppExtMethod::ToVec3Int("4_-5_6", '_'), (engine::Vector3Int{4, -5, 6}));
    EXPECT_THROW(AppExtMethod::ToVec3Int("1.5,2,3", ','), std::invalid_argument);

    EXPECT_EQ(AppExtMethod::ToVec3Int(engine::Vector3(0.5f, 1.5f, 2.5f)), (engine::Vector3Int{0, 2, 2}))
        << "halves round to even";
    EXPECT_EQ(AppExtMethod::ToVec3Int(engine::Vector3(-1.6f, 2.4f, -0.5f)), (engine::Vector3Int{-2, 2, 0}));
    // ToIntStr drops the fraction where ToVec3Int rounds: 1.9 becomes 1 here but would round to 2.
    EXPECT_EQ(AppExtMethod::ToIntStr(engine::Vector3(1.9f, -1.7f, 3.0f), ','), "1,-1,3") << "truncated";
    EXPECT_EQ(AppExtMethod::ToStr(engine::Vector3Int{7, 8, -9}, ';'), "7;8;-9");

    EXPECT_EQ(AppExtMethod::ToList<int>("1,2,3", ','), (std::vector<int>{1, 2, 3}));
    // An empty part between separators stays as an element, whereas wholly empty text gives no
    // list at all.
    EXPECT_EQ(AppExtMethod::ToList<std::string>("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(AppExtMethod::ToList<int>("", ',').has_value());
    EXPECT_THROW(AppExtMethod::ToList<int>("1,a", ','), std::invalid_argument);

    EXPECT_EQ(AppExtMethod::FirstCharToLower("Hello"), "hello");
    EXPECT_EQ(AppExtMethod::FirstCharToUpper("hello"), "Hello");
    EXPECT_EQ(AppExtMethod::FirstCharToUpper(""), "");
}

TEST(AppExtMethod, BoxedNumberConversions) {
    EXPECT_EQ(AppExtMethod::ToInt(std::any()), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding half up would
    // give 3 for the first.
    EXPECT_EQ(AppExtMethod::ToInt(std::any(2.5)), 2);
    EXPECT_EQ(AppExtMethod::ToInt(std::any(3.5f)), 4);
    EXPECT_EQ(AppExtMethod::ToInt(std::any(std::string(" 42 "))), 42);
    EXPECT_EQ(AppExtMethod::ToInt(std::any(true)), 1);
    EXPECT_EQ(AppExtMethod::ToLong(std::any(std::string("9000000000"))), 9000000000LL);
    EXPECT_EQ(AppExtMethod::ToUint(std::any(7u)), 7u);
    EXPECT_FLOAT_EQ(AppExtMethod::ToFloat(std::any(std::string("1.25"))), 1.25f);
    EXPECT_FLOAT_EQ(AppExtMethod::ToFloat(std::any(3)), 3.0f);
    EXPECT_THROW(AppExtMethod::ToInt(std::any(std::string("abc"))), std::invalid_argument);
    // The value is above the 32-bit maximum of 2147483647, so the conversion throws instead of
    // wrapping.
    EXPECT_THROW(AppExtMethod::ToInt(std::any(5000000000LL)), std::out_of_range);
    EXPECT_THROW(AppExtMethod::ToUint(std::any(-1)), std::out_of_range);
}
