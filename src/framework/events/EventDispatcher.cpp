/*
 * Registers, removes and calls listeners by event name. A name has a map entry only while it has
 * listeners, which is what HasListeners relies on.
 */
#include "framework/events/EventDispatcher.h"

#include <algorithm>

namespace NorkCore {

void EventDispatcher::AddEventListener(const std::string& eventName, const EventListener& listener) {
    // Checked before operator[], which would create an empty list for the name.
    if (!listener) return;
    auto& list = _eventLists[eventName];
    if (std::find(list.begin(), list.end(), listener) != list.end()) return;
    list.push_back(listener);
}

void EventDispatcher::RemoveListener(const std::string& eventName, const EventListener& listener) {
    auto it = _eventLists.find(eventName);
    if (it == _eventLists.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos == list.end()) return;
    list.erase(pos);
    if (list.empty()) _eventLists.erase(it);
}

void EventDispatcher::DispatchEvent(CoreEvent& event) {
    auto it = _eventLists.find(event.GetEventName());
    if (it == _eventLists.end()) return;
    // The copy keeps the loop valid when listeners add or remove others. One removed during the
    // dispatch is still called this time; one added waits for the next.
    const std::vector<EventListener> snapshot = it->second;
    for (const auto& listener : snapshot) listener(event);
}

}  // namespace NorkCore
