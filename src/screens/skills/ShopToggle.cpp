/*
 * Ties a bottom toggle to its shop and keeps the red dot up to date. Subclasses supply the skills,
 * the shop and the way to open it; this class reacts to two events. A coin change recomputes the
 * dot, and a switch of the toggle opens or hides the shop.
 */
#include "screens/skills/ShopToggle.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Toggle.h"
#include "profile/PlayerManager.h"
#include "profile/SkillTable.h"
#include "screens/skills/SkillShop.h"

void ShopToggle::Awake() {
    _toggle = gameObject().GetComponent<engine::ui::Toggle>();
    if (auto* t = _toggle.Get())
        _connections += t->onValueChanged.Connect({this, &ShopToggle::OnValueChanged});
    else
        engine::Log::Warning("{}: no toggle", gameObject().name());
    if (engine::Transform* dot = transform().Find("Image")) _dot = &dot->gameObject();
    PlayerManager& player = PlayerManager::GetInstance();
    _connections += player.CoinChangedEvent.Connect({this, &ShopToggle::ShowHint});
    // The event reports only later changes, so the dot for the current balance is worked out once
    // here.
    ShowHint(player.GetCoinCount());
}

void ShopToggle::ShowHint(int coins) {
    engine::GameObject* dot = _dot.Get();
    if (!dot) return;
    // Hidden up front, so every path below that finds nothing to buy leaves it off.
    dot->SetActive(false);
    PlayerManager& player = PlayerManager::GetInstance();
    for (Skill skill : Skills()) {
        const int level = player.GetSkillLevel(skill);
        const auto row = SkillTable::Row(skill, level);
        // With 250 coins, a skill at level 3 whose row costs 200 lights the dot if the table has
        // more than 3 rows. At 3 rows the skill is at its maximum and is passed over, whatever its
        // price.
        if (row && row->price <= coins && level < SkillTable::RowCount(skill)) {
            const auto* t = _toggle.Get();
            if (!t || !t->isOn()) dot->SetActive(true);
            return;
        }
    }
}

bool ShopToggle::DotShown() const {
    const auto* dot = _dot.Get();
    return dot && dot->activeSelf();
}

void ShopToggle::OnValueChanged(bool on) {
    // The hook precedes OpenShop so that a subclass can undo its tutorial lift before the shop
    // appears.
    OnToggled(on);
    if (on) {
        OpenShop();
        if (auto* dot = _dot.Get()) dot->SetActive(false);
    } else if (SkillShop* shop = Shop()) {
        shop->Hide();
    }
}
