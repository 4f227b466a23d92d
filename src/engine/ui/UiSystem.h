#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

class Canvas;
class EventSystem;
class RectTransform;

/// The UI's per-context state (a context service): the screen size, the live canvases, the
/// layout pass, the frame's draw list and graphic raycasts. Runs its layout pass at the Render
/// phase (order 90, before the UI is drawn at 100), headless too, so positions read the same
/// with and without a window.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    /// The current context's UI state (made on first use); cached, as rect queries ask often.
    static UiSystem& Get();
    /// Same, or null when there is no current context.
    static UiSystem* Find();
    UiSystem& operator=(const UiSystem&) = delete;

    /// The screen in pixels: the window's drawable, followed at every change, or headless the
    /// configured size (540 × 960 by default); a size set here holds instead.
    Vector2 screenSize() const { return _screen; }
    /// Holds the UI at `size` whatever the screen does (tests that lay out at a chosen size).
    void SetScreenSize(Vector2 size);

    /// How much larger than their font size texts may be drawn (1, 1.25 or 1.5 from the
    /// settings); see Text::DrawnFontSize.
    float textScale() const { return _textScale; }
    void SetTextScale(float scale) {
        if (scale == _textScale) return;
        _textScale = scale;
        MarkDrawDirty();
    }

    /// Something the layout, the draw list or focus data depend on changed (a rect, the screen,
    /// a canvas, a group, a graphic's hit flag, a text): everything cached is built again.
    void MarkDirty() {
        ++_version;
        ++_hitVersion;
        ++_settings;
    }
    /// A change of what is drawn or laid out that pointer hits and focus cannot see by
    /// themselves: a rect moved that holds nothing a pointer or the focus could land on (a
    /// bobbing picture), a text changed (what it moves in the layout is told as it moves).
    void MarkDrawDirty() {
        ++_version;
        ++_settings;
    }
    /// A rect changed that nothing laid out, drawn or hit reads now (one not active in the
    /// hierarchy): only the rects' own cache is out of date.
    void MarkRectsDirty() { ++_version; }
    /// A rect's anchored position changed and nothing else of it; `reachable`: it or a rect
    /// below holds something hit tests or focus look at. The next layout pass, when nothing else
    /// changed since one that changed nothing, only puts the moved rects' transforms in step.
    void NoteMoved(RectTransform& rect, bool reachable);
    std::uint64_t version() const { return _version; }
    /// What the caches are keyed on: this UI's version and the scene's structure (objects made
    /// active or inactive, components that come, go or are enabled, parents and sibling order).
    struct Stamp {
        std::uint64_t ui = 0;
        std::uint64_t scene = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    /// The same for what hit tests and focus depend on (changes of the kind MarkDrawDirty left out).
    Stamp hitStamp() const;
    std::uint64_t NextSequence() { return ++_sequence; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Enabled canvases on active objects, in creation order.
    std::vector<Canvas*> canvases() const;
    /// Root canvases only.
    std::vector<Canvas*> rootCanvases() const;

    /// Sizes root canvases, applies enabled layout groups and slider visuals top-down, and keeps
    /// the plain transforms of UI objects in step with their rects. Skipped while nothing
    /// changed since a pass that itself changed nothing (its inputs are the same, so is its result).
    void UpdateLayout();
    /// Lays out (when needed) and collects every visible graphic in draw order; the list is kept
    /// until the stamp changes (valid until the next call).
    const UiFrame& BuildFrame();
    /// Graphics under a screen point that take pointer hits, topmost first.
    std::vector<RaycastResult> Raycast(Vector2 screen);
    /// Same against a frame already built (several points tested against one frame).
    static std::vector<RaycastResult> Raycast(const UiFrame& frame, Vector2 screen);

    /// The active event system, if any.
    EventSystem* eventSystem() const;
    void SetEventSystem(EventSystem* es);

    /// Makes a UI object from a template by resource path under `parent` (used by list views for
    /// their item templates); set by whoever owns templates (the resource system or a test).
    using TemplateFactory = std::function<GameObject*(const std::string& path, Transform* parent)>;
    void SetTemplateFactory(TemplateFactory f) { _templateFactory = std::move(f); }
    const TemplateFactory& templateFactory() const { return _templateFactory; }

    /// Code points that code draws (texts built in code), so the font atlas has their glyphs.
    void RegisterGlyphs(std::string_view utf8);
    const std::set<char32_t>& registeredGlyphs() const { return _glyphs; }

private:
    void LayoutNode(Transform& t);
    /// The pass after moves alone: false (nothing done) when one of them needs the whole pass.
    bool SyncMoved();
    /// Takes the screen's current size unless one was set; the layout redoes itself on a change.
    void FollowScreen();
    void ApplyScreenSize(Vector2 size);

    Vector2 _screen{540.0f, 960.0f};
    bool _screenHeld = false;
    float _textScale = 1.0f;
    std::uint64_t _version = 1;
    std::uint64_t _hitVersion = 1;
    std::uint64_t _sequence = 0;
    std::uint64_t _settings = 1;  // changes other than moves
    Stamp _laidOutAt;             // zero: not laid out at the current stamp
    std::uint64_t _settingsAtLayout = 0;
    std::vector<RectTransform*> _moved;  // since the last pass
    bool _movedOverflow = false;
    Stamp _frameAt;
    UiFrame _frame;
    std::vector<Ref<Canvas>> _canvases;
    Ref<EventSystem> _eventSystem;
    TemplateFactory _templateFactory;
    std::set<char32_t> _glyphs;
};

}  // namespace engine::ui
