#include "screens/widgets/UIGallery.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/input/Joystick.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"
#include "framework/utils/AppExtMethod.h"
#include "screens/widgets/AllUIMask.h"
#include "screens/widgets/SwitchToggle.h"
#include "screens/widgets/UICompatibility.h"
#include "screens/widgets/UIMsgHint.h"

namespace {

/// The gallery was asked for before its panel was inited: it shows itself once it is.
struct GalleryRequest {
    bool pending = false;
};

}  // namespace

UIGallery* UIGallery::Instance() {
    return NorkCore::PanelInstance<UIGallery>::Get();
}

void UIGallery::ShowGallery() {
    if (UIGallery* gallery = Instance(); gallery && gallery->_inited) {
        gallery->Show();
    } else {
        engine::Context::Current().Service<GalleryRequest>().pending = true;
    }
}

template <typename T>
T* UIGallery::Find(const std::string& path) const {
    // An empty path names no part (the lookup would answer the gallery itself).
    return NorkCore::AppExtMethod::GetChildOrWarn<T>(path.empty() ? nullptr : &transform(), path,
                                                     "UIGallery");
}

void UIGallery::Awake() {
    NorkCore::PanelInstance<UIGallery>::Set(this);
}

void UIGallery::OnDestroy() {
    NorkCore::PanelInstance<UIGallery>::Release(this);
}

void UIGallery::OnInited() {
    UIPanelBase::OnInited();
    _inited = true;
    _toastTimer = Countdown(toastInterval, [this] { ShowNextToast(); });
    _countdown = Countdown(
        countdownTime, [] {}, [this] { UpdateTimerText(); });

    _joystick = Find<engine::Joystick>(joystickPath);
    if (engine::Joystick* stick = _joystick.Get()) {
        _connections += stick->OnJoystickMove.Connect({this, &UIGallery::OnJoystickMove});
        _connections += stick->OnJoystickRelease.Connect({this, &UIGallery::OnJoystickRelease});
    }
    _thumb = Find<engine::ui::RectTransform>(thumbPath);
    _fill = Find<engine::ui::Image>(fillPath);
    _timerText = Find<engine::ui::Text>(timerTextPath);
    _sliderText = Find<engine::ui::Text>(sliderTextPath);
    _snapText = Find<engine::ui::Text>(snapTextPath);
    _list = Find<engine::ui::LoopListView>(listPath);

    if (auto* slider = Find<engine::ui::Slider>(sliderPath)) {
        engine::Ref<engine::ui::Text> label = _sliderText;
        auto show = [label](float value) {
            if (engine::ui::Text* text = label.Get()) text->SetText(fmt::format("{:.0f}%", value * 100.0f));
        };
        slider->onValueChanged.Add(show);
        show(slider->value());
    }
    if (auto* button = Find<engine::ui::Button>(toastButtonPath)) {
        _connections += button->onClick.Connect({this, &UIGallery::ShowToastInLanguage});
    }
    if (auto* button = Find<engine::ui::Button>(fadeButtonPath))
        _connections += button->onClick.Connect({this, &UIGallery::ShowFade});
    if (auto* compat = Find<SwitchToggle>(compatibilityPath)) {
        compat->ValueChangedEvent.Add([](bool on) { UICompatibility::SetCompatibility(on); });
    }

    auto& request = engine::Context::Current().Service<GalleryRequest>();
    const bool requested = request.pending;
    request.pending = false;
    if (requested)
        Show();
    else
        Hide();
}

void UIGallery::Show() {
    SetVisibleFlag(true);
    // The list is built on the first Show that finds one; later calls return at once. The timers,
    // by contrast, are started again on each Show.
    InitList();
    _countdown.Start(countdownTime, false);
    _toastTimer.Start(toastInterval, false);
    // Raised directly so that the first toast does not wait for toastInterval.
    ShowNextToast();
}

void UIGallery::Hide() {
    SetVisibleFlag(false);
    // Stops new toasts only. Those already raised live under the UIMsgHint panel and play to their
    // end.
    _toastTimer.Stop();
    _countdown.Stop();
}

void UIGallery::Update() {
    // Unscaled time keeps both timers running while the game's time scale is zero.
    _toastTimer.Update(engine::Time::unscaledDeltaTime());
    _countdown.Update(engine::Time::unscaledDeltaTime());
}

