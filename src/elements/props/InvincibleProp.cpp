/*
 * Runs the invincibility timer and shows an aura for as long as it lasts. The aura is obtained
 * once, then hidden and shown again.
 */
#include "elements/props/InvincibleProp.h"

#include "core/pool/ObjectManager.h"
#include "elements/props/PropManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"
#include "tables/propitemModel.h"

void InvincibleProp::StartProp() {
    const auto* row = Row(PropManager::kInvincibleRow);
    if (!row) return;
    if (!effect) {
        Snake* snake = GetComponent<Snake>();
        SnakeHead* head = snake ? snake->GetSnakeHead() : nullptr;
        if (engine::GameObject* aura = ObjectManager::GetInstance().GetResourcesObject("Effect/invincible")) {
            // Attaches without keeping the world position; the zero local position then centres
            // the aura on the head.
            if (head) aura->transform().SetParent(&head->transform(), false);
            aura->transform().SetLocalPosition({});
            effect = aura;
        }
    }
    if (engine::GameObject* aura = effect.Get()) aura->SetActive(true);
    // Taken even when no aura could be obtained, so the protection does not depend on the visual.
    Take(*row);
}

void InvincibleProp::OnEnd() {
    if (engine::GameObject* aura = effect.Get()) aura->SetActive(false);
}
