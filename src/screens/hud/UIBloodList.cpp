/*
 * Turns the hit-point signals of BooldManager into labels, keyed by monster. A value above zero
 * creates or updates a label, zero or less destroys it, and hiding only deactivates it, so the
 * entry remains for the next value. The labels themselves handle their text and position.
 */
#include "screens/hud/UIBloodList.h"

#include "elements/monster/BooldManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "screens/hud/UIBloodText.h"

namespace {
constexpr const char* kTemplate = "UI/BloodText";
}  // namespace

void UIBloodList::Awake() {
    BooldManager& relay = BooldManager::GetInstance();
    _connections += relay.MonsterBoold.Connect([this](Monster* m, float hp) { ShowMosterBlood(m, hp); });
    _connections += relay.ClearMonsterBoold.Connect([this] { ClearBlood(); });
    _connections += relay.OnUnShow.Connect([this](Monster* m) { UnShow(m); });
}

UIBloodText* UIBloodList::LabelOf(Monster* monster) const {
    auto it = _labels.find(monster);
    return it == _labels.end() ? nullptr : it->second.Get();
}

void UIBloodList::ShowMosterBlood(Monster* monster, float hp) {
    if (!monster) return;
    auto it = _labels.find(monster);
    // A label destroyed with its canvas counts as none.
    if (it != _labels.end() && !it->second) {
        // Dropping the dead entry lets the code below build a fresh label for the same monster.
        _labels.erase(it);
        it = _labels.end();
    }
    if (it != _labels.end()) {
        if (hp <= 0) {
            // The object is destroyed before the erase, because the iterator is what leads to it.
            gameObject().scene().Destroy(&it->second->gameObject());
            _labels.erase(it);
            return;
        }
        it->second->Show(monster, hp, false);
        return;
    }
    // A monster first reported with no hit points left gets no label.
    if (hp <= 0) return;
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplate), &transform());
    UIBloodText* label = go ? go->GetComponent<UIBloodText>() : nullptr;
    if (!label) {
        engine::Log::Warning("UIBloodList: \"{}\" holds no UIBloodText", kTemplate);
        return;
    }
    _labels[monster] = label;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&go->transform()))
        rect->SetAnchoredPosition({9999, 9999});
    label->Show(monster, hp, true);
}

void UIBloodList::ClearBlood() {
    // Labels already destroyed elsewhere leave empty references, which are skipped.
    for (auto& [monster, label] : _labels)
        if (label) gameObject().scene().Destroy(&label->gameObject());
    _labels.clear();
}

void UIBloodList::UnShow(Monster* monster) {
    if (UIBloodText* label = LabelOf(monster)) label->gameObject().SetActive(false);
}