void UIGallery::InitList() {
    engine::ui::LoopListView* list = _list.Get();
    if (_listInited || !list) return;
    _listInited = true;
    for (auto& item : list->itemTemplates) {
        // A template that already has a maker keeps it, and one without a path has nothing to
        // load.
        if (item.make || item.path.empty()) continue;
        // The maker captures its own copy of the path, so it does not depend on the template entry
        // staying where it is.
        std::string path = item.path;
        item.make = [path](engine::Transform* parent) {
            return engine::Instantiate(engine::Resources::Load(path), parent);
        };
    }
    if (list->itemTemplates.empty()) {
        std::string path = listItemTemplate;
        list->itemTemplates.push_back({"Item", path, 0.0f, [path](engine::Transform* parent) {
                                           return engine::Instantiate(engine::Resources::Load(path), parent);
                                       }});
    }
    // Read after the fallback above has run, so front() is valid even when no templates were
    // configured. Rows are requested by this name, so they all come from the first template.
    const std::string name = list->itemTemplates.front().name;
    engine::Ref<engine::ui::Text> snapText = _snapText;
    list->onSnapNearestChanged = [snapText](engine::ui::LoopListView&, engine::ui::LoopListViewItem& item) {
        if (engine::ui::Text* text = snapText.Get())
            text->SetText(fmt::format("Item {}", item.ItemIndex + 1));
    };
    list->InitListView(
        listItemCount, [name](engine::ui::LoopListView& l, int index) -> engine::ui::LoopListViewItem* {
            engine::ui::LoopListViewItem* item = l.NewListViewItem(name);
            if (!item) return nullptr;
            item->IsInitHandlerCalled = true;
            if (auto* text = item->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
                // Indices start at 0 and labels at 1, so index 0 shows "1"; the snap text uses the
                // same offset.
                text->SetText(std::to_string(index + 1));
            }
            return item;
        });
}

void UIGallery::ShowNextToast() {
    UIMsgHint* hint = UIMsgHint::Instance();
    // Returning before the counter moves keeps the alternation intact: with no toast panel yet,
    // the first toast that does appear is still the English one.
    if (!hint) return;
    // English first, so the newest toast on screen a moment later is the Chinese one.
    hint->ShowHind(_toastCount % 2 == 0 ? englishToast : chineseToast, "#FFFFFF");
    ++_toastCount;
}

void UIGallery::ShowToastInLanguage() {
    if (UIMsgHint* hint = UIMsgHint::Instance()) {
        const bool chinese =
            engine::Localization::Instance().CurrentLanguage() == engine::Localization::kChinese;
        hint->ShowHind(chinese ? chineseToast : englishToast, "#FFFFFF");
    }
}

void UIGallery::ShowFade() {
    if (AllUIMask* mask = AllUIMask::Instance()) {
        mask->Show([] {
            // The mask is looked up again instead of captured, because it may have gone by the
            // time the callback runs.
            if (AllUIMask* m = AllUIMask::Instance()) m->Close();
        });
    }
}

void UIGallery::OnJoystickMove(engine::Vector2 deflection) {
    _lastDeflection = deflection;
    ++_joystickMoves;
    // The deflection is scaled to panel units: (0.5, 0) puts the thumb at (40, 0).
    if (engine::ui::RectTransform* thumb = _thumb.Get()) thumb->SetAnchoredPosition(deflection * 80.0f);
}

void UIGallery::OnJoystickRelease() {
    _lastDeflection = {};
    if (engine::ui::RectTransform* thumb = _thumb.Get()) thumb->SetAnchoredPosition({0.0f, 0.0f});
}

void UIGallery::UpdateTimerText() {
    // The fill runs opposite to NowPer: 0.25 there gives a fill of 0.75.
    if (engine::ui::Image* fill = _fill.Get()) fill->SetFillAmount(1.0f - _countdown.NowPer());
    // The clamp stops a small overshoot from showing a minus sign; -0.04 would otherwise print as
    // "-0.0".
    if (engine::ui::Text* text = _timerText.Get())
        text->SetText(fmt::format("{:.1f}", std::max(0.0f, _countdown.NowTime())));
}
