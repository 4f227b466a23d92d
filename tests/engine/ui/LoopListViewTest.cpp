#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "support/Checked.h"

namespace uitest {

/// A strip as wide as the canvas (1080 units) showing three 360-unit items, twelve entries.
class LoopList : public UiFixture {
protected:
    void SetUp() override {
        view = &Rect("Strip", {}, {1080, 400});
        // The Image gives the strip something for raycasts to hit, so that injected drags can
        // reach the ScrollRect.
        view->gameObject().AddComponent<Image>();
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        // The content starts with no size; the list sets its length from the entries, 12 * 360
        // units here.
        content = &Rect("Content", {}, {0, 0}, view);
        scroll->SetContent(content);
        list = &view->gameObject().AddComponent<LoopListView>();
        // With no maker of its own, this template is built by the factory set below, which is
        // handed the path.
        list->itemTemplates.push_back({"LevelItem", "UI/LevelItem", 0.0f, {}});
        ui().SetTemplateFactory([this](const std::string& path, Transform* parent) -> GameObject* {
            // Runs just when a new object is built, so the length of this record tells how many
            // items were created rather than reused.
            requested.push_back(path);
            RectTransform& rt = Rect("LevelItem(Clone)", {}, {360, 300}, parent);
            rt.gameObject().AddComponent<Image>();
            return &rt.gameObject();
        });
        list->onSnapNearestChanged = [this](LoopListView&, LoopListViewItem& item) {
            nearest.push_back(item.ItemIndex);
        };
        list->InitListView(12, [this](LoopListView& l, int index) -> LoopListViewItem* {
            // Counts requests for entries, which also rise when an existing object is reused.
            ++provided;
            LoopListViewItem* item = l.NewListViewItem("LevelItem");
            if (!item->IsInitHandlerCalled) item->IsInitHandlerCalled = true;
            // Written on every request, so a recycled item that still carried its former entry's
            // number would show up in the tests.
            item->ItemId = index;
            return item;
        });
    }

    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (int i = 0; i < list->ShownItemCount(); ++i)
            out.push_back(list->GetShownItemByIndex(i)->ItemIndex);
        return out;
    }
    // Advances the whole context by n frames of 1/60 second; snapping needs these to run after a
    // release.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.Step(1.0 / 60);
    }

    // Set in SetUp and not owned here: the objects live in the fixture's scene.
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    LoopListView* list = nullptr;
    std::vector<std::string> requested;
    std::vector<int> nearest;
    int provided = 0;
};

TEST_F(LoopList, ShowsOnlyItemsInViewAndRecyclesThem) {
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3}));  // 3 in the margin past the right edge
    EXPECT_EQ(nearest, (std::vector<int>{1}));
    EXPECT_EQ(testsupport::First(requested, "requested items"), "UI/LevelItem");

    list->MovePanelToItemIndex(5, 0);
    EXPECT_NEAR(list->scrollOffset(), 5 * 360, 1e-3);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(testsupport::Last(nearest, "nearest items"), 6);
    EXPECT_LE(requested.size(), 5u);  // items scrolled away were reused
    EXPECT_EQ(list->GetShownItemByItemIndex(6)->ItemId, 6);

    // Each shown item sits where its entry is.
    LoopListViewItem* six = list->GetShownItemByItemIndex(6);
    EXPECT_NEAR(AsRect(six->transform())->ScreenCenter().x, 270, 1e-3);

    list->UpdateAllShownItemSnapData();
    EXPECT_NEAR(list->GetShownItemByItemIndex(6)->DistanceWithViewPortSnapCenter, 0, 1e-3);
    EXPECT_NEAR(list->GetShownItemByItemIndex(7)->DistanceWithViewPortSnapCenter, 360, 1e-3);
    EXPECT_NEAR(list->GetShownItemByItemIndex(4)->DistanceWithViewPortSnapCenter, -720, 1e-3);
}

TEST_F(LoopList, ReleasedDragSnapsToTheNearestItemAndReportsIt) {
    list->MovePanelToItemIndex(5, 0);  // item 6 at the centre
    int finished = -1;
    list->onSnapItemFinished = [&finished](LoopListView&, LoopListViewItem& item) {
        finished = item.ItemIndex;
    };
    Vector2 p = Screen({0, 0});
    Inject(PointerEvent::Action::Down, p, 0);
    Inject(PointerEvent::Action::Move, p + Vector2{-100, 0}, 0);  // 200 units: item 7 is now nearer
    Inject(PointerEvent::Action::Up, p + Vector2{-100, 0}, 0);
    EXPECT_NEAR(list->scrollOffset(), 1800 + 200, 1e-3);
    Frames(90);
    EXPECT_NEAR(list->scrollOffset(), 6 * 360 + 180 - 540 + 360, 1e-3);  // item 7 centred
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 7);
    EXPECT_EQ(testsupport::Last(nearest, "nearest items"), 7);
    EXPECT_EQ(finished, 7);

    // Dragged past the end: clamped, and the hidden end entry never becomes the nearest.
    Inject(PointerEvent::Action::Down, p, 0);
    Inject(PointerEvent::Action::Move, p + Vector2{-3000, 0}, 0);
    Inject(PointerEvent::Action::Up, p + Vector2{-3000, 0}, 0);
    Frames(90);
    EXPECT_NEAR(list->scrollOffset(), 12 * 360 - 1080, 1e-3);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 10);
}

