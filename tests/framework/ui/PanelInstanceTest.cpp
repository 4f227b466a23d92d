#include <gtest/gtest.h>

#include "framework/ui/PanelInstance.h"
#include "support/TestContext.h"

using NorkCore::PanelInstance;

namespace {

struct Shop : engine::Component {};
struct Toast : engine::Component {};

}  // namespace

// The run's one panel of a type: set by the panel, replaced by a later one, released only by the
// one registered, null once destroyed and in the next run.
TEST(PanelInstance, OnePanelPerTypeAndRunUntilItGoes) {
    {
        TestContext tc;
        EXPECT_EQ(PanelInstance<Shop>::Get(), nullptr) << "nothing before a panel is made";
        auto& first = tc.CreateObject("Shop").AddComponent<Shop>();
        auto& second = tc.CreateObject("Shop2").AddComponent<Shop>();
        PanelInstance<Shop>::Set(&first);
        EXPECT_EQ(PanelInstance<Shop>::Get(), &first);
        EXPECT_EQ(PanelInstance<Toast>::Get(), nullptr) << "each type has its own";

        PanelInstance<Shop>::Set(&second);
        PanelInstance<Shop>::Release(&first);
        EXPECT_EQ(PanelInstance<Shop>::Get(), &second) << "an earlier panel's release keeps the later one";
        PanelInstance<Shop>::Release(&second);
        EXPECT_EQ(PanelInstance<Shop>::Get(), nullptr);

        PanelInstance<Shop>::Set(&first);
        tc.scene().DestroyImmediate(&first.gameObject());
        EXPECT_EQ(PanelInstance<Shop>::Get(), nullptr) << "a destroyed panel reads null without a release";
        PanelInstance<Shop>::Set(&second);
    }
    TestContext next;
    EXPECT_EQ(PanelInstance<Shop>::Get(), nullptr) << "a new run starts without the last run's panel";
}
