// The first-play pages and the language switch inside the real game.
#include <set>

#include "engine/localization/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/tutorial/NewPlay.h"
#include "screens/tutorial/NewPlayer.h"
#include "screens/widgets/YoyoMove.h"

namespace {
using TutorialAndSettings = GameScreens;

// Looks at the whole chain of parents, so a page that is switched on inside a hidden group counts
// as hidden. A path that is not found gives false too.
bool Active(NorkCore::UIPanelBase* panel, const char* path) {
    auto* t = panel->transform().Find(path);
    return t && t->gameObject().activeInHierarchy();
}
}  // namespace

TEST_F(TutorialAndSettings, PagesComeInTheCurrentLanguageOnePageAtATime) {
    NewPlayer* tutorial = NewPlayer::Instanec();
    ASSERT_NE(tutorial, nullptr);
    // Chosen before the level starts, because a page takes the language that is current when it is
    // shown.
    engine::Localization::Instance().SetCurrentLanguage("English");
    PlayManager::GetInstance().StartGame(1);
    ctx.Simulate(2.5);
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Paused);
    // Gives the number of the visible page, 0 for none and -1 for several. With pages 1 and 2 both
    // visible, shown goes from 1 to -1, and a third page leaves it at -1.
    auto shownPage = [&](const char* group) {
        int shown = 0;
        for (int page = 1; page <= 3; ++page)
            if (Active(tutorial, (std::string("Play/") + group + "/" + std::to_string(page)).c_str()))
                shown = shown ? -1 : page;
        return shown;  // -1: more than one
    };
    EXPECT_EQ(shownPage("EN"), 1);
    EXPECT_FALSE(Active(tutorial, "Play/CH"));
    // Each Show() moves one page on: the first page came with the level, two calls lead to page 3,
    // and a further call closes the pages.
    tutorial->Play()->Show();
    EXPECT_EQ(shownPage("EN"), 2);
    // A language switch between pages takes effect on the next page.
    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    tutorial->Play()->Show();
    EXPECT_EQ(shownPage("CH"), 3);
    EXPECT_FALSE(Active(tutorial, "Play/EN"));
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Paused);
    tutorial->Play()->Show();
    EXPECT_FALSE(Active(tutorial, "Play"));
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Playing);
    // Leaving the Paused state must also set the clock running again, or the level would stand
    // still behind the closed pages.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PlayerManager::GetInstance().GetIsNewPlay());
}

// The first page shows the drag, in either language: a hand on the stick's knob swings it out
// and back while the level waits paused; the next page leaves the hand at rest.
TEST_F(TutorialAndSettings, TheFirstPageShowsTheDragWithAMovingHand) {
    NewPlayer* tutorial = NewPlayer::Instanec();
    ASSERT_NE(tutorial, nullptr);
    for (const char* group : {"CH", "EN"}) {
        const std::string page = std::string("Play/") + group + "/1/Drag/Thumb";
        ASSERT_NE(tutorial->transform().Find(page + "/Hand"), nullptr) << page;
        auto* hand =
            tutorial->transform().Find(page + "/Hand")->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->sprite(), "UI/Sprites/hand");
    }
    engine::Localization::Instance().SetCurrentLanguage("English");
    PlayManager::GetInstance().StartGame(1);
    ctx.Simulate(2.5);
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Paused);
    auto& thumb = tutorial->transform().Find("Play/EN/1/Drag/Thumb")->gameObject();
    auto* move = thumb.GetComponent<YoyoMove>();
    ASSERT_NE(move, nullptr);
    auto* rect = engine::ui::AsRect(thumb.transform());
    std::set<float> xs;
    for (int i = 0; i < 24; ++i) {  // longer than a swing out and back
        xs.insert(rect->anchoredPosition().x);
        ctx.Simulate(0.1);
    }
    EXPECT_GT(xs.size(), 6u) << "the knob moves while the level is paused";
    EXPECT_GE(*xs.rbegin() - *xs.begin(), move->offset.x * 0.9f);
    tutorial->Play()->Show();
    EXPECT_EQ(move->tween(), nullptr);
    EXPECT_EQ(rect->anchoredPosition().x, 0) << "at rest in the middle of the ring";
}

TEST_F(TutorialAndSettings, StaticLabelsFollowTheLanguageAtOnce) {
    auto* label = start->transform().Find("Play/Text")->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    // The game loads the string table at startup; this in-process run loads it here.
    std::string error;
    // The table has to be loaded before the language is set, since setting it is what makes the
    // label look up its text.
    ASSERT_TRUE(engine::Localization::Instance().LoadFile(
        std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets/Localization/Strings.json", &error))
        << error;
    // Set explicitly, because the language belongs to a shared instance and another test may have
    // left it on Chinese.
    engine::Localization::Instance().SetCurrentLanguage("English");
    EXPECT_EQ(label->text(), "Play");
    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    EXPECT_EQ(label->text(), "开始游戏");
}
