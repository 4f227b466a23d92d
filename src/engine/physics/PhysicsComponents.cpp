#include "engine/physics/PhysicsComponents.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

float NonNegative(const FieldReader& f, std::string_view key, float fallback) {
    float v = f.Float(key, fallback);
    // Written as a negated comparison so that NaN fails too; v < 0 would let it through.
    if (!(v >= 0.0f)) f.Fail(key, fmt::format("must not be negative (is {})", v));
    return v;
}

void ReadCollider(Collider& c, const FieldReader& f) {
    c.SetIsTrigger(f.Bool("isTrigger", false));
    c.SetCenter(f.Vec3("center", Vector3::zero()));
    // Size fields are set after this call. Should the collider be in the world by then, their
    // setters rebuild the shape.
    c.SetEnabled(f.Bool("enabled", true));
}

void ReadBox(BoxCollider& c, const FieldReader& f) {
    ReadCollider(c, f);
    Vector3 size = f.Vec3("size", Vector3::one());
    // Checked here because SetSize would quietly turn a negative component into 0.
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) f.Fail("size", "must not have negative components");
    c.SetSize(size);
}

}  // namespace

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& b, const FieldReader& f) {
        float mass = f.Float("mass", 1.0f);
        if (!(mass > 0.0f)) f.Fail("mass", fmt::format("must be positive (is {})", mass));
        b.SetMass(mass);
        b.SetUseGravity(f.Bool("useGravity", true));
        b.SetIsKinematic(f.Bool("isKinematic", false));
        int constraints = f.Int("constraints", RigidbodyConstraints::None);
        if (constraints < 0 || (constraints & ~RigidbodyConstraints::FreezeAll) != 0) {
            f.Fail("constraints",
                   fmt::format("is not a constraint mask (is {}; bits 2..64 only)", constraints));
        }
        b.SetConstraints(constraints);
        b.SetDrag(NonNegative(f, "drag", 0.0f));
        b.SetAngularDrag(NonNegative(f, "angularDrag", 0.05f));
    });
    registry.Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const FieldReader& f) {
        ReadCollider(c, f);
        c.SetRadius(NonNegative(f, "radius", 0.5f));
    });
    registry.Register<BoxCollider>("BoxCollider", ReadBox);
    registry.Register<MeshCollider>("MeshCollider",
                                    [](MeshCollider& c, const FieldReader& f) { ReadBox(c, f); });
    registry.Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, const FieldReader& f) {
        ReadCollider(c, f);
        c.SetRadius(NonNegative(f, "radius", 0.5f));
        c.SetHeight(NonNegative(f, "height", 2.0f));
        int direction = f.Int("direction", 1);
        if (direction < 0 || direction > 2)
            f.Fail("direction", fmt::format("must be 0, 1 or 2 (is {})", direction));
        c.SetDirection(direction);
    });
    // The pool's stock is cloned from one copy of each template: the read settings are copied; the
    // bodies and shapes are made when the copy is woken.
    registry.AllowCopyOfRead<Rigidbody>("Rigidbody", [](Rigidbody& b, const Rigidbody& o) {
        b.SetMass(o.mass());
        b.SetUseGravity(o.useGravity());
        b.SetIsKinematic(o.isKinematic());
        b.SetConstraints(o.constraints());
        b.SetDrag(o.drag());
        b.SetAngularDrag(o.angularDrag());
    });
    registry.AllowCopyOfRead<SphereCollider>("SphereCollider",
                                             [](SphereCollider& c, const SphereCollider& o) {
                                                 c.SetIsTrigger(o.isTrigger());
                                                 c.SetCenter(o.center());
                                                 c.SetRadius(o.radius());
                                             });
}

}  // namespace engine
