#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class FocusScope;
class IPointerClickHandler;
struct UiFrame;

/// What a key or controller button asks of the focus.
enum class NavCommand { Up, Down, Left, Right, Next, Previous, Submit, Cancel };

/// Keyboard and controller focus over whatever UI is open. Every frame it finds the elements a
/// pointer could use right now: clickable objects (buttons, toggles, click triggers), sliders
/// and recycling lists that are active, interactable, on screen and not covered at their centre.
/// They are grouped by their nearest FocusScope. A scope that appears takes the focus on its main
/// element, remembering where the focus was; when it goes, the focus returns there. Arrows move
/// to the nearest element in that direction, Tab and Shift+Tab step in reading order, Submit
/// presses the element through the real pointer path (so a press does exactly what a tap does),
/// and Cancel presses the top scope's back element. Nothing is known of particular panels.
/// A context service; driven by the game's key binding (MenuInput) or by tests through Execute.
class FocusNavigator {
public:
    /// How an element takes commands.
    enum class Kind {
        Click,   ///< Submit clicks it
        Slider,  ///< Left/Right (or Up/Down when vertical) change its value
        List,    ///< along its axis, steps to the neighbouring entry
    };

    /// One element focus can land on, as found this frame.
    struct Element {
        Ref<GameObject> object;
        Kind kind = Kind::Click;
        Rect screenRect;
        /// The nearest FocusScope above it (its panel), or null.
        Ref<GameObject> scope;
        /// Covers most of the screen (a dimmed backdrop that closes a pop-up, a page-turn area).
        bool backdrop = false;
        /// Draw position of the graphic hit at its centre (higher is on top).
        int depth = 0;
    };

    FocusNavigator() = default;
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// The current context's navigator (made on first use).
    static FocusNavigator& Get();
    /// Same, or null when there is no current context or none was made.
    static FocusNavigator* Find();

    /// Whether menus are driven now; while false there is no focus and commands do nothing (the
    /// game says false while the player steers). Without a condition: always.
    void SetActiveCondition(std::function<bool()> condition) { _activeWhen = std::move(condition); }
    bool IsActive() const { return !_activeWhen || _activeWhen(); }

    /// Re-reads what is open and updates the focus (once per frame, before commands). The
    /// elements are found again only when the UI changed since they were (its stamp, or a click
    /// handler that now answers otherwise); the focus rules run every time.
    void Refresh();
    /// Carries out one command; false when it did nothing.
    bool Execute(NavCommand command);

    /// The focused object, or null.
    GameObject* focused() const;
    /// Whether the focus frame is drawn: from the first command on, until a pointer is used, so
    /// a player on mouse or touch sees the panels exactly as designed.
    bool FocusShown() const { return _shown && focused() != nullptr; }
    /// A pointer was used: the frame hides (the focus stays where it is for the next key).
    void HideFocus() { _shown = false; }
    /// The focused element's screen rect (valid while focused() is not null).
    Rect focusedRect() const { return _focusRect; }
    /// Slash path of the focused object from its root, or "".
    std::string FocusedPath() const;
    /// Moves the focus (ignored when the object is not a reachable element).
    bool SetFocus(GameObject* object);
    /// The elements found by the last Refresh, in reading order (top to bottom, left to right).
    const std::vector<Element>& elements() const { return _elements; }

private:
    struct Remembered {
        Ref<GameObject> scope;
        Ref<GameObject> object;
    };

    void Collect(const UiFrame& frame);
    /// Whether the elements found last still stand: nothing changed and every click handler
    /// asked gives the same answer (a trigger's click action can be set at any time).
    bool Collected(const UiSystem& ui) const;
    int IndexOf(const GameObject* object) const;
    int MainOf(const GameObject* scope) const;
    /// The scope's named main element when it can be reached now, else null.
    GameObject* NamedMain(const GameObject* scope) const;
    int BackOf(const GameObject* scope) const;
    int Nearest(int from, NavCommand direction) const;
    GameObject* TopScope() const;
    bool Press(const Element& e);
    bool Step(const Element& e, NavCommand direction);
    void FocusIndex(int index);
    /// Focuses the latest remembered element that can be reached again (of `scope` only, when
    /// given) and forgets what was remembered after it.
    bool Restore(const GameObject* scope);

    std::function<bool()> _activeWhen;
    std::vector<Element> _elements;
    UiSystem::Stamp _collectedAt;  // zero: collect again
    std::vector<std::pair<const IPointerClickHandler*, bool>> _clickAnswers;
    std::vector<Ref<GameObject>> _openScopes;  // scopes with elements, as of the last Refresh
    std::vector<Remembered> _history;          // where the focus was before each scope on top opened
    Ref<GameObject> _focus;
    Rect _focusRect;
    Ref<GameObject> _pendingMain;  // a scope whose named main element has not arrived yet
    bool _holdNamedMain = false;   // the focus sits, unmoved, on a scope's named main element
    bool _shown = false;
};

}  // namespace engine::ui
