#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GameWiring.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/scene/Scene.h"
#include "profile/PlayerManager.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

// The stage part makes the managers from the given tables, handed to each other as in the game,
// and nothing of the application: no camera, canvas or panels.
TEST(GameWiring, TheStagePartWiresTheManagersOnTheGivenTablesWithoutTheApplication) {
    TestContext ctx;
    testsupport::TempDir data;
    GameWiring wiring = GameWiring::Of(GameWiring::Parts::Stage);
    wiring.dataDir = data.path();
    wiring.tableText = [dir = TestContext::AssetsDir()](const std::string& path,
                                                        std::string& why) -> std::optional<std::string> {
        auto text = Tables::ModelManager::ReadAssetText(dir, path, &why);
        if (text && path == "DataTables/Level") {
            // The header's three lines and two levels: the profile's bounds follow the data.
            std::size_t end = 0;
            for (int line = 0; line < 5; ++line) end = text->find('\n', end) + 1;
            text->resize(end);
        }
        return text;
    };
    const auto problem = WireGame(ctx.context(), wiring);
    ASSERT_FALSE(problem) << *problem;

    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameApplication(), nullptr);
    EXPECT_EQ(ctx.scene().Find("Canvas"), nullptr);
    EXPECT_EQ(ctx.scene().Find("Camera(Clone)"), nullptr);
    EXPECT_EQ(PlayerManager::GetInstance().GetLimits().maxLevel, 2);
    EXPECT_NE(StageManager::GetInstance().GetSnake(), nullptr);
    EXPECT_EQ(MonsterSkillManager::GetInstance().snake.Get(), StageManager::GetInstance().GetSnake());
    EXPECT_TRUE(PlayManager::GetInstance().hooks.showMask) << "the play flow's fades are wired";
}
