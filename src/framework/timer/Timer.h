#pragma once
#include "engine/events/Delegate.h"
#include "engine/events/Event.h"

namespace NorkCore {

/// The framework's two global tick channels: a per-frame channel that runs on unscaled time (it
/// keeps going while the game is paused) and a fixed-step channel that runs with the physics
/// steps. Each channel always holds its empty default handler, so raising it never finds it
/// empty. The channels live in the current engine context.
class Timer {
public:
    using Handler = engine::Delegate<void(float)>;
    using Channel = engine::Event<float>;

    /// The per-frame channel.
    static Channel& Update();
    /// The fixed-step channel.
    static Channel& FixedStep();

    /// The per-frame channel's default handler; does nothing.
    static void UpdateHandler(float elapsed);
    /// The fixed-step channel's default handler; does nothing.
    static void FixedStepHandler(float elapsed);

    /// Appends a handler to the per-frame channel; an empty handler is ignored.
    static void AddUpdateEvent(Handler handler);
    /// Appends a handler to the fixed-step channel; an empty handler is ignored.
    static void AddFixedStepEvent(Handler handler);
    /// Removes the last equal handler from the per-frame channel; absent handlers change nothing.
    static void RemoveUpdateEvent(const Handler& handler);
    /// Removes the last equal handler from the fixed-step channel; absent handlers change nothing.
    static void RemoveFixedStepEvent(const Handler& handler);

    /// Calls every per-frame handler subscribed when the tick begins, in the order added.
    static void OnUpdate(float deltaTime);
    /// Calls every fixed-step handler subscribed when the tick begins, in the order added.
    static void OnFixedStep(float fixedDeltaTime);
};

}  // namespace NorkCore
