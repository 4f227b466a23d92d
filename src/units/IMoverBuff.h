#pragma once
#include <cstdint>

class IMover;

/// A contribution to a unit's velocity; the mover lets each one write its speed every step.
class IMoverBuff {
public:
    virtual ~IMoverBuff() = default;
    virtual std::int32_t weight() const = 0;
    virtual void SetWeight(std::int32_t weight) = 0;
    /// Writes this buff's speed into the mover.
    virtual void UpdateSpeed(IMover& mover) = 0;
};
