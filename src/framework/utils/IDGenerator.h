#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace NorkCore {

/// Distributed 64-bit ids: (milliseconds since 1970 - 687888001020) << 22 | data-centre id << 17
/// | machine id << 12 | a 12-bit sequence within the millisecond. All generators of a context
/// share one state (ids, last time stamp, sequence) behind one lock, so they may be used from
/// several threads once made.
class IDGenerator {
public:
    /// Keeps the shared ids as they are.
    IDGenerator();
    /// Sets the shared machine id when not negative; above 31 throws "machineid is illegal".
    explicit IDGenerator(std::int64_t machineId);
    /// Also sets the data-centre id; above 31 throws "objectData center id is illegal".
    IDGenerator(std::int64_t machineId, std::int64_t datacenterId);

    /// The next id. Throws std::runtime_error when the clock went back since the last id, or
    /// when a wrapped sequence waited 10 ms without the clock moving on.
    std::int64_t GetId();

    /// Replaces the millisecond clock of the current context's generators (tests); an empty
    /// function restores the system clock.
    static void SetTimeSource(std::function<std::int64_t()> now);

    static constexpr std::int64_t kEpochOffset = 687888001020LL;

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace NorkCore
