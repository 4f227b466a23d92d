/*
 * Feeds pointer events and scripted clicks into the UI event system and checks who is notified, in
 * which order, and why a click is refused. Tests place widgets in canvas coordinates, turn those
 * into screen points with Screen() and send them through Inject, or call ClickAt and ClickPath
 * directly. Results are read from a shared log, from click counters and from the reason text of a
 * ClickResult.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

namespace {

/// Writes every notification it receives as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    std::vector<std::string>* log = nullptr;
    // The log pointer must be set before the first event arrives, because it is used unchecked;
    // Rec does that right after adding the component.
    void Note(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnSelect(PointerEventData*) override { Note("select"); }
    void OnDeselect(PointerEventData*) override { Note("deselect"); }
};

}  // namespace

class EventFlow : public UiFixture {
protected:
    // Puts the recorder on the image's own object and ties it to the fixture's log, so entries of
    // several objects end up in one order.
    Recorder& Rec(Image& img) {
        auto& r = img.gameObject().AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(EventFlow, PressAndReleaseDeliverDownUpClickEnterExitSelectInOrder) {
    Image& a = Img("A", {-200, 0}, {200, 200});
    Image& b = Img("B", {200, 0}, {200, 200});
    a.gameObject().AddComponent<Button>();  // a selectable selects itself when pressed
    Rec(a);
    Rec(b);
    Vector2 pa = Screen({-200, 0}), pb = Screen({200, 0});

    Inject(PointerEvent::Action::Move, pa);
    Inject(PointerEvent::Action::Down, pa);
    Inject(PointerEvent::Action::Up, pa);
    // Selection comes before the down notification, and the click follows the up.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:select", "A:down", "A:up", "A:click"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());

    // Pressed on A, released on B: no click anywhere; the hover moves.
    log.clear();
    Inject(PointerEvent::Action::Down, pa);
    Inject(PointerEvent::Action::Move, pb);
    Inject(PointerEvent::Action::Up, pb);
    // No second "A:select", since A is still selected from the first press. The up goes to A,
    // where the press began, although the pointer is over B by then.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:exit", "B:enter", "A:up"}));

    // Off the UI: the pointer is no longer over it, and a press there clears the selection.
    log.clear();
    // A screen point near the corner, outside both images. The hover is updated first, then the
    // press on nothing drops the selection.
    Inject(PointerEvent::Action::Down, {5, 5});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"B:exit", "A:deselect"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventFlow, ClicksBubbleToTheNearestHandlerAndFingersLeaveOnRelease) {
    Image& button = Img("Button", {0, 0}, {300, 300});
    Rec(button);
    // The label lies on top and takes the hit but has no handler, so the events climb to its
    // parent.
    Image& label = Img("Label", {0, 0}, {100, 100}, &button.transform());
    Vector2 p = Screen({0, 0});
    Inject(PointerEvent::Action::Down, p, 3);
    Inject(PointerEvent::Action::Up, p, 3);
    // The closing exit belongs to the finger: once lifted it hovers over nothing, unlike the mouse
    // in the test above, which stays over A after its release.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click",
                                             "Button:exit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    (void)label;

    // A panel that appears under a resting mouse counts as "pointer over UI" from the next frame.
    Inject(PointerEvent::Action::Move, Screen({0, 600}));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    Img("Popup", {0, 600}, {200, 200});
    // No pointer event is sent here; the frame itself has to look again at what lies under the
    // resting mouse.
    ctx.Step(1.0 / 60);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventFlow, CanvasGroupsDecideWhetherClicksAreSwallowedPassedOrRefused) {
    Button& button = Img("Button", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick += [&clicks] { ++clicks; };
    // A full-screen mask above the button, as the loading fade uses.
    RectTransform& maskRect = Rect("Mask", {}, {});
    // Anchors at opposite corners stretch the mask over its whole parent, so its own size can stay
    // empty.
    maskRect.SetAnchorMin({0, 0});
    maskRect.SetAnchorMax({1, 1});
    Image& mask = maskRect.gameObject().AddComponent<Image>();
    mask.SetColor(Color::clear());  // invisible, still in the way
    CanvasGroup& group = maskRect.gameObject().AddComponent<CanvasGroup>();
    Vector2 p = Screen({0, 0});

    ClickResult blocked = events->ClickAt(p);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(blocked.ok);
    // Naming the button by path does not get round the mask: the click is still tested against
    // what lies on top, and the reason names the blocker.
    ClickResult byPath = events->ClickPath("Canvas/Button");
    EXPECT_FALSE(byPath.ok);
    EXPECT_NE(byPath.reason.find("blocked by 'Canvas/Mask'"), std::string::npos) << byPath.reason;

    group.SetBlocksRaycasts(false);  // the mask lets the pointer through
    EXPECT_TRUE(events->ClickAt(p).ok);
    EXPECT_EQ(clicks, 1);

    // A non-interactable group over the button keeps taking the hit but the button ignores it.
    CanvasGroup& own = button.gameObject().AddComponent<CanvasGroup>();
    // Unlike SetBlocksRaycasts(false) on the mask, this keeps the button as the hit target, so the
    // click ends there instead of passing through.
    own.SetInteractable(false);
    events->ClickAt(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    ClickResult refused = events->ClickPath("Canvas/Button");
    EXPECT_NE(refused.reason.find("not interactable"), std::string::npos) << refused.reason;
}

TEST_F(EventFlow, ClickPathRefusesWithAReason) {
    RectTransform& panel = Rect("Panel", {}, {1080, 1920});
    Button& ok = Img("Ok", {0, 0}, {200, 100}, &panel).gameObject().AddComponent<Button>();
    int clicks = 0;
    ok.onClick += [&clicks] { ++clicks; };
    Img("Far", {5000, 0}, {100, 100}, &panel).gameObject().AddComponent<Button>();
    Img("Hidden", {0, 300}, {100, 100}, &panel).gameObject().SetActive(false);
    Rect("Bare", {0, -300}, {100, 100}, &panel);

    // The path may start below the canvas; the test above uses the full form "Canvas/Button".
    ClickResult done = events->ClickPath("Panel/Ok");
    EXPECT_TRUE(done.ok) << done.reason;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(done.clicked.Get(), &ok.gameObject());

    struct Case {
        const char* path;
        const char* reason;
    };
    // Each reason is matched as part of the text, so the wording around it may change. The widgets
    // set up above supply one cause each: inactive, out of view, or a bare rect with no image to
    // hit.
    const Case refusals[] = {
        {"Panel/Missing", "no UI element"},
        {"Nowhere/Ok", "no UI element"},
        {"Panel/Hidden", "is hidden ('Hidden' is inactive)"},
        {"Panel/Far", "off screen"},
        {"Panel/Bare", "takes no pointer hits"},
    };
    for (const auto& c : refusals) {
        ClickResult r = events->ClickPath(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.path << ": " << r.reason;
    }
    panel.gameObject().SetActive(false);
    // The reason names the inactive ancestor, not the button that was asked for.
    EXPECT_NE(events->ClickPath("Panel/Ok").reason.find("'Panel' is inactive"), std::string::npos);
    // Still the one click from the start: no refusal reached the button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFlow, DraggingAScrollViewCancelsTheClickOnTheButtonUnderTheFinger) {
    RectTransform& view = Rect("View", {}, {600, 600});
    view.gameObject().AddComponent<Image>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    // With no limits on the content's position, the offset checked below is purely the finger's
    // movement.
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    RectTransform& content = Rect("Content", {}, {1200, 600}, &view);
    scroll.SetContent(&content);
    Button& item = Img("Item", {0, 0}, {200, 200}, &content).gameObject().AddComponent<Button>();
    int clicks = 0;
    item.onClick += [&clicks] { ++clicks; };

    Vector2 p = Screen({0, 0});
    Inject(PointerEvent::Action::Down, p, 0);
    Inject(PointerEvent::Action::Move, p + Vector2{4, 0}, 0);  // under the threshold: still a press
    EXPECT_TRUE(content.anchoredPosition() == Vector2(0, 0));
    // The offset counts from the press point: -50 px gives -100 units. Counted from the small move
    // before, it would be -54 px and -108 units.
    Inject(PointerEvent::Action::Move, p + Vector2{-50, 0}, 0);
    Inject(PointerEvent::Action::Up, p + Vector2{-50, 0}, 0);
    // The content moved along with the finger, so the release is still over the item. It is the
    // drag that cancels the click, not leaving the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.anchoredPosition().x, -100, 1e-3);  // 50 px = 100 canvas units
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3);     // vertical scrolling is off
}

}  // namespace uitest
