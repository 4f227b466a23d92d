#pragma once

namespace engine {
class GameObject;
}

namespace NorkCore {

/// An input executor bound to the "IOObject" scene object and switched on and off as a whole.
class IIOInputExecutor {
public:
    virtual ~IIOInputExecutor() = default;
    /// Starts delivering to the handler.
    virtual void StartExecutor() = 0;
    /// Stops delivering (the same subscriptions Start made are removed).
    virtual void StopExecutor() = 0;
    /// Adds what the executor needs to the input object.
    virtual void BindTo(engine::GameObject& ioObject) = 0;
};

}  // namespace NorkCore
