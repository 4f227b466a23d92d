#pragma once
#include <string>

namespace NorkCore {

/// Base of every event sent through an `EventDispatcher`: carries the name listeners subscribe to.
class CoreEvent {
public:
    explicit CoreEvent(std::string eventName) : _eventName(std::move(eventName)) {}
    virtual ~CoreEvent() = default;
    virtual const std::string& GetEventName() const { return _eventName; }

protected:
    std::string _eventName;
};

/// Base of the concrete events.
class CommonEvent : public CoreEvent {
public:
    explicit CommonEvent(std::string eventName) : CoreEvent(std::move(eventName)) {}
};

}  // namespace NorkCore
