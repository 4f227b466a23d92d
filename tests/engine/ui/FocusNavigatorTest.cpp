// Keyboard/controller focus over a small screen: a menu of three buttons and a slider, and a
// pop-up with a backdrop that covers the menu. What the player sees is checked: where the focus
// lands, what a press reaches, and where the focus goes back to.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uitest {

class FocusNavigatorTest : public UiFixture {
protected:
    FocusNavigatorTest() {
        menu = &Rect("Menu", {0, 0}, {1080, 1920}).gameObject();
        menu->AddComponent<FocusScope>();
        // Play is the largest, so it is the menu's main element.
        play = MakeButton("Play", {0, 0}, {600, 200}, &menu->transform());
        shop = MakeButton("Shop", {-300, -500}, {300, 120}, &menu->transform());
        settings = MakeButton("Settings", {300, -500}, {300, 120}, &menu->transform());
        Img("Track", {0, 400}, {600, 60}, &menu->transform());
        slider = &menu->transform().Find("Track")->gameObject().AddComponent<Slider>();
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);

        popup = &Rect("Popup", {0, 0}, {1080, 1920}).gameObject();
        popup->AddComponent<Image>();  // the backdrop: covers the menu
        popup->AddComponent<FocusScope>();
        closeBtn = MakeButton("CloseBtn", {300, 300}, {100, 100}, &popup->transform());
        buy = MakeButton("Buy", {0, 0}, {300, 120}, &popup->transform());
        popup->SetActive(false);
        for (auto* b : {play, shop, settings, closeBtn, buy}) {
            b->onClick.Add({[this, b] { clicked.push_back(b->gameObject().name()); }});
        }
        shop->onClick.Add({[this] { popup->SetActive(true); }});
        closeBtn->onClick.Add({[this] { popup->SetActive(false); }});
    }

    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size, Transform* parent) {
        Img(name, pos, size, parent);
        return &parent->Find(name)->gameObject().AddComponent<Button>();
    }
    std::string Focus() {
        GameObject* f = nav.focused();
        return f ? f->name() : "";
    }
    void Do(NavCommand c) {
        nav.Refresh();
        nav.Execute(c);
        nav.Refresh();
    }

    FocusNavigator& nav = FocusNavigator::Get();
    GameObject* menu = nullptr;
    GameObject* popup = nullptr;
    Button *play = nullptr, *shop = nullptr, *settings = nullptr, *closeBtn = nullptr, *buy = nullptr;
    Slider* slider = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigatorTest, OpensOnTheMainElementAndMovesByGeometryAndReadingOrder) {
    nav.Refresh();
    EXPECT_EQ(Focus(), "Play");
    struct Step {
        NavCommand command;
        const char* focus;
    };
    const Step steps[] = {
        {NavCommand::Down, "Shop"},  // straight below is nearer than to the side
        {NavCommand::Right, "Settings"}, {NavCommand::Right, "Settings"},  // nothing further right: stays
        {NavCommand::Up, "Play"},        {NavCommand::Up, "Track"},
        {NavCommand::Next, "Play"},  // reading order: Track, Play, Shop, Settings
        {NavCommand::Previous, "Track"}, {NavCommand::Previous, "Settings"},  // wraps round
    };
    for (const Step& s : steps) {
        Do(s.command);
        EXPECT_EQ(Focus(), s.focus);
    }
    EXPECT_TRUE(clicked.empty()) << "moving never presses";
}

TEST_F(FocusNavigatorTest, SliderTakesTheArrowsAlongItsAxis) {
    nav.Refresh();
    ASSERT_TRUE(nav.SetFocus(&slider->gameObject()));
    Do(NavCommand::Right);
    Do(NavCommand::Right);
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(Focus(), "Track");
    Do(NavCommand::Left);
    EXPECT_EQ(slider->value(), 1.0f);
    Do(NavCommand::Down);
    EXPECT_EQ(Focus(), "Play");
}

TEST_F(FocusNavigatorTest, PopupTakesTheFocusCoversTheMenuAndGivesTheFocusBack) {
    nav.Refresh();
    Do(NavCommand::Down);
    ASSERT_EQ(Focus(), "Shop");
    Do(NavCommand::Submit);  // opens the pop-up through the real click
    EXPECT_EQ(clicked, std::vector<std::string>{"Shop"});
    EXPECT_EQ(Focus(), "Buy") << "the pop-up's largest button, not its backdrop or close button";
    // The menu under the backdrop cannot be reached: moving stays in the pop-up.
    for (const auto& e : nav.elements()) EXPECT_NE(e.object->name(), "Play");
    Do(NavCommand::Down);
    EXPECT_EQ(Focus(), "Buy");
    Do(NavCommand::Submit);
    Do(NavCommand::Cancel);  // presses the element named Close
    EXPECT_EQ(clicked, (std::vector<std::string>{"Shop", "Buy", "CloseBtn"}));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Focus(), "Shop") << "back where it was before the pop-up opened";
    Do(NavCommand::Cancel);  // the menu has no back element
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(FocusNavigatorTest, ScopeOverridesNameTheMainAndBackElements) {
    auto& scope = *popup->GetComponent<FocusScope>();
    scope.mainButton = "CloseBtn";
    scope.backButton = ".";  // the backdrop itself closes the pop-up
    popup->AddComponent<Button>().onClick.Add({[this] { popup->SetActive(false); }});
    popup->SetActive(true);
    nav.Refresh();
    EXPECT_EQ(Focus(), "CloseBtn");
    Do(NavCommand::Cancel);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(clicked.empty()) << "the backdrop closed it, not the close button";
}

