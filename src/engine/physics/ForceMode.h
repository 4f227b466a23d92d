#pragma once

namespace engine {

/// How `Rigidbody::AddForce` applies its vector.
enum class ForceMode {
    Force,           ///< a force (mass-dependent), integrated over the next step
    Acceleration,    ///< an acceleration (mass-independent), integrated over the next step
    Impulse,         ///< an instant change of momentum (mass-dependent)
    VelocityChange,  ///< an instant change of velocity (mass-independent)
};

}  // namespace engine
