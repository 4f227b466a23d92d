/*
 * Manages a shop's rows and its closing. Init has to run before the first Show, since it collects
 * the rows and connects the close button and the coin event. Show remembers the toggle that opened
 * the shop, and closing goes back through that toggle.
 */
#include "screens/skills/SkillShop.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "profile/PlayerManager.h"
#include "screens/skills/SkillItemBase.h"

void SkillShop::Init() {
    // A second pass would add every row twice and connect the handlers again.
    if (_inited) return;
    _inited = true;
    if (engine::Transform* group = transform().Find(GroupPath())) {
        for (engine::Transform* row : group->children())
            if (auto* item = row->gameObject().GetComponent<SkillItemBase>()) _items.emplace_back(item);
    } else {
        engine::Log::Warning("{}: no rows at \"{}\"", gameObject().name(), GroupPath());
    }
    if (engine::Transform* t = transform().Find("CloseBtn"))
        _close = t->gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = _close.Get()) _connections += b->onClick.Connect({this, &SkillShop::ClickClose});
    _connections += PlayerManager::GetInstance().CoinChangedEvent.Connect({this, &SkillShop::OnCoinChanged});
}

void SkillShop::Show(engine::ui::Toggle* toggle) {
    _toggle = toggle;
    gameObject().SetActive(true);
    RefreshItems();
}

void SkillShop::Hide() {
    gameObject().SetActive(false);
}

bool SkillShop::IsShown() const {
    return gameObject().activeInHierarchy();
}

void SkillShop::ClickClose() {
    // Switching the toggle off leads to Hide through ShopToggle::OnValueChanged. Hiding directly
    // would leave the toggle on, so it is done only when no toggle is known.
    if (auto* toggle = _toggle.Get()) {
        toggle->SetIsOn(false);
    } else {
        Hide();
    }
}

void SkillShop::RefreshItems() {
    for (auto& item : _items)
        if (auto* i = item.Get()) i->Show();
}

void SkillShop::OnCoinChanged(int) {
    // The connection stays alive while the shop is hidden, so the redraw is skipped here; Show
    // catches up on the next opening.
    if (IsShown()) RefreshItems();
}
