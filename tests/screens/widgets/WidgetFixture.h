#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "core/startup/GameWiring.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UIPanelBase.h"
#include "support/TestContext.h"

/// A headless run with the game's component types, a root canvas and an event system, where
/// panel templates are made and initialised as the UI canvas would.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
        canvas = ctx.Spawn("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(ctx.Spawn("EventSystem"), nullptr);
    }

    /// Makes the panel template at `path` under the canvas and runs its set-up hook.
    template <typename T>
    T* AddPanel(std::string_view path) {
        engine::GameObject* go = ctx.Spawn(path, &canvas->transform());
        T* panel = go ? go->GetComponent<T>() : nullptr;
        if (panel) panel->Init(nullptr);
        return panel;
    }

    TestContext ctx;
    engine::GameObject* canvas = nullptr;
};
