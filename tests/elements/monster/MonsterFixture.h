#pragma once
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/stage/StageTestContext.h"
#include "elements/monster/Monster.h"
#include "elements/monster/MonsterColor.h"
#include "engine/render/RendererComponent.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"

inline constexpr float kKill = static_cast<float>(std::numeric_limits<std::int32_t>::max());

/// Level 1 loaded with the shipped monster templates, a snake of hit points 3, and the snake's
/// table attack A = 3 (the tint's unit).
class MonsterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s.tables["snake_skill_ap"] = TableText("ap_level,ap_value,ap_money", "int,int,int", ",1,3,600\r\n");
        s.Start();
        ObjectPool::Instance().Init();
        level = s.Load(1);
        ASSERT_NE(level, nullptr);
        snake = stage().GetSnake();
        snake->Create();
    }

    StageManager& stage() { return StageManager::GetInstance(); }

    /// Runs the snake until `chain` segments are in the chain, then holds it still.
    void GrowAndHold(int chain) {
        snake->StartMove();
        for (int i = 0; i < 600 && snake->ChainLength() < chain; ++i) s.ctx.Frames(1);
        ASSERT_GE(snake->ChainLength(), chain);
        snake->Stop();
        s.ctx.Frames(2);
    }
    SnakeBody& Body(int index) { return *dynamic_cast<SnakeBody*>(snake->GetSegment(index)); }

    static engine::Color SkinColor(Monster& m) {
        return m.GetMonsterColor()->GetComponent<engine::RendererComponent>()->material().GetColor(
            "_MainColor");
    }

    StageTestContext s;
    LevelBase* level = nullptr;
    Snake* snake = nullptr;
};

inline void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}
