#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "support/TestContext.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

/// A root, a child and a grandchild with local values of their own.
struct Chain {
    Transform* root;
    Transform* child;
    Transform* leaf;
    Chain(TestContext& t, const std::string& prefix) {
        root = &t.CreateObject(prefix + "root", {1, 2, 3}).transform();
        child = &t.CreateObject(prefix + "child", {0, 0, 2}, root).transform();
        leaf = &t.CreateObject(prefix + "leaf", {1, 0, 0}, child).transform();
        root->SetLocalRotation(Quaternion::Euler({0, 30, 0}));
        child->SetLocalRotation(Quaternion::Euler({10, 0, 0}));
        child->SetLocalScale({2, 2, 2});
    }
};

void ExpectSameWorld(const Transform& a, const Transform& b, const std::string& what) {
    EXPECT_EQ((a.position() - b.position()).magnitude(), 0.0f) << what;
    EXPECT_EQ(Quaternion::Angle(a.rotation(), b.rotation()), 0.0f) << what;
}

}  // namespace

// World position and rotation are kept between reads; every change above a transform must reach
// it. Each case changes a chain whose world values were read before, and compares it with a
// chain given the same change before anything was read.
TEST(TransformWorldValues, FollowEveryChangeOfAnAncestor) {
    const std::pair<const char*, std::function<void(Chain&)>> cases[] = {
        {"root moved",
         [](Chain& c) {
             c.root->SetPosition({-4, 0, 1});
         }},
        {"root turned",
         [](Chain& c) {
             c.root->Rotate({0, 45, 0});
         }},
        {"child scaled",
         [](Chain& c) {
             c.child->SetLocalScale({1, 3, 1});
         }},
        {"child reparented", [](Chain& c) { c.child->SetParent(nullptr, false); }},
        {"leaf moved to the root", [](Chain& c) { c.leaf->SetParent(c.root, false); }},
    };
    for (const auto& [what, change] : cases) {
        TestContext t;
        Chain read(t, "read");
        ExpectSameWorld(*read.leaf, *read.leaf, what);  // fills the kept values
        (void)read.child->position();
        change(read);
        Chain fresh(t, "fresh");
        change(fresh);
        ExpectSameWorld(*read.leaf, *fresh.leaf, what);
        ExpectSameWorld(*read.child, *fresh.child, what);
    }
}

namespace {

/// Counts the notices of the transform it watches.
struct CountingWatcher : engine::TransformWatcher {
    int touches = 0;
    void TransformTouched() override { ++touches; }
};

}  // namespace

// A watcher hears of every change that reaches its transform, once per change, and of nothing
// once it stops watching or the transform is gone.
TEST(TransformWatchers, HearOfEveryChangeThatReachesTheirTransform) {
    const std::pair<const char*, std::function<void(Chain&)>> cases[] = {
        {"leaf moved",
         [](Chain& c) {
             c.leaf->SetLocalPosition({0, 1, 0});
         }},
        {"root turned",
         [](Chain& c) {
             c.root->Rotate({0, 45, 0});
         }},
        {"child scaled",
         [](Chain& c) {
             c.child->SetLocalScale({1, 3, 1});
         }},
        {"child reparented", [](Chain& c) { c.child->SetParent(nullptr, true); }},
        {"leaf posed at once",
         [](Chain& c) {
             c.leaf->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler({0, 90, 0}));
         }},
        {"leaf's layer changed", [](Chain& c) { c.leaf->gameObject().SetLayer(5); }},
    };
    for (const auto& [what, change] : cases) {
        TestContext t;
        Chain chain(t, "w");
        CountingWatcher w;
        chain.leaf->AddWatcher(w);
        change(chain);
        EXPECT_EQ(w.touches, 1) << what;
        chain.leaf->RemoveWatcher(w);
        EXPECT_EQ(w.watched(), nullptr) << what;
        change(chain);
        EXPECT_EQ(w.touches, 1) << what;
    }

    TestContext t;
    Chain chain(t, "gone");
    CountingWatcher a, b;
    chain.leaf->AddWatcher(a);
    chain.leaf->AddWatcher(b);
    chain.leaf->gameObject().SetLayer(0);  // the layer it has: no news
    EXPECT_EQ(a.touches + b.touches, 0);
    t.scene().DestroyImmediate(&chain.root->gameObject());
    EXPECT_EQ(a.watched(), nullptr);
    EXPECT_EQ(b.watched(), nullptr);
}

// The combined setter leaves a transform exactly where setting the position and then the
// rotation would, under a turned and scaled parent, with one change instead of two.
TEST(TransformWorldValues, PositionAndRotationAtOnceMatchTheTwoSetters) {
    TestContext t;
    Chain one(t, "one");
    Chain two(t, "two");
    const Vector3 p{4, -1, 2.5f};
    const Quaternion q = Quaternion::Euler({20, 70, -5});
    const unsigned before = one.leaf->changeCount();
    one.leaf->SetPositionAndRotation(p, q);
    two.leaf->SetPosition(p);
    two.leaf->SetRotation(q);
    EXPECT_EQ(one.leaf->changeCount(), before + 1);
    // Exactly: physics and the dumps read these values.
    const Vector3 a = one.leaf->localPosition(), b = two.leaf->localPosition();
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
    const Quaternion r = one.leaf->localRotation(), s = two.leaf->localRotation();
    EXPECT_TRUE(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w);
    ExpectSameWorld(*one.leaf, *two.leaf, "posed at once");
}
