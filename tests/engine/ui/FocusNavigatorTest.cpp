// Keyboard/controller focus over a small screen: a menu of three buttons and a slider, and a
// pop-up with a backdrop that covers the menu. What the player sees is checked: where the focus
// lands, what a press reaches, and where the focus goes back to.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"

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

}  // namespace uitest
