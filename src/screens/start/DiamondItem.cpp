/*
 * Mirrors the profile's diamond balance into a text, once in Awake and then through UpdateCount
 * whenever DiamondChangedEvent fires.
 */
#include "screens/start/DiamondItem.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "profile/PlayerManager.h"

void DiamondItem::Awake() {
    if (engine::Transform* t = transform().Find(CountText))
        _countText = t->gameObject().GetComponent<engine::ui::Text>();
    if (!_countText) engine::Log::Warning("DiamondItem: no count text at \"{}\"", CountText);
    PlayerManager& player = PlayerManager::GetInstance();
    // The starting balance is fetched here because the handler is connected only afterwards.
    UpdateCount(player.GetDiamondCount());
    _connections += player.DiamondChangedEvent.Connect({this, &DiamondItem::UpdateCount});
}

void DiamondItem::UpdateCount(int n) {
    if (auto* text = _countText.Get()) text->SetText(std::to_string(n));
}
