#include "screens/widgets/CoinItem.h"

#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundHelp.h"
#include "profile/PlayerManager.h"

void CoinItem::Awake() {
    if (engine::Transform* t = transform().Find(CountText))
        _countText = t->gameObject().GetComponent<engine::ui::Text>();
    if (!_countText) engine::Log::Warning("CoinItem: no count text at \"{}\"", CountText);
    if (engine::Transform* t = transform().Find("Image"))
        _image = t->gameObject().GetComponent<engine::ui::RectTransform>();
    _sound = gameObject().GetComponent<NorkCore::SoundHelp>();
    PlayerManager& player = PlayerManager::GetInstance();
    UpdateCount(player.GetCoinCount());
    _connections += player.CoinChangedEvent.Connect({this, &CoinItem::UpdateCount});
}

void CoinItem::UpdateCount(int n) {
    if (auto* text = _countText.Get()) text->SetText(Tools::CoinsIntToString(static_cast<float>(n)));
}

const std::string& CoinItem::ShownText() const {
    static const std::string kNone;
    const auto* text = _countText.Get();
    return text ? text->text() : kNone;
}

void CoinItem::PlayAni() {
    engine::ui::RectTransform* icon = _image.Get();
    if (!icon) return;
    if (icon->localScale() != engine::Vector3{1.0f, 1.0f, 1.0f}) {
        icon->SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    if (auto* sound = _sound.Get(); sound && !sound->isPlay()) sound->PlaySound();
    icon->SetLocalScale({1.2f, 1.2f, 1.0f});
}
