#include "screens/hud/UIPropList.h"

#include "core/play/PlayManager.h"
#include "elements/props/PropManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "screens/hud/UIPropItem.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"

void UIPropList::Awake() {
    _connections += PlayManager::GetInstance().LeaveGameEvent.Connect([this] { HideGo(); });
    _connections +=
        PropManager::Instance().PropStartedEvent.Connect([this](int propId) { ShowProp(propId); });
}

UIPropItem* UIPropList::Item(int propId) const {
    // The range is tested before the array is indexed, so an unknown id yields null.
    return propId >= 0 && propId < kKinds ? _items[propId].Get() : nullptr;
}

void UIPropList::ShowProp(int propId) {
    if (propId < 0 || propId >= kKinds) return;
    const Tables::propitemModel* row = nullptr;
    for (const auto& [id, model] :
         Tables::ModelManager::Instance().getModels<Tables::propitemModel>("propitem"))
        if (id == propId) row = model;
    // An id without a table row has neither prefab path nor duration, so nothing is shown.
    if (!row) return;
    // True on the first use of this kind and also when the prefab held no UIPropItem before, so a
    // failed load is tried again at the next event.
    if (!_items[propId]) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(row->UIItemPath), &transform());
        _items[propId] = go ? go->GetComponent<UIPropItem>() : nullptr;
        if (!_items[propId]) {
            engine::Log::Warning("UIPropList: \"{}\" holds no UIPropItem", row->UIItemPath);
            return;
        }
    }
    // Runs for new and existing icons alike, so picking up the same power-up again refills its
    // icon instead of adding a second.
    _items[propId]->PropStart(row->durationtime);
}

void UIPropList::HideGo() {
    for (auto& item : _items)
        if (item) item->gameObject().SetActive(false);
}
