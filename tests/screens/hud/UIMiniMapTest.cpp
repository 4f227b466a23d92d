// The HUD's corner map in the real game (headless, level 1 with its 22 x 22 arena): its marks
// follow the stage on the arena's square, and the steering stick can be taken over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/level/LevelBase.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "screens/GameScreensFixture.h"
#include "screens/hud/PlayGame.h"
#include "screens/hud/UIMiniMap.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Mark = UIMiniMap::Mark;

class MiniMap : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        PlayerManager::GetInstance().SetIsNewPlay(false);
        PlayManager::GetInstance().StartGame(1);
        ctx.Simulate(2.5);
        ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Playing);
        auto* hud = canvas->GetUiElement<PlayGame>(30);
        ASSERT_NE(hud, nullptr);
        engine::Transform* t = hud->transform().Find("MiniMap");
        ASSERT_NE(t, nullptr);
        map = t->gameObject().GetComponent<UIMiniMap>();
        ASSERT_NE(map, nullptr);
    }

    std::vector<Vector2> Marks(Mark mark) const {
        std::vector<Vector2> out;
        for (const auto& d : map->Dots())
            if (d.mark == mark) out.push_back(d.position);
        return out;
    }
    /// The images shown for one kind of mark.
    int Shown(const char* layer) const {
        int n = 0;
        for (auto* img : map->transform()
                             .Find(std::string("Arena/") + layer)
                             ->gameObject()
                             .GetComponentsInChildren<engine::ui::Image>())
            n += img->gameObject().activeInHierarchy();
        return n;
    }
    /// A small germ of level 1's first wave.
    static MonsterDataTmp Germ() {
        MonsterDataTmp entry;
        entry.modelTmp.index = 1;
        entry.modelTmp.enemtType = "germ";
        entry.modelTmp.enemySize = "small";
        entry.modelTmp.enemyBlood = 9;
        entry.modelTmp.enemyAttack = 1;
        entry.modelTmp.enemyWave = 1;
        return entry;
    }
    static bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.01f; }

    UIMiniMap* map = nullptr;
};

}  // namespace

TEST_F(MiniMap, MarksFollowTheStageOnTheArenasSquare) {
    StageManager& stage = StageManager::GetInstance();
    ASSERT_EQ(stage.GetLevel()->levelSize, Vector2(22, 22));
    const float scale = map->ArenaSide / 22;  // canvas units per world unit
    StageManager::GetInstance().DestoryAllMonster();
    Monster* germ = stage.SpawnMonster(Germ(), {5, 0, -7});
    ASSERT_NE(germ, nullptr);
    map->Refresh();

    const auto germs = Marks(Mark::Germ);
    ASSERT_EQ(germs.size(), 1u);
    EXPECT_TRUE(Near(germs[0], Vector2(5, -7) * scale)) << germs[0].x << "," << germs[0].y;
    EXPECT_EQ(Shown("Germs"), 1);
    SnakeHead* head = stage.GetSnake()->GetSnakeHead();
    const Vector3 p = head->transform().position(), ahead = p + head->transform().forward() * 2.2f;
    ASSERT_EQ(Marks(Mark::Head).size(), 1u);
    EXPECT_TRUE(Near(Marks(Mark::Head)[0], Vector2(p.x, p.z) * scale));
    EXPECT_TRUE(Near(Marks(Mark::Heading).at(0), map->ToMap(ahead))) << "ahead of the head, on the map";
    EXPECT_EQ(Marks(Mark::Star).size(), static_cast<std::size_t>(SpawnManager::Instance().StarCount()));
    EXPECT_TRUE(Marks(Mark::Gate).empty());
    // Past the fence, a point sits on the frame.
    EXPECT_TRUE(Near(map->ToMap({40, 0, -3}), Vector2(11, -3) * scale));

    stage.ShowLevelPassGo();
    stage.DestoryAllMonster();
    map->Refresh();
    ASSERT_EQ(Marks(Mark::Gate).size(), 1u);
    const Vector3 pass = stage.GetLevel()->passPoint;
    EXPECT_TRUE(Near(Marks(Mark::Gate)[0], Vector2(pass.x, pass.z) * scale));
    EXPECT_TRUE(Marks(Mark::Germ).empty()) << "a germ back in the pool leaves the map";
    EXPECT_EQ(Shown("Germs"), 0);
    EXPECT_EQ(Shown("Gate"), 1);

    // Leaving the level empties the map.
    PlayManager::GetInstance().LeaveGame();
    ctx.Frames(2);
    map->Refresh();
    EXPECT_TRUE(map->Dots().empty());
    EXPECT_EQ(Shown("Head"), 0);
}

TEST_F(MiniMap, MoreGermsThanItsMarksShowAsManyAsItHas) {
    StageManager& stage = StageManager::GetInstance();
    for (int i = 0; i < 30; ++i) ASSERT_NE(stage.SpawnMonster(Germ(), {-9.0f + 0.6f * i, 0, 8}), nullptr);
    map->Refresh();
    EXPECT_EQ(Marks(Mark::Germ).size(), 24u);
    EXPECT_EQ(Shown("Germs"), 24);
    EXPECT_EQ(Marks(Mark::Head).size(), 1u) << "the head is still drawn";
}

TEST_F(MiniMap, TheStickCanBeTakenOverTheMap) {
    engine::ui::UiSystem::Get().UpdateLayout();
    const engine::ui::Rect r = engine::ui::AsRect(map->transform())->ScreenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    ASSERT_TRUE(r.width > 100 && centre.x > kW / 2 && centre.y > kH / 2) << "a map in the upper right corner";
    EXPECT_TRUE(engine::ui::EventSystem::current()->RaycastAll(centre).empty())
        << "nothing on it takes the pointer";

    SnakeHead* head = StageManager::GetInstance().GetSnake()->GetSnakeHead();
    ASSERT_LT(head->transform().forward().x, 0.5f) << "level 1 starts heading up";
    // A finger goes down on the map and drags right (window pixels, y down).
    auto& input = engine::Input::Instance();
    const Vector2 down{centre.x, kH - centre.y};
    input.PointerDown(0, down);
    ctx.Frames(1);
    input.PointerMove(0, down + Vector2{80, 0});
    ctx.Simulate(1.0);
    EXPECT_GT(head->transform().forward().x, 0.9f) << "the snake turned right";
    input.PointerUp(0, down + Vector2{80, 0});
}
