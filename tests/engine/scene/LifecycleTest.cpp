#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Recorder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "support/Checked.h"
#include "support/TestContext.h"

using engine::GameObject;
using engine::Ref;
using scene_test::Recorder;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // On an active object Awake and OnEnable are already in the journal when this returns; under
    // an inactive parent nothing is. Start is journaled in any case, the frame callbacks only with
    // recordFrames, while the updates counter runs either way. The scene owns the recorder.
    Recorder& Make(const std::string& name, engine::Transform* parent = nullptr, bool recordFrames = false) {
        return t.CreateObject(name, {}, parent).AddComponent<Recorder>(&journal, recordFrames);
    }
    Journal journal;  // outlives the context, whose teardown still reports OnDisable and OnDestroy
    TestContext t;
};

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtOnceThenStartBeforeTheFirstFrameCallbacks) {
    Make("a", nullptr, true);
    EXPECT_EQ(journal, (Journal{"a Awake", "a OnEnable"}));
    journal.clear();
    // 1/60 s of game time is less than a fixed step: the first frame runs no FixedUpdate.
    t.Frames(2);
    // After the second frame 2/60 s, about 0.033 s, have built up, enough for one fixed step,
    // which runs ahead of that frame's Update. Start is not repeated.
    EXPECT_EQ(journal,
              (Journal{"a Start", "a Update", "a LateUpdate", "a FixedUpdate", "a Update", "a LateUpdate"}));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Recorder& spawner = Make("spawner");
    Recorder* child = nullptr;
    spawner.onUpdate = [&] {
        // The check on child makes one object only, although this runs every frame.
        if (!child) child = &t.CreateObject("late").AddComponent<Recorder>(&journal, true);
    };
    t.Frames(1);
    ASSERT_NE(child, nullptr);
    // Awake and OnEnable run inside AddComponent, but Start and Update wait: the walk that is
    // under way does not pick up the newcomer.
    EXPECT_EQ(child->updates, 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late Start"), 0);
    t.Frames(1);
    auto start = std::find(journal.begin(), journal.end(), "late Start");
    auto update = std::find(journal.begin(), journal.end(), "late Update");
    ASSERT_NE(start, journal.end());
    EXPECT_LT(start, update);
    EXPECT_EQ(child->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder& root = Make("root");
    Recorder& child = Make("child", &root.transform());
    Recorder& killer = Make("killer");
    // A Ref turns null when its target is gone, so it can be asked about an object after the
    // removal, which a plain reference cannot.
    Ref<GameObject> rootRef(&root.gameObject());
    Ref<Recorder> childRef(&child);
    t.Frames(1);
    journal.clear();

    killer.onUpdate = [&] {
        t.scene().Destroy(&root.gameObject());
        t.scene().Destroy(&root.gameObject());  // a second request changes nothing
        EXPECT_TRUE(rootRef);                   // still there for the rest of the frame
        killer.onUpdate = nullptr;
    };
    t.Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rootRef, nullptr);
    EXPECT_EQ(t.scene().Find("root"), nullptr);
    // Every OnDisable of the subtree before any OnDestroy, each exactly once.
    EXPECT_EQ(journal, (Journal{"root OnDisable", "child OnDisable", "root OnDestroy", "child OnDestroy"}));
    // One more frame shows that the second request left nothing behind that would run the
    // callbacks again.
    t.Frames(1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated) {
    GameObject& parent = t.CreateObject("parent");
    parent.SetActive(false);
    Recorder& sleeper = Make("sleeper", &parent.transform());
    t.Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(sleeper.updates, 0);

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"sleeper Awake", "sleeper OnEnable"}));
    t.Frames(1);
    EXPECT_EQ(testsupport::Last(journal, "journal"), "sleeper Start");
    EXPECT_EQ(sleeper.updates, 1);

    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "sleeper OnDisable");
    t.Frames(2);
    EXPECT_EQ(sleeper.updates, 1);

    sleeper.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_EQ(journal.back(), "sleeper OnDisable");  // a disabled component is not enabled with its object
    sleeper.SetEnabled(true);
    EXPECT_EQ(journal.back(), "sleeper OnEnable");
}