TEST_F(LoopList, ChangingTheCountKeepsTheScrollPositionWithinRange) {
    list->MovePanelToItemIndex(5, 0);
    int before = provided;
    list->SetListItemCount(20);
    EXPECT_NEAR(list->scrollOffset(), 1800, 1e-3);
    EXPECT_GT(provided, before);  // shown entries are asked for again with the new data
    EXPECT_NEAR(content->sizeDelta().x, 20 * 360, 1e-3);

    list->SetListItemCount(5);  // shorter than the old position: the end comes into view
    // Five entries are 1800 units long, so the furthest offset is 720 and the old 1800 has to be
    // pulled back.
    EXPECT_NEAR(list->scrollOffset(), 5 * 360 - 1080, 1e-3);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{1, 2, 3, 4}));
    list->SetListItemCount(0);
    EXPECT_EQ(list->ShownItemCount(), 0);
    // With nothing shown there is no nearest item, which is reported as -1.
    EXPECT_EQ(list->CurSnapNearestItemIndex(), -1);
}

TEST_F(LoopList, MoveToIndexTakesAnOffsetAndScrollingCanBeSwitchedOff) {
    list->MovePanelToItemIndex(3, 360);
    // The second argument is the gap left before the entry: entry 3 starts 360 units into the
    // viewport, which puts it in the centre.
    EXPECT_NEAR(list->scrollOffset(), 3 * 360 - 360, 1e-3);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 3);
    list->MovePanelToItemIndex(-4, 0);
    // An index below zero ends at the start of the list.
    EXPECT_NEAR(list->scrollOffset(), 0, 1e-3);

    // The vertical axis is already off, so a drag now has no axis left to move along.
    scroll->horizontal = false;  // a running level freezes the strip
    Vector2 p = Screen({0, 0});
    Inject(PointerEvent::Action::Down, p, 0);
    Inject(PointerEvent::Action::Move, p + Vector2{-200, 0}, 0);
    Inject(PointerEvent::Action::Up, p + Vector2{-200, 0}, 0);
    Frames(5);
    EXPECT_NEAR(list->scrollOffset(), 0, 1e-3);
    list->MovePanelToItemIndex(7, 0);  // code can still move it
    EXPECT_NEAR(list->scrollOffset(), 7 * 360, 1e-3);
}

}  // namespace uitest

namespace uitest {

TEST_F(UiFixture, VerticalLoopListStacksItemsFromTheTop) {
    RectTransform& view = Rect("Column", {}, {400, 600});
    view.gameObject().AddComponent<Image>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.SetContent(&Rect("Content", {}, {}, &view));
    auto& list = view.gameObject().AddComponent<LoopListView>();
    list.arrangement = LoopListView::Arrangement::TopToBottom;
    // This template brings its own maker, so it needs neither a path nor the template factory.
    list.itemTemplates.push_back({"Row", "", 0.0f, [this](Transform* parent) {
                                      return &Rect("Row", {}, {400, 200}, parent).gameObject();
                                  }});
    list.InitListView(10, [](LoopListView& l, int) { return l.NewListViewItem("Row"); });
    list.MovePanelToItemIndex(4, 0);
    EXPECT_NEAR(list.scrollOffset(), 800, 1e-3);
    // The viewport shows 800 to 1400, and entry 5 has its centre at 1100, the middle of that.
    EXPECT_EQ(list.CurSnapNearestItemIndex(), 5);
    // Item 4's top edge is the viewport's top edge.
    EXPECT_NEAR(AsRect(list.GetShownItemByItemIndex(4)->transform())->ScreenRect().yMax(),
                view.ScreenRect().yMax(), 1e-3);
}

TEST_F(UiFixture, LoopListTemplatePaddingAddsToTheListsPaddingAfterEachItem) {
    RectTransform& view = Rect("Strip", {}, {1080, 400});
    view.gameObject().AddComponent<Image>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.SetContent(&Rect("Content", {}, {}, &view));
    auto& list = view.gameObject().AddComponent<LoopListView>();
    list.itemPadding = 20;
    // Both templates make 300-unit cards, so any difference in spacing comes from padding alone.
    auto make = [this](Transform* parent) { return &Rect("Card", {}, {300, 300}, parent).gameObject(); };
    list.itemTemplates.push_back({"Wide", "", 40.0f, make});
    list.itemTemplates.push_back({"Tight", "", 0.0f, make});
    // Even entries are wide, odd ones tight.
    list.InitListView(6, [](LoopListView& l, int i) { return l.NewListViewItem(i % 2 ? "Tight" : "Wide"); });
    list.MovePanelToItemIndex(5, 0);  // every entry has been made on the way
    // Back to the start, so that entry 1 is among the shown items when it is looked up below.
    list.MovePanelToItemIndex(0, 0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(list.ItemSize(i), 300, 1e-3);
    // The list's padding and the template's own add up: 360 units from one start to the next after
    // a wide card, 320 after a tight one.
    const float wide = 300 + 20 + 40, tight = 300 + 20;
    EXPECT_NEAR(list.ItemStart(1), wide, 1e-3);
    EXPECT_NEAR(list.ItemStart(2), wide + tight, 1e-3);
    EXPECT_NEAR(list.ItemStart(5), 2 * wide + 2 * tight + wide, 1e-3);
    // 3 * 360 + 2 * 320 + 300 = 2020; the last entry is tight and counts with its bare 300.
    EXPECT_NEAR(list.ContentLength(), 3 * wide + 2 * tight + 300, 1e-3) << "nothing after the last item";
    // The items stand where their entries start.
    LoopListViewItem* second = list.GetShownItemByItemIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(AsRect(second->transform())->ScreenRect().x - view.ScreenRect().x, wide * 0.5f, 1e-2)
        << "canvas units are half a screen pixel";
}

}  // namespace uitest
