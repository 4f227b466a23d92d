#pragma once
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine::ui {

/// Delivery of UI notifications to the handler components of an object.
struct ExecuteEvents {
    /// Whether the object has an enabled handler of type H (on an active object).
    template <typename H>
    static bool CanHandle(const GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (const auto& c : go.components()) {
            if (c->enabled() && dynamic_cast<H*>(c.get()) && !go.IsDestroyQueued()) return true;
        }
        return false;
    }
    /// The object or its nearest ancestor that handles H, or null.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }
    /// Calls `fn` on every enabled H of the object; returns whether there was one.
    template <typename H, typename F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<H*> handlers;
        for (const auto& c : go->components()) {
            if (!c->enabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
        }
        // Collected first: a handler may add or remove components of its object.
        for (H* h : handlers) fn(*h);
        return !handlers.empty();
    }
    /// Delivers to the nearest handler at or above `go`; returns the object that handled it.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine::ui
