#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/EventDispatcher.h"
#include "support/Checked.h"

using NorkCore::CommonEvent;
using NorkCore::CoreEvent;
using NorkCore::EventDispatcher;

namespace {

struct Listener {
    std::vector<std::string> heard;
    void On(CoreEvent& e) { heard.push_back(e.GetEventName()); }
    void Throw(CoreEvent&) { throw std::runtime_error("listener failed"); }
};

}  // namespace

TEST(EventDispatcher, AddRemoveAndDispatchRules) {
    EventDispatcher hub;
    Listener a, b;
    CommonEvent ping("ping"), pong("pong"), nobody("nobody");

    hub.AddEventListener("ping", {&a, &Listener::On});
    hub.AddEventListener("ping", {&a, &Listener::On});  // same target and method: one entry
    hub.AddEventListener("pong", {&a, &Listener::On});
    hub.AddEventListener("ping", {&b, &Listener::On});
    hub.AddEventListener("ping", {});  // empty listener ignored
    hub.DispatchEvent(ping);
    hub.DispatchEvent(pong);
    hub.DispatchEvent(nobody);  // nobody listens: nothing happens
    EXPECT_EQ(a.heard, (std::vector<std::string>{"ping", "pong"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"ping"}));

    hub.RemoveListener("pong", {&a, &Listener::On});
    EXPECT_FALSE(hub.HasListeners("pong"));  // the last listener gone: the name is forgotten
    hub.RemoveListener("never", {&a, &Listener::On});
    hub.AddEventListener("pong", {&b, &Listener::On});
    hub.DispatchEvent(pong);
    EXPECT_EQ(testsupport::Last(b.heard, "heard"), "pong");
}

TEST(EventDispatcher, AThrowingListenerStopsTheDispatchAndChangesDuringOneTakeEffectNextTime) {
    EventDispatcher hub;
    Listener a, late;
    CommonEvent e("e");
    int calls = 0;
    // The lambda adds late each time it runs, so the second dispatch asks for the same
    // registration again. That dispatch still gives late exactly one call.
    NorkCore::EventListener adder = [&](CoreEvent&) {
        ++calls;
        hub.AddEventListener("e", {&late, &Listener::On});
    };
    hub.AddEventListener("e", adder);
    hub.DispatchEvent(e);
    EXPECT_TRUE(late.heard.empty());  // added during the dispatch: not called by it
    hub.DispatchEvent(e);
    EXPECT_EQ(late.heard.size(), 1u);

    EventDispatcher failing;
    failing.AddEventListener("e", {&a, &Listener::Throw});
    // late is registered after the thrower, so the exception leaves DispatchEvent before its turn
    // comes. Its list keeps the single entry from the first hub.
    failing.AddEventListener("e", {&late, &Listener::On});
    EXPECT_THROW(failing.DispatchEvent(e), std::runtime_error);
    EXPECT_EQ(late.heard.size(), 1u);
}
