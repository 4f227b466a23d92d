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
