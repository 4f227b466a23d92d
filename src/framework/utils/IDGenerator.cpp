/*
 * Builds ids from a millisecond clock, two configured numbers and a per-millisecond counter. A
 * generator takes the shared state of the context that is current when it is constructed and keeps
 * using it afterwards. GetId holds the state's lock from reading the clock to composing the id, so
 * concurrent calls cannot receive the same time and sequence pair.
 */
#include "framework/utils/IDGenerator.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Context.h"
#include "framework/utils/TimeUtil.h"

namespace NorkCore {

struct IDGenerator::Shared {
    std::mutex lock;
    std::int64_t machineId = 0;
    std::int64_t datacenterId = 0;
    std::int64_t sequence = 0;
    // Starts below any normal clock reading, so the first id takes the branch that resets the
    // sequence.
    std::int64_t lastTimestamp = -1;
    std::function<std::int64_t()> now;

    std::int64_t Now() const { return now ? now() : TimeUtil::GetTimeStamp(1970); }
};

namespace {

constexpr int kSequenceBits = 12;
constexpr int kMachineShift = 12;
constexpr int kDatacenterShift = 17;
constexpr int kTimestampShift = 22;
constexpr std::int64_t kSequenceMask = (1 << kSequenceBits) - 1;
// Five bits each: the machine id fills bits 12 to 16 and the data-centre id bits 17 to 21. A
// larger number would spill into the next field.
constexpr std::int64_t kMaxId = 31;

// Owned by the context, so a fresh context starts with fresh ids; generators keep it alive.
struct IdState {
    std::shared_ptr<IDGenerator::Shared> shared = std::make_shared<IDGenerator::Shared>();
};

std::shared_ptr<IDGenerator::Shared> CurrentShared() {
    return engine::Context::Current().Service<IdState>().shared;
}

}  // namespace

IDGenerator::IDGenerator() : _shared(CurrentShared()) {}

IDGenerator::IDGenerator(std::int64_t machineId) : IDGenerator(machineId, -1) {}

IDGenerator::IDGenerator(std::int64_t machineId, std::int64_t datacenterId) : IDGenerator() {
    // Both are checked before either changes, so a rejected generator leaves the shared ids alone.
    if (machineId > kMaxId) throw std::invalid_argument("machineid is illegal");
    if (datacenterId > kMaxId) throw std::invalid_argument("objectData center id is illegal");
    std::lock_guard guard(_shared->lock);
    // A negative argument means "keep the current value", which is how the one-argument
    // constructor leaves the data-centre id alone.
    if (machineId >= 0) _shared->machineId = machineId;
    if (datacenterId >= 0) _shared->datacenterId = datacenterId;
}

std::int64_t IDGenerator::GetId() {
    Shared& s = *_shared;
    std::lock_guard guard(s.lock);
    std::int64_t timestamp = s.Now();
    if (timestamp < s.lastTimestamp) {
        throw std::runtime_error("时间戳比上一次生成ID时时间戳还小，故异常");
    }
    if (timestamp == s.lastTimestamp) {
        // The mask wraps 4095 + 1 to 0, which signals that this millisecond's 4096 numbers are
        // used up and a later time stamp is needed.
        s.sequence = (s.sequence + 1) & kSequenceMask;
        if (s.sequence == 0) {
            int sleeps = 0;
            while (timestamp <= s.lastTimestamp) {
                if (sleeps == 10) throw std::runtime_error("machine time may be wrong");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++sleeps;
                timestamp = s.Now();
            }
        }
    } else {
        s.sequence = 0;
    }
    s.lastTimestamp = timestamp;
    // With machine 3, data centre 1 and sequence 5 the low 22 bits are 131072 + 12288 + 5 =
    // 143365.
    return ((timestamp - kEpochOffset) << kTimestampShift) | (s.datacenterId << kDatacenterShift) |
           (s.machineId << kMachineShift) | s.sequence;
}

void IDGenerator::SetTimeSource(std::function<std::int64_t()> now) {
    auto shared = CurrentShared();
    std::lock_guard guard(shared->lock);
    shared->now = std::move(now);
}

}  // namespace NorkCore
