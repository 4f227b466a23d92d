#pragma once
#include "engine/core/Context.h"
#include "engine/scene/Ref.h"

namespace NorkCore {

/// The run's one live panel of type T, the answer of a panel's `Instance()`. Each type keeps its
/// own context service, so every run (and every test) starts without any, and the handle reads
/// null once the panel is destroyed. A panel sets itself when it is made (`Awake` or `OnInited`)
/// and releases itself in `OnDestroy`.
template <typename T>
class PanelInstance {
public:
    /// The registered panel; null when there is none, it is gone, or there is no current run.
    static T* Get() {
        if (!engine::Context::HasCurrent()) return nullptr;
        const Slot* slot = engine::Context::Current().FindService<Slot>();
        return slot ? slot->panel.Get() : nullptr;
    }
    /// Makes `panel` the one `Get` answers (a later panel of the type replaces an earlier one).
    static void Set(T* panel) { engine::Context::Current().Service<Slot>().panel = panel; }
    /// Forgets `panel` if it is the registered one; another panel of the type stays.
    static void Release(const T* panel) {
        if (!engine::Context::HasCurrent()) return;
        Slot* slot = engine::Context::Current().FindService<Slot>();
        if (slot && slot->panel.Get() == panel) slot->panel = nullptr;
    }

private:
    struct Slot {
        engine::Ref<T> panel;
    };
};

}  // namespace NorkCore
