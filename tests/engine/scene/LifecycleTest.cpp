#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Recorder.h"
#include "engine/scene/Ref.h"
#include "support/TestContext.h"

using engine::GameObject;
using engine::Ref;
using scene_test::Recorder;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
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
    EXPECT_EQ(journal,
              (Journal{"a Start", "a Update", "a LateUpdate", "a FixedUpdate", "a Update", "a LateUpdate"}));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Recorder& spawner = Make("spawner");
    Recorder* child = nullptr;
    spawner.onUpdate = [&] {
        if (!child) child = &t.CreateObject("late").AddComponent<Recorder>(&journal, true);
    };
    t.Frames(1);
    ASSERT_NE(child, nullptr);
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
    EXPECT_EQ(journal.back(), "sleeper Start");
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
    EXPECT_EQ(journal.back(), "a OnDestroy");
}