TEST_F(FocusNavigatorTest, NothingWhileInactiveOrForElementsThatCannotBeUsed) {
    bool steering = true;
    nav.SetActiveCondition([&steering] { return !steering; });
    nav.Refresh();
    EXPECT_EQ(nav.focused(), nullptr);
    EXPECT_FALSE(nav.Execute(NavCommand::Submit));
    steering = false;
    settings->SetInteractable(false);
    AsRect(shop->transform())->SetAnchoredPosition({-300, -2000});  // centre off screen
    nav.Refresh();
    EXPECT_EQ(Focus(), "Play");
    for (const auto& e : nav.elements()) {
        EXPECT_NE(e.object->name(), "Settings");
        EXPECT_NE(e.object->name(), "Shop");
    }
}

// The focus elements, the draw list and the layout are kept from frame to frame while nothing
// they depend on changes. After each change below, the answers read at once (what a frame would
// see) must equal those of a pass that rebuilds everything.

/// A click handler whose answer can change at any time, as a trigger's does when its action is set.
class SwitchableClick : public Component, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "SwitchableClick"; }
    void OnPointerClick(PointerEventData&) override {}
    bool HandlesClicks() const override { return handles; }
    bool handles = false;
};

struct CacheCase {
    const char* name;
    /// Whether the change alters what focus or a pointer finds (else it must alter nothing).
    bool matters;
    std::function<void(class FocusCacheTest&)> change;
    /// Run and answered before the change, when given.
    std::function<void(class FocusCacheTest&)> prepare = {};
};

void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusCacheTest : public FocusNavigatorTest, public ::testing::WithParamInterface<CacheCase> {
public:
    // For the cases' changes.
    using FocusNavigatorTest::menu, FocusNavigatorTest::popup, FocusNavigatorTest::play,
        FocusNavigatorTest::shop, FocusNavigatorTest::settings, FocusNavigatorTest::buy,
        FocusNavigatorTest::scene, FocusNavigatorTest::ui;

    FocusCacheTest() {
        // A row whose label's width places the button after it.
        row = &Rect("Row", {0, -800}, {1000, 100}).gameObject();
        auto& group = row->AddComponent<HorizontalLayoutGroup>();
        group.childControlWidth = true;
        group.childForceExpandWidth = false;
        label = &Rect("Label", {}, {10, 100}, &row->transform()).gameObject().AddComponent<Text>();
        label->SetText("Go");
        label->SetFontSize(60);
        label->SetRaycastTarget(false);
        rowButton = MakeButton("RowButton", {}, {200, 100}, &row->transform());
        // A picture that takes no hits, and an area that only clicks once its handler says so.
        picture = &Img("Picture", {-400, 700}, {100, 100});
        picture->SetRaycastTarget(false);
        trigger = &Img("Trigger", {400, 700}, {150, 150}).gameObject().AddComponent<SwitchableClick>();
    }

    /// Everything a frame's focus and pointer answers are made of, as text.
    std::string Answers() {
        nav.Refresh();
        std::ostringstream out;
        out << "focus " << Focus() << "\n";
        for (const auto& e : nav.elements()) {
            const engine::ui::Rect& r = e.screenRect;
            out << e.object->name() << " " << static_cast<int>(e.kind) << " " << r.x << "," << r.y << " "
                << r.width << "x" << r.height << " scope " << (e.scope ? e.scope->name() : "-") << " "
                << e.backdrop << " " << e.depth << "\n";
        }
        // Where the layout put every object's plain transform.
        std::vector<Transform*> stack{&canvas->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            const Vector3 p = t->position();
            out << t->gameObject().name() << " at " << p.x << "," << p.y << "\n";
            for (Transform* c : t->children()) stack.push_back(c);
        }
        const Vector2 screen = ui().screenSize();
        for (int iy = 0; iy < 24; ++iy) {
            for (int ix = 0; ix < 12; ++ix) {
                const Vector2 p{screen.x * (static_cast<float>(ix) + 0.5f) / 12.0f,
                                screen.y * (static_cast<float>(iy) + 0.5f) / 24.0f};
                auto hits = ui().Raycast(p);
                out << (hits.empty() ? "." : hits.front().gameObject->name()) << (ix == 11 ? "\n" : " ");
            }
        }
        return out.str();
    }

    GameObject* row = nullptr;
    Text* label = nullptr;
    Button* rowButton = nullptr;
    Image* picture = nullptr;
    SwitchableClick* trigger = nullptr;
};

