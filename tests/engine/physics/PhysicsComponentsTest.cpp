/*
 * Checks the path from JSON fields to working physics components. The component types are
 * registered first; the registry then makes a component by its type name and fills it from a field
 * reader, and bad values surface as a TemplateError. The last test goes the whole way, parsing a
 * template, instantiating it and simulating the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/PhysicsTestContext.h"

using namespace engine;

namespace {

// Makes a component by its registered name and fills it from the fields. The cast is unchecked, so
// T must be the class registered under that name or one of its bases. Ownership passes to the
// returned pointer, and a TemplateError from the read goes through to the caller.
template <typename T>
std::unique_ptr<T> Read(const std::string& type, const nlohmann::json& fields) {
    auto component = ComponentRegistry::Instance().Make(type);
    EXPECT_TRUE(component) << type;
    ComponentRegistry::Instance().Read(type, *component, FieldReader(fields, "SceneObject/Test.json", type));
    return std::unique_ptr<T>(static_cast<T*>(component.release()));
}

TEST(PhysicsComponents, TemplatesSetTheDesignerFields) {
    RegisterPhysicsComponents();
    auto body = Read<Rigidbody>(
        "Rigidbody",
        {{"mass", 999}, {"useGravity", false}, {"constraints", 84}, {"isKinematic", true}, {"drag", 0.5}});
    EXPECT_EQ(body->mass(), 999.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), 84);
    EXPECT_EQ(body->drag(), 0.5f);

    auto capsule = Read<CapsuleCollider>(
        "CapsuleCollider",
        {{"radius", 0.3}, {"height", 1.5}, {"direction", 2}, {"isTrigger", true}, {"center", {0, 0.5, 0}}});
    EXPECT_EQ(capsule->radius(), 0.3f);
    EXPECT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(capsule->TypeName(), "CapsuleCollider");
    EXPECT_EQ(ComponentRegistry::Instance().Make("MeshCollider")->TypeName(), "MeshCollider");
}

TEST(PhysicsComponents, BadFieldsNameTheFileAndKey) {
    RegisterPhysicsComponents();
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* key;
    };
    // Each value is just outside what is accepted: mass must be above zero, a direction is 0, 1 or
    // 2, one negative axis spoils a whole size, and 85 is the accepted mask 84 with its lowest bit
    // set as well.
    const Case cases[] = {
        {"SphereCollider", {{"radius", -1}}, "radius"},
        {"Rigidbody", {{"mass", 0}}, "mass"},
        {"Rigidbody", {{"constraints", 85}}, "constraints"},
        {"CapsuleCollider", {{"direction", 3}}, "direction"},
        {"BoxCollider", {{"size", {1, -2, 1}}}, "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            Read<Component>(c.type, c.fields);
            // Reached only if the read did not throw, which would mean that the bad value was let
            // in.
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("SceneObject/Test.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
}

}  // namespace

namespace {

TEST(PhysicsComponents, InstantiatedTemplateSimulatesWithItsFields) {
    RegisterPhysicsComponents();
    PhysicsTestContext t;
    t.StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
    Template crate = Template::Parse(R"({
        "name": "Crate", "position": [0, 3, 0],
        "components": [
            {"type": "Rigidbody", "mass": 2, "constraints": 112},
            {"type": "BoxCollider", "size": [1, 1, 1]}
        ],
        "children": [
            {"name": "Pickup", "components": [{"type": "SphereCollider", "radius": 1.5, "isTrigger": true}]}
        ]
    })",
                                     "SceneObject/Crate.json");
    GameObject* go = Instantiate(crate);
    ASSERT_TRUE(go);
    ContactRecorder& log = t.Record(*go);

    t.Simulate(2.0);

    auto* body = go->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass(), 2.0f);
    // Half the crate's size above the ground's top face: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(go->transform().position().y, 1.0f, 0.02f);
    EXPECT_EQ(log.Count("collision-enter"), 1);
    // The pickup's radius of 1.5 meets the ground when the crate is at 2.0, one unit before the
    // box lands. The recorder on the crate hears of it because the child's collider belongs to the
    // crate's body.
    EXPECT_EQ(log.Count("trigger-enter"), 1);  // the child trigger reaches the ground first
    auto* pickup = go->transform().Find("Pickup")->gameObject().GetComponent<SphereCollider>();
    EXPECT_EQ(pickup->attachedRigidbody(), body);
}

}  // namespace
