/*
 * Pins down the rules of Event, Delegate and ScopedConnection: order of calls, what counts as the
 * same handler, and what happens when handlers change the event while it is being raised. A raise
 * works on the handlers present when it began, so plain additions and removals show from the next
 * one, while a disconnected ScopedConnection is skipped at once. The logs of called handlers make
 * these orders visible.
 */
#include <gtest/gtest.h>

#include "engine/events/Event.h"

using engine::Delegate;
using engine::Event;

namespace {

// A plain struct without a base class: a delegate needs only an object and a matching method.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnHit(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

}  // namespace

TEST(Event, SameDelegateTwiceRunsTwiceAndIsRemovedOneAtATime) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> hit;
    hit += Delegate<void(int)>(&a, &Listener::OnHit);
    hit += Delegate<void(int)>(&b, &Listener::OnHit);
    hit += Delegate<void(int)>(&a, &Listener::OnHit);
    hit.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    // A delegate built anew from the same object and method is "the same handler".
    EXPECT_TRUE(hit.Remove(Delegate<void(int)>(&a, &Listener::OnHit)));
    log.clear();
    hit.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));  // the last one added went first

    // Object and method must both match: a is still subscribed, but with OnHit, so nothing is
    // removed.
    EXPECT_FALSE(hit.Remove(Delegate<void(int)>(&a, &Listener::OnOther)));  // other method
    EXPECT_FALSE(hit.Remove(Delegate<void(int)>(&b, &Listener::OnOther)));
    // Takes the last remaining entry of a. The next Remove finds none and returns false, which
    // leaves only b.
    hit -= Delegate<void(int)>(&a, &Listener::OnHit);
    EXPECT_FALSE(hit.Remove(Delegate<void(int)>(&a, &Listener::OnHit)));
    EXPECT_EQ(hit.Count(), 1u);
}

TEST(Event, LambdaDelegatesEqualOnlyTheirCopies) {
    int calls = 0;
    Event<> e;
    // The two lambdas have the same body but are separate delegates; only a copy of the first
    // equals it.
    Delegate<void()> first([&] { ++calls; });
    Delegate<void()> second([&] { ++calls; });
    e += first;
    e += second;
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(e.Remove(Delegate<void()>(first)));
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.Contains(first));
    EXPECT_TRUE(e.Contains(second));
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    std::vector<std::string> log;
    Event<int> e;
    Delegate<void(int)> late([&](int v) { log.push_back("late" + std::to_string(v)); });
    Delegate<void(int)> victim([&](int v) { log.push_back("victim" + std::to_string(v)); });
    // Declared empty before it is assigned, so the lambda can capture it by reference and remove
    // itself when it runs.
    Delegate<void(int)> self;
    self = Delegate<void(int)>([&](int v) {
        log.push_back("self" + std::to_string(v));
        e.Remove(self);
        e.Remove(victim);
        e.Add(late);
    });
    e += self;
    e += victim;
    e.Invoke(1);
    // The victim still runs although self removed it before its turn, and late does not run yet.
    // The second raise finds only late.
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "victim1"}));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
}

TEST(Event, RemoveTargetDropsAllOfOneObject) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> e;
    e += Delegate<void(int)>(&a, &Listener::OnHit);
    e += Delegate<void(int)>(&b, &Listener::OnHit);
    e += Delegate<void(int)>(&a, &Listener::OnOther);
    // Drops both entries of a, though they use different methods.
    e.RemoveTarget(&a);
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<std::string>{"b5"}));
}

TEST(EventConnection, EndsWithItsOwnerWhicheverSideGoesFirst) {
    int calls = 0;
    Event<> e;
    {
        engine::ScopedConnection c = e.Connect([&] { ++calls; });
        e.Invoke();
        EXPECT_TRUE(c.connected());
    }
    // The scope has ended and its connection with it, so the count stays at 1.
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());

    // The event goes first: the connection outlives it and ends quietly.
    engine::ScopedConnection survivor;
    {
        Event<> shortLived;
        survivor = shortLived.Connect([&] { ++calls; });
        // The connection moves out and back again. Being moved from must not end it, so survivor
        // is still connected afterwards.
        engine::ScopedConnection moved = std::move(survivor);
        survivor = std::move(moved);
        EXPECT_TRUE(survivor.connected());
    }
    EXPECT_FALSE(survivor.connected());
    // Disconnecting again after the event is gone must do no harm.
    survivor.Disconnect();

    // Reassigning ends the old connection; Remove and RemoveTarget end it too.
    Listener a{nullptr, "a"};
    // This event is never raised, so the null log of the listener is never followed.
    Event<int> hit;
    engine::ScopedConnection c = hit.Connect({&a, &Listener::OnHit});
    c = hit.Connect({&a, &Listener::OnOther});
    EXPECT_EQ(hit.Count(), 1u);
    EXPECT_TRUE(hit.Remove({&a, &Listener::OnOther}));
    EXPECT_FALSE(c.connected());
    c = hit.Connect({&a, &Listener::OnHit});
    hit.RemoveTarget(&a);
    EXPECT_FALSE(c.connected());
    EXPECT_TRUE(hit.Empty());
}

TEST(EventConnection, MovingTheEventTakesItsConnectionsAlong) {
    int calls = 0;
    Event<> first;
    engine::ScopedConnection c = first.Connect([&] { ++calls; });
    // The connection was made on first, yet it has to find its handler in second, or the
    // Disconnect below would leave that handler subscribed.
    Event<> second = std::move(first);
    second.Invoke();
    EXPECT_EQ(calls, 1);
    c.Disconnect();
    EXPECT_TRUE(second.Empty());
}

TEST(EventConnection, EndedDuringARaiseIsSkippedByThatRaise) {
    std::vector<std::string> log;
    Event<> e;
    engine::ScopedConnection victim;
    Delegate<void()> removedOnly([&] { log.push_back("removed"); });
    e += [&] {
        log.push_back("first");
        victim.Disconnect();    // its owner is going away: not called again, not even now
        e.Remove(removedOnly);  // a plain removal keeps the snapshot: still called now
        e += [&] { log.push_back("added"); };
    };
    // Subscribed after the handler that disconnects it, so its turn is still to come when the
    // connection ends.
    victim = e.Connect([&] { log.push_back("victim"); });
    e += removedOnly;
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "removed"}));
    log.clear();
    e.Invoke();
    // The second raise runs "added" once: the first handler subscribes another copy during this
    // raise, and that one waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AHandlerMayDestroyTheEventItIsRaisedFrom) {
    std::vector<std::string> log;
    // Held by pointer so that a handler can destroy it during the raise.
    auto e = std::make_unique<Event<>>();
    engine::ScopedConnection later;
    *e += [&] {
        log.push_back("first");
        e.reset();
    };
    *e += [&] { log.push_back("second"); };
    // Unlike a Disconnect, destroying the event does not skip this handler: the raise under way
    // still reaches it, and only afterwards is the connection found ended.
    later = e->Connect([&] { log.push_back("connected"); });
    e->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "connected"}));
    EXPECT_FALSE(later.connected());
}
