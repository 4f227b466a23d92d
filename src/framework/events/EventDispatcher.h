#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/events/Delegate.h"
#include "framework/events/CoreEvent.h"

namespace NorkCore {

/// Listener of named events.
using EventListener = engine::Delegate<void(CoreEvent&)>;

/// An event hub: listeners by event name, each name with one ordered listener list. A listener
/// is added once per name; dispatch works on the list as it was when the dispatch began.
class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    /// Appends the listener to the name's list unless it is already there; empty listeners are ignored.
    virtual void AddEventListener(const std::string& eventName, const EventListener& listener);
    /// Removes the listener; a name whose list becomes empty is forgotten.
    virtual void RemoveListener(const std::string& eventName, const EventListener& listener);
    /// Calls every listener of the event's name in the order they were added. A listener that
    /// throws stops the dispatch and the error reaches the caller.
    virtual void DispatchEvent(CoreEvent& event);

    bool HasListeners(const std::string& eventName) const { return _eventLists.count(eventName) != 0; }

protected:
    std::map<std::string, std::vector<EventListener>> _eventLists;
};

}  // namespace NorkCore