TEST_P(FocusCacheTest, AnswersAfterAChangeEqualAFreshPass) {
    if (GetParam().prepare) GetParam().prepare(*this);
    const std::string before = Answers();
    EXPECT_EQ(Answers(), before) << "a frame without changes answers the same";
    GetParam().change(*this);
    const std::string kept = Answers();
    ui().MarkDirty();  // everything is built again
    const std::string fresh = Answers();
    EXPECT_EQ(kept, fresh);
    if (GetParam().matters) {
        EXPECT_NE(fresh, before) << "the case changes nothing it is meant to";
    } else {
        EXPECT_EQ(fresh, before);
    }
}

RectTransform& RectOf(Component& c) {
    return *AsRect(c.transform());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FocusCacheTest,
    ::testing::Values(
        CacheCase{"PopupOpened", true, [](FocusCacheTest& t) { t.popup->SetActive(true); }},
        CacheCase{"PopupHidden", true, [](FocusCacheTest& t) { t.popup->SetActive(false); },
                  [](FocusCacheTest& t) { t.popup->SetActive(true); }},
        CacheCase{"PanelFadedOut", true,
                  [](FocusCacheTest& t) { t.menu->AddComponent<CanvasGroup>().SetAlpha(0.0f); }},
        CacheCase{"PanelLetsHitsThrough", true,
                  [](FocusCacheTest& t) { t.menu->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                  [](FocusCacheTest& t) { t.menu->AddComponent<CanvasGroup>(); }},
        CacheCase{"ButtonDisabled", true, [](FocusCacheTest& t) { t.settings->SetInteractable(false); }},
        CacheCase{"ButtonComponentOff", true, [](FocusCacheTest& t) { t.settings->SetEnabled(false); }},
        CacheCase{"ButtonRemoved", true,
                  [](FocusCacheTest& t) { t.scene().Destroy(&t.settings->gameObject()); }},
        CacheCase{"GraphicStopsTakingHits", true,
                  [](FocusCacheTest& t) { t.shop->GetComponent<Image>()->SetRaycastTarget(false); }},
        CacheCase{"RectMoved", true,
                  [](FocusCacheTest& t) {
                      RectOf(*t.shop).SetAnchoredPosition({-300, 500});
                  }},
        CacheCase{"RectResized", true,
                  [](FocusCacheTest& t) {
                      RectOf(*t.play).SetSizeDelta({900, 400});
                  }},
        CacheCase{"RectScaledByItsTransform", true,
                  [](FocusCacheTest& t) {
                      t.play->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
                  }},
        CacheCase{"ParentMoved", true,
                  [](FocusCacheTest& t) {
                      RectOf(t.menu->transform()).SetAnchoredPosition({200, 0});
                  }},
        CacheCase{"ButtonReparented", true,
                  [](FocusCacheTest& t) { t.settings->transform().SetParent(&t.row->transform(), false); }},
        // A picture that takes hits over Play is moved under it.
        CacheCase{"SiblingOrderChanged", true,
                  [](FocusCacheTest& t) { t.picture->transform().SetAsFirstSibling(); },
                  [](FocusCacheTest& t) {
                      t.picture->SetRaycastTarget(true);
                      RectOf(*t.picture).SetAnchoredPosition({0, 0});
                  }},
        CacheCase{"WindowResized", true,
                  [](FocusCacheTest& t) {
                      t.ui().SetScreenSize({720, 960});
                  }},
        CacheCase{"TextChangedMovesTheRow", true,
                  [](FocusCacheTest& t) { t.label->SetText("A much longer label"); }},
        CacheCase{"ClickHandlerStartsAnswering", true, [](FocusCacheTest& t) { t.trigger->handles = true; }},
        CacheCase{"RowChildMovedIsPlacedBackByTheGroup", false,
                  [](FocusCacheTest& t) {
                      RectOf(*t.rowButton).SetAnchoredPosition({300, 300});
                  }},
        CacheCase{"MovedWhileHiddenThenShown", true,
                  [](FocusCacheTest& t) {
                      RectOf(*t.buy).SetAnchoredPosition({0, -300});
                      t.Answers();
                      t.popup->SetActive(true);
                  }},
        CacheCase{"PictureWithoutHitsMoved", true,
                  [](FocusCacheTest& t) {
                      RectOf(*t.picture).SetAnchoredPosition({0, 0});
                  }},
        CacheCase{"SameValuesSetAgain", false,
                  [](FocusCacheTest& t) {
                      RectOf(*t.play).SetAnchoredPosition(RectOf(*t.play).anchoredPosition());
                      t.play->transform().SetLocalScale(t.play->transform().localScale());
                      t.label->SetText("Go");
                  }}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

}  // namespace uitest
