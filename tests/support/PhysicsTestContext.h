/*
 * Builds small physics scenes in an engine context of its own, advances them in 0.02 s steps and
 * logs the contact callbacks that chosen objects receive. A test creates its objects through the
 * helpers, attaches a recorder to those it wants to watch, simulates, then queries the log by
 * callback name. The recorder has to be attached before the steps of interest, because it logs
 * only what is delivered to it.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

/// Records the contact callbacks its object receives.
class ContactRecorder : public engine::Component {
public:
    // Holds copies of the name and contacts, so an entry stays readable after the callback has
    // returned.
    struct Entry {
        std::string what;   // "trigger-enter", "collision-stay", ...
        std::string other;  // the other object's name
        // Empty for trigger entries; only the collision callbacks fill it.
        std::vector<engine::ContactPoint> contacts;
    };
    std::vector<Entry> log;

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : log) n += e.what == what ? 1 : 0;
        return n;
    }
    // The earliest matching entry, or null when there is none. The pointer goes into `log`, so a
    // later callback that grows the vector can invalidate it; use it before simulating further.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : log) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }

    void OnTriggerEnter(engine::Collider& o) override { log.push_back({"trigger-enter", o.name(), {}}); }
    void OnTriggerStay(engine::Collider& o) override { log.push_back({"trigger-stay", o.name(), {}}); }
    void OnTriggerExit(engine::Collider& o) override { log.push_back({"trigger-exit", o.name(), {}}); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("collision-enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("collision-stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("collision-exit", c); }

private:
    void Add(const char* what, const engine::Collision& c) {
        log.push_back({what, c.gameObject->name(), c.contacts});
    }
};

/// A fresh context stepped at the fixed step (one fixed step per frame), with helpers that
/// build physics objects.
struct PhysicsTestContext {
    static constexpr double kStep = 0.02;
    engine::Context ctx;

    engine::Scene& scene() { return ctx.scene(); }

    /// Runs whole fixed steps for `seconds`.
    void Simulate(double seconds) {
        // Rounds to the nearest step, so a quotient falling just under a whole number does not
        // lose one: 0.5 s gives 25 steps, 0.005 s gives none.
        int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) ctx.Step(kStep);
    }

    // The box and sphere helpers start here, so position and layer are set before a collider or
    // body is added.
    engine::GameObject& Object(const std::string& name, engine::Vector3 position, int layer = 0) {
        engine::GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }
    /// A static box (no body).
    engine::BoxCollider& StaticBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   int layer = 0, bool trigger = false) {
        engine::GameObject& go = Object(name, position, layer);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    /// A sphere with a dynamic body.
    engine::Rigidbody& DynamicSphere(const std::string& name, engine::Vector3 position, float radius = 0.5f,
                                     bool gravity = true) {
        // No layer is passed, so the sphere is on layer 0.
        engine::GameObject& go = Object(name, position);
        go.AddComponent<engine::SphereCollider>().SetRadius(radius);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(gravity);
        return body;
    }
    ContactRecorder& Record(engine::GameObject& go) { return go.AddComponent<ContactRecorder>(); }
};
