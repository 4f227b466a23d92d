#pragma once
#include <string>
#include <string_view>

#include "engine/events/Connections.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "screens/widgets/Countdown.h"

namespace engine {
class Joystick;
namespace ui {
class Image;
class LoopListView;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

/// A panel that shows every shared widget at work: alternating Chinese and English toasts, a
/// fill image and a countdown, a slider, a toggle, the switch toggle, a snapping list, the
/// steering joystick, a frame animation, and buttons with click sounds (a toast, the fade mask).
/// It starts hidden; `ShowGallery()` opens it.
class UIGallery : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "UIGallery"; }
    int GetLayerIndex() const override { return 3; }

    /// The run's gallery panel, or null before it is loaded.
    static UIGallery* Instance();
    /// Shows the gallery now, or as soon as its panel has been added.
    static void ShowGallery();

    // Child paths below the panel (designer-set).
    std::string listPath = "List";
    std::string joystickPath = "Joystick";
    std::string thumbPath = "Joystick/Thumb";
    std::string fillPath = "Fill";
    std::string timerTextPath = "Fill/TimerText";
    std::string sliderPath = "Slider";
    std::string sliderTextPath = "Slider/Value";
    std::string snapTextPath = "SnapText";
    std::string toastButtonPath = "ToastButton";
    std::string fadeButtonPath = "FadeButton";
    std::string compatibilityPath = "Compatibility";
    /// Resource path of the list's item template (a `LoopListViewItem` with a text child).
    std::string listItemTemplate = "UI/UIGalleryItem";
    int listItemCount = 12;
    /// The two toasts the gallery alternates, one every `toastInterval` seconds.
    std::string chineseToast = "你好,这是一条提示";
    std::string englishToast = "Hello, this is a toast";
    float toastInterval = 1.2f;
    /// Seconds of the demonstration countdown shown by the fill image.
    float countdownTime = 5.0f;

    void Show();
    void Hide();
    /// Toasts shown so far.
    int toastCount() const { return _toastCount; }
    engine::Joystick* joystick() const { return _joystick.Get(); }
    /// The last deflection the joystick reported to the gallery.
    engine::Vector2 lastDeflection() const { return _lastDeflection; }
    int joystickMoves() const { return _joystickMoves; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnInited() override;

private:
    template <typename T>
    T* Find(const std::string& path) const;
    void ShowNextToast();
    void ShowToastInLanguage();
    void ShowFade();
    void OnJoystickMove(engine::Vector2 deflection);
    void OnJoystickRelease();
    void InitList();
    void UpdateTimerText();

    Countdown _toastTimer{1.2f};
    Countdown _countdown{5.0f};
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::ui::RectTransform> _thumb;
    engine::Ref<engine::ui::Image> _fill;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _sliderText;
    engine::Ref<engine::ui::Text> _snapText;
    engine::Ref<engine::ui::LoopListView> _list;
    engine::Vector2 _lastDeflection;
    int _joystickMoves = 0;
    int _toastCount = 0;
    bool _listInited = false;
    bool _inited = false;
    engine::Connections _connections;
};
