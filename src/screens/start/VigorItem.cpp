#include "screens/start/VigorItem.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "profile/PlayerManager.h"

void VigorItem::Awake() {
    if (engine::Transform* t = transform().Find("Text"))
        _count = t->gameObject().GetComponent<engine::ui::Text>();
    if (!_count) engine::Log::Warning("VigorItem: no count text at \"Text\"");
    PlayerManager& player = PlayerManager::GetInstance();
    Show(player.GetVigorCount());
    _connections += player.VigorChangedEvent.Connect({this, &VigorItem::Show});
}

void VigorItem::Show(int energy) {
    if (auto* text = _count.Get()) text->SetText(std::to_string(energy));
}