TEST_F(Lifecycle, DestroyWithoutAwakeRunsNoOnDestroy) {
    GameObject& parent = t.CreateObject("parent");
    parent.SetActive(false);
    Recorder& never = Make("never", &parent.transform());
    Ref<Recorder> ref(&never);
    // The object goes like any other and the Ref is cleared, but OnDestroy is paired with Awake,
    // which never ran here.
    t.scene().Destroy(&parent);
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, DestroyImmediateAndComponentDestroy) {
    Recorder& a = Make("a");
    GameObject& b = t.CreateObject("b");
    Recorder& bRec = b.AddComponent<Recorder>(&journal, false);
    Ref<Recorder> bRef(&bRec);
    t.Frames(1);
    journal.clear();

    t.scene().Destroy(&bRec);
    EXPECT_TRUE(bRef);
    t.Frames(1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);  // the object stays, without the component
    EXPECT_EQ(journal, (Journal{"b OnDisable", "b OnDestroy"}));

    Ref<Recorder> aRef(&a);
    t.scene().DestroyImmediate(&a.gameObject());
    EXPECT_FALSE(aRef);
    EXPECT_EQ(testsupport::Last(journal, "journal"), "a OnDestroy");
}

TEST_F(Lifecycle, ComponentMadeDuringFixedUpdateStartsInTheSameFrame) {
    Recorder& spawner = Make("spawner");
    Recorder* child = nullptr;
    spawner.onFixedUpdate = [&] {
        if (!child) child = &t.CreateObject("late").AddComponent<Recorder>(&journal, true);
    };
    t.Frames(2);  // the second frame runs the first fixed step
    ASSERT_NE(child, nullptr);
    auto start = std::find(journal.begin(), journal.end(), "late Start");
    ASSERT_NE(start, journal.end());
    // Waiting Start calls run between the fixed steps and Update, so an object made in a fixed
    // step does not lose a frame, unlike one made in Update. The step that made it does not visit
    // it.
    EXPECT_EQ(*(start + 1), "late Update") << "started after that fixed step, updated in the same frame";
    EXPECT_EQ(child->fixedUpdates, 0);
}

TEST_F(Lifecycle, UpdatesKeepAwakeOrderThroughDisableAndDeactivate) {
    Journal order;
    std::vector<Recorder*> all;
    for (const char* name : {"a", "b", "c", "d"}) {
        Recorder& r = Make(name);
        // Capturing r by reference binds the recorder itself, not the loop's variable, so the
        // callback stays valid after the loop turn ends.
        r.onUpdate = [&order, &r] { order.push_back(r.gameObject().name()); };
        all.push_back(&r);
    }
    t.Frames(1);
    order.clear();
    // One is taken out through its component, the other through its object, and they come back in
    // the opposite order. Their places must therefore come from Awake, not from the latest
    // OnEnable.
    all[0]->SetEnabled(false);
    all[2]->gameObject().SetActive(false);
    t.Frames(1);
    EXPECT_EQ(order, (Journal{"b", "d"}));
    all[2]->gameObject().SetActive(true);
    all[0]->SetEnabled(true);
    order.clear();
    t.Frames(1);
    EXPECT_EQ(order, (Journal{"a", "b", "c", "d"})) << "back in their awake places, not at the end";

    // Changes during the walk: one disabled by an earlier one is skipped this frame; one enabled
    // again ahead of the walk still runs.
    all[1]->onUpdate = [&] {
        order.push_back("b");
        all[2]->SetEnabled(false);
        all[3]->SetEnabled(false);
        all[3]->SetEnabled(true);
    };
    order.clear();
    t.Frames(1);
    // The first, a, ran before b made its changes, c is skipped, and d keeps its place and runs
    // once despite being switched off and on.
    EXPECT_EQ(order, (Journal{"a", "b", "d"}));
}

TEST_F(Lifecycle, PooledComponentsStartWhenFirstActiveAtAFrame) {
    // The pool's pattern: made active (awoken, enabled) and put back before any frame ran.
    Recorder& pooled = Make("pooled", nullptr, true);
    // Make has already run Awake and OnEnable, so Start is pending when the object goes inactive.
    // It has to wait through the idle frames and then run exactly once.
    pooled.gameObject().SetActive(false);
    t.Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "pooled Start"), 0);
    pooled.gameObject().SetActive(true);
    journal.clear();
    t.Frames(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "pooled Start");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "pooled Start"), 1);
    EXPECT_EQ(pooled.updates, 1);
}

TEST_F(Lifecycle, ReparentingUpdatesTheActiveStateOfTheWholeSubtree) {
    GameObject& off = t.CreateObject("off");
    off.SetActive(false);
    Recorder& mover = Make("mover");
    Recorder& below = Make("below", &mover.transform());
    journal.clear();

    mover.transform().SetParent(&off.transform());
    EXPECT_FALSE(below.gameObject().activeInHierarchy());
    // Parents come before children, and the callbacks run inside SetParent.
    EXPECT_EQ(journal, (Journal{"mover OnDisable", "below OnDisable"}));
    journal.clear();
    off.SetActive(true);
    EXPECT_TRUE(below.isActiveAndEnabled());
    EXPECT_EQ(journal, (Journal{"mover OnEnable", "below OnEnable"}));
    journal.clear();
    // From here below is off by its own flag. Switching off the parent and moving mover to the
    // root then touch mover alone, which is why below appears only once in the journal.
    below.gameObject().SetActive(false);
    off.SetActive(false);
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(mover.gameObject().activeInHierarchy());
    EXPECT_FALSE(below.gameObject().activeInHierarchy()) << "inactive itself, whatever its parent";
    EXPECT_EQ(journal, (Journal{"below OnDisable", "mover OnDisable", "mover OnEnable"}));
}

