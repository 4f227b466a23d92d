/*
 * Checks that a component's event subscriptions end with the component, however it is destroyed:
 * at the next frame, at once, or in the middle of a raise. Listener keeps its connections as a
 * member, MakeListener subscribes it, and the shared list of calls shows who was reached and in
 * what order.
 */
#include <gtest/gtest.h>

#include "engine/events/Connections.h"
#include "engine/events/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TestContext.h"

namespace {

// A component that subscribes through scoped connections and never unsubscribes by hand.
class Listener : public engine::Component {
public:
    void Listen(engine::Event<int>& e) { _connections += e.Connect({this, &Listener::OnHit}); }
    // Records the call before running the hook, so "killer:1" is logged ahead of whatever the hook
    // destroys.
    void OnHit(int v) {
        calls->push_back(name() + ":" + std::to_string(v));
        if (onHit) onHit();
    }

    std::vector<std::string>* calls = nullptr;
    std::function<void()> onHit;

private:
    // Destroyed together with the component, which is what ends the subscriptions.
    engine::Connections _connections;
};

Listener& MakeListener(TestContext& t, const std::string& name, engine::Event<int>& e,
                       std::vector<std::string>& calls) {
    auto& l = t.CreateWith<Listener>(name);
    // Set before subscribing, because OnHit writes through this pointer unchecked.
    l.calls = &calls;
    l.Listen(e);
    return l;
}

}  // namespace

TEST(ComponentConnection, DestroyedListenerIsNotCalledAfterwards) {
    // Declared first and so destroyed last: the event goes before the listeners still in the
    // scene.
    TestContext t;
    std::vector<std::string> calls;
    engine::Event<int> e;
    Listener& gone = MakeListener(t, "gone", e, calls);
    MakeListener(t, "kept", e, calls);
    t.scene().Destroy(&gone.gameObject());
    // Destroy is given a frame to take effect; DestroyImmediate further down needs none.
    t.Frames(1);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:1"}));
    EXPECT_EQ(e.Count(), 1u);

    // A component removed on its own, its object staying, ends its connections as well.
    Listener& second = MakeListener(t, "second", e, calls);
    t.scene().DestroyImmediate(static_cast<engine::Component*>(&second));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:2"}));
}

TEST(ComponentConnection, ListenerDestroyedDuringARaiseIsSkipped) {
    TestContext t;
    std::vector<std::string> calls;
    engine::Event<int> e;
    Listener& killer = MakeListener(t, "killer", e, calls);
    Listener& victim = MakeListener(t, "victim", e, calls);
    Listener& byObject = MakeListener(t, "byObject", e, calls);
    MakeListener(t, "last", e, calls);
    // The killer subscribed first, so both victims are still waiting for their turn in this raise.
    // One loses only its component, the other its whole object; "last" shows that the raise
    // carries on past them.
    killer.onHit = [&] {
        t.scene().DestroyImmediate(static_cast<engine::Component*>(&victim));
        t.scene().DestroyImmediate(&byObject.gameObject());
    };
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer:1", "last:1"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(ComponentConnection, EventOwnerDestroyedBeforeItsListener) {
    TestContext t;
    std::vector<std::string> calls;
    auto e = std::make_unique<engine::Event<int>>();
    Listener& l = MakeListener(t, "l", *e, calls);
    // The listener still holds a connection to this event, and ending it later must not touch the
    // destroyed event.
    e.reset();
    t.scene().Destroy(&l.gameObject());
    t.Frames(1);
    EXPECT_TRUE(calls.empty());
}
