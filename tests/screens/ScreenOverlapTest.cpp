// What the player must see stays in view: the overlays and panels of the shipped templates, laid
// out on the 540 x 960 screen, leave the snake's head, the level tile, the energy badge and the
// currency icons uncovered.
#include <string>

#include "core/stage/StageManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/hud/RewardProgress.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"

namespace {

using UiRect = engine::ui::Rect;

/// Whether two screen rects share any area.
bool Overlap(const UiRect& a, const UiRect& b) {
    return !a.Intersect(b).empty();
}

std::string Describe(const UiRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class ScreenOverlap : public GameScreens {
protected:
    UiRect ScreenRectOf(NorkCore::UIPanelBase* panel, const std::string& path) {
        engine::ui::UiSystem::Get().UpdateLayout();
        auto* r = GameScreens::Rect(panel, path.c_str());
        EXPECT_NE(r, nullptr) << path;
        return r ? r->ScreenRect() : UiRect{};
    }
};

}  // namespace

// The level stands paused under the first-play pages with the head in the screen's middle, where
// the camera keeps it: no page's bubble or step count may lie on it.
TEST_F(ScreenOverlap, TheFirstPlayPagesLeaveTheHeadInView) {
    auto* newPlayer = canvas->GetUiElement<NorkCore::UIPanelBase>(8);
    ASSERT_NE(newPlayer, nullptr);
    SnakeHead* head = StageManager::GetInstance().GetSnake()->GetSnakeHead();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The head as the camera frames it at a level's start: the camera sits at the head plus its
    // offset, so the head is where the origin is seen from a camera placed over the origin.
    const engine::Vector3 centre = head->transform().position();
    const engine::Vector3 c = camera->WorldToScreenPoint(centre);
    const float radius = std::abs(camera->WorldToScreenPoint(centre + engine::Vector3{0.5f, 0, 0}).x - c.x);
    ASSERT_GT(radius, 5.0f);
    const UiRect headRect{c.x - radius * 1.2f, c.y - radius * 1.2f, radius * 2.4f, radius * 2.4f};
    for (const char* language : {"CH", "EN"})
        for (const char* page : {"1", "2", "3"})
            for (const char* part : {"Bubble", "Step"}) {
                const std::string path = std::string("Play/") + language + "/" + page + "/" + part;
                const UiRect r = ScreenRectOf(newPlayer, path);
                EXPECT_FALSE(Overlap(r, headRect))
                    << path << " " << Describe(r) << " covers the head " << Describe(headRect);
            }
}

// The attack hint comes up over the start screen: its bubble and OK button leave the level tile
// (the strip's entry in the middle) and the Play button in view.
TEST_F(ScreenOverlap, TheAttackHintLeavesTheLevelTileAndPlayInView) {
    auto* newPlayer = canvas->GetUiElement<NorkCore::UIPanelBase>(8);
    auto* strip = canvas->GetUiElement<NorkCore::UIPanelBase>(3);
    ASSERT_NE(newPlayer, nullptr);
    ASSERT_NE(strip, nullptr);
    engine::ui::UiSystem::Get().UpdateLayout();
    UiRect tile;
    for (auto* item : strip->gameObject().GetComponentsInChildren<engine::ui::LoopListViewItem>(false)) {
        const UiRect r = static_cast<engine::ui::RectTransform&>(item->transform()).ScreenRect();
        if (r.Contains({kW / 2, r.center().y})) tile = r;
    }
    ASSERT_FALSE(tile.empty()) << "no level tile in the middle";
    const UiRect play = ScreenRectOf(start, "Play");
    for (const char* part : {"Attack/Hint/Bubble", "Attack/Hint/Button"}) {
        const UiRect r = ScreenRectOf(newPlayer, part);
        EXPECT_FALSE(Overlap(r, tile))
            << part << " " << Describe(r) << " covers the level tile " << Describe(tile);
        EXPECT_FALSE(Overlap(r, play)) << part << " " << Describe(r) << " covers Play " << Describe(play);
    }
}

// In the death form of the level end the coin bar comes down to its place there: it covers none
// of the level-complete panel's pieces, the "+5" energy badge above all.
TEST_F(ScreenOverlap, TheDeathFormsCoinBarCoversNothingOfTheLevelEnd) {
    auto* complete = canvas->GetUiElement<NorkCore::UIPanelBase>(17);
    auto* bar = canvas->GetUiElement<RewardProgress>(13);
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(bar, nullptr);
    bar->rectTransform()->SetAnchoredPosition({0, RewardProgress::kCompleteY});
    const UiRect barRect = ScreenRectOf(bar, "Background");
    for (const char* part : {"Text", "AddVigor", "GrandSlider", "GrandSlider/Label", "NormalCollect"}) {
        const UiRect r = ScreenRectOf(complete, part);
        EXPECT_FALSE(Overlap(r, barRect))
            << part << " " << Describe(r) << " under the coin bar " << Describe(barRect);
    }
}

// At the largest text size, the longest counts each counter can show stay clear of its icon (the
// coin icon even at the 1.2 of its pulse) and of its "Add" button.
TEST_F(ScreenOverlap, TopBarCountsAtTheLargestTextSizeKeepClearOfTheirIcons) {
    engine::ui::UiSystem::Get().SetTextScale(1.5f);
    struct Case {
        const char* item;
        const char* count;
    } cases[] = {
        {"CoinItem", "17.0K"}, {"CoinItem", "999.9K"},   {"CoinItem", "99.9M"},
        {"VigorItem", "120"},  {"DiamondItem", "17000"}, {"DiamondItem", "99999"},
    };
    for (const Case& c : cases) {
        const std::string item = c.item;
        auto* text = top->transform().Find(item + "/Text")->gameObject().GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr) << item;
        text->SetText(c.count);
        const UiRect rect = ScreenRectOf(top, item + "/Text");
        const float pxPerUnit =
            rect.width / static_cast<engine::ui::RectTransform&>(text->transform()).rect().width;
        const float half = text->DrawnSize().x * pxPerUnit / 2;
        const float left = rect.center().x - half, right = rect.center().x + half;
        UiRect icon = ScreenRectOf(top, item + "/Image");
        const float grow = item == "CoinItem" ? 1.2f : 1.0f;
        const float iconRight = icon.center().x + icon.width * grow / 2;
        const UiRect add = ScreenRectOf(top, item + "/Add");
        EXPECT_GT(left, iconRight + 2) << c.item << " \"" << c.count << "\" runs over its icon";
        EXPECT_LT(right, add.x - 2) << c.item << " \"" << c.count << "\" runs under its Add button";
    }
    engine::ui::UiSystem::Get().SetTextScale(1.0f);
}