TEST_F(Lifecycle, RemovalKeepsCreationOrderForLookups) {
    // Enough removals to close up the scene's object list.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 300; ++i) doomed.push_back(&t.CreateObject("doomed"));
    // Made after the doomed ones, so both twins change position in the list when it closes up.
    // Find must still return the one created first.
    GameObject& first = t.CreateObject("twin");
    GameObject& second = t.CreateObject("twin");
    first.SetTag("Twin");
    second.SetTag("Twin");
    for (GameObject* g : doomed) t.scene().Destroy(g);
    t.Frames(1);
    EXPECT_EQ(t.scene().ObjectCount(), 2u);
    EXPECT_EQ(t.scene().Find("twin"), &first);
    EXPECT_EQ(t.scene().FindGameObjectsWithTag("Twin"), (std::vector<GameObject*>{&first, &second}));
    t.scene().DestroyImmediate(&first);
    EXPECT_EQ(t.scene().Find("twin"), &second);
    EXPECT_EQ(t.scene().AllObjects(), (std::vector<GameObject*>{&second}));
}

namespace {
/// Overrides Update in a protected section; a derived type adds nothing.
class HiddenTicker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};
// Has no Update of its own to be found, only the inherited one, which is also out of reach from
// outside the class.
class InheritsTicker : public HiddenTicker {};
}  // namespace

TEST_F(Lifecycle, FrameCallbacksReachOverridesHiddenOrInherited) {
    auto& direct = t.CreateObject("direct").AddComponent<InheritsTicker>();
    engine::ComponentRegistry::Instance().Register<InheritsTicker>("InheritsTickerForTest");
    // The registry returns the component by its base type; the cast holds because the name was
    // registered for this type just above. Here the scene receives no static type, unlike the
    // direct AddComponent, yet must still find the Update.
    auto& made = static_cast<InheritsTicker&>(t.CreateObject("made").AddComponent(
        engine::ComponentRegistry::Instance().Make("InheritsTickerForTest")));
    t.Frames(2);
    EXPECT_EQ(direct.ticks, 2);
    EXPECT_EQ(made.ticks, 2);
}

namespace {
struct Shape : engine::Component {};
struct Round : Shape {};
/// Asks its object for a Shape whenever it is disabled, and writes the answer down.
struct ShapeAsker : engine::Component {
    std::vector<const Shape*>* answers = nullptr;
    void OnDisable() override {
        if (answers) answers->push_back(gameObject().GetComponent<Shape>());
    }
};
}  // namespace

// GetComponent keeps its last answers; each of these changes of the component list must show
// in the next answer, as a fresh search would give it.
TEST_F(Lifecycle, ComponentLookupsFollowEveryChangeOfTheComponentList) {
    GameObject& go = t.CreateObject("shapes");
    EXPECT_EQ(go.GetComponent<Shape>(), nullptr);
    Round& round = go.AddComponent<Round>();
    EXPECT_EQ(go.GetComponent<Shape>(), &round);  // an added one replaces a kept "none"
    Shape& plain = go.AddComponent<Shape>();
    EXPECT_EQ(go.GetComponent<Shape>(), &round);  // still the first in the list
    t.scene().Destroy(&round);
    EXPECT_EQ(go.GetComponent<Shape>(), &plain);  // queued to go: skipped at once
    EXPECT_EQ(go.GetComponent<Round>(), nullptr);
    t.Frames(1);
    EXPECT_EQ(go.GetComponent<Shape>(), &plain);
    t.scene().DestroyImmediate(&plain);
    EXPECT_EQ(go.GetComponent<Shape>(), nullptr);

    // While an object is destroyed its components are queued one by one, each disabled as it
    // is: a handler sees the components after it as still there and those before it as gone.
    GameObject& trio = t.CreateObject("trio");
    std::vector<const Shape*> answers;
    trio.AddComponent<ShapeAsker>().answers = &answers;
    Shape& shape = trio.AddComponent<Shape>();
    trio.AddComponent<ShapeAsker>().answers = &answers;
    EXPECT_EQ(trio.GetComponent<Shape>(), &shape);
    t.scene().DestroyImmediate(&trio);
    EXPECT_EQ(answers, (std::vector<const Shape*>{&shape, nullptr}));
}
