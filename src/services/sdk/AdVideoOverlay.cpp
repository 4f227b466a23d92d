#include "services/sdk/AdVideoOverlay.h"

#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/sdk/AdVideoPlayer.h"

namespace {
template <typename T>
T* Child(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void AdVideoOverlay::Awake() {
    if (auto* close = Child<engine::ui::Button>(transform(), CloseButton)) {
        _connections += close->onClick.Connect([] { AdVideoPlayer::Instance().Close(); });
    } else {
        engine::Log::Warning("AdVideoOverlay: no close button at \"{}\"", CloseButton);
    }
    // Without a card the ad just cannot be clicked.
    if (auto* card = Child<engine::ui::Button>(transform(), Card))
        _connections += card->onClick.Connect([] { AdVideoPlayer::Instance().Click(); });
    _caption = Child<engine::ui::Text>(transform(), Caption);
    _countDown = Child<engine::ui::Text>(transform(), CountDown);
    Refresh();
}

void AdVideoOverlay::Update() {
    Refresh();
}

void AdVideoOverlay::Refresh() {
    const AdVideoPlayer& player = AdVideoPlayer::Instance();
    if (_shownSeconds < 0) {
        if (auto* caption = _caption.Get())
            caption->SetText(engine::Localization::Instance().Get("Ads/Video") + "\n" + player.network());
    }
    const int seconds = player.SecondsLeft();
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (auto* t = _countDown.Get()) t->SetText(std::to_string(seconds));
}
