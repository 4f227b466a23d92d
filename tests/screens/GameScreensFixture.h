#pragma once
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GameWiring.h"
#include "core/tools/Tools.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"
#include "profile/PlayerManager.h"
#include "screens/start/PlayerWarring.h"
#include "screens/start/StartGame.h"
#include "screens/start/TopItems.h"
#include "screens/widgets/CoinItem.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

inline constexpr float kW = 540, kH = 960;

/// Starts the real game in the current context (headless) as the program does, on the profile in
/// `dataDir` with `clock` as its local clock; run a few frames after it for the panels.
inline void BootGame(const std::filesystem::path& dataDir, std::shared_ptr<engine::ManualClock> clock,
                     AppPlatFrom platform = AppPlatFrom::m4399) {
    GameWiring wiring;
    wiring.platform = platform;
    wiring.width = static_cast<int>(kW);
    wiring.height = static_cast<int>(kH);
    wiring.dataDir = dataDir;
    wiring.clock = std::move(clock);
    const auto problem = WireGame(engine::Context::Current(), wiring);
    ASSERT_FALSE(problem) << *problem;
}

/// The real game in-process and headless on a fresh profile with a hand-set clock, its panels
/// loaded: the start screen (1) and the top bar (5) at hand.
class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        BootGame(data.path(), clock, platform);
        ctx.Frames(5);
        canvas = GameManager::Instance()->gameApplication()->AppUiCanvas;
        start = canvas->GetUiElement<StartGame>(1);
        top = canvas->GetUiElement<TopItems>(5);
        ASSERT_NE(start, nullptr);
        ASSERT_NE(top, nullptr);
    }

    engine::ui::RectTransform* Rect(NorkCore::UIPanelBase* panel, const char* path) {
        auto* t = panel->transform().Find(path);
        return t ? dynamic_cast<engine::ui::RectTransform*>(t) : nullptr;
    }

    /// Whole inside the screen (true), wholly outside it (false); fails the test when between.
    bool OnScreen(engine::ui::RectTransform* rect, const char* what) {
        engine::ui::UiSystem::Get().UpdateLayout();
        engine::ui::Rect r = rect->ScreenRect();
        const bool inside =
            r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= kW + 0.5f && r.y + r.height <= kH + 0.5f;
        const bool outside = r.xMax() <= 0 || r.x >= kW || r.y + r.height <= 0 || r.y >= kH;
        EXPECT_TRUE(inside || outside)
            << what << " is half on screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        return inside;
    }

    /// The channel the game is built for; set before `SetUp`.
    AppPlatFrom platform = AppPlatFrom::m4399;
    TestContext ctx;
    testsupport::TempDir data;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(*engine::TimeText::Parse("2026-03-10 12:00:00"));
    NorkCore::UICanvas* canvas = nullptr;
    StartGame* start = nullptr;
    TopItems* top = nullptr;
};
