/*
 * Finds an object's trigger or adds one, and hands that object to a callback if one is set.
 */
#include "framework/events/UIEventTrigger.h"

#include "engine/scene/GameObject.h"

namespace NorkCore {

UIEventTrigger& UIEventTrigger::Get(engine::GameObject& go) {
    if (auto* t = go.GetComponent<UIEventTrigger>()) return *t;
    return go.AddComponent<UIEventTrigger>();
}

void UIEventTrigger::Call(const Callback& cb) {
    if (cb) cb(gameObject());
}

}  // namespace NorkCore
