#include <gtest/gtest.h>

#include <cmath>

#include "core/level/LevelBase.h"
#include "core/stage/SpawnPointSearch.h"
#include "core/stage/StageTestContext.h"
#include "core/tools/Tools.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"

namespace {

TEST(SpawnPointSearchTest, SpawnPointsAreGridPointsWithOnlyTheGroundAround) {
    StageTestContext s;
    s.Start();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    // Blocks every grid point but those with x >= 8.
    auto& blocker = s.ctx.CreateObject("blocker", {-3, 0, 0}).AddComponent<engine::BoxCollider>();
    blocker.SetSize({16, 2, 40});
    std::vector<engine::Vector3> found;
    for (int i = 0; i < 3; ++i) {
        s.ctx.context().routines().Start(
            nullptr, SpawnPointSearch::GetBronPoint([&](engine::Vector3 p) { found.push_back(p); }));
    }
    s.ctx.Frames(400);
    ASSERT_EQ(found.size(), 3u);
    for (const auto& p : found) {
        EXPECT_GE(p.x, 8) << p.x << "," << p.z;
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_LE(std::abs(p.z), 11 - 2.9f + 1);
    }
    EXPECT_EQ(Tools::GetState().sceneSize.x, level->levelSize.x);
    EXPECT_EQ(Tools::GetState().bronList.size(), Tools::BuildBronGrid(level->levelSize).size());
}

}  // namespace
