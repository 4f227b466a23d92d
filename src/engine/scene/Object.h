#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Base of everything that lives in the scene (objects and components). Each instance holds a
/// slot in a process-wide table whose generation changes when the instance dies, so a `Ref`
/// taken earlier reads as null afterwards instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return _slot; }
    std::uint32_t SlotGeneration() const { return _generation; }

    /// The live object in a slot, or null when the generation no longer matches.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        // Inline: every Ref read comes through here.
        if (slot >= s_slots.size()) return nullptr;
        const RefSlot& s = s_slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

protected:
    /// A copy is a new instance with a slot of its own (a component copied from a prototype).
    Object(const Object&) : Object() {}

private:
    struct RefSlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised (empty vectors), so usable from any static constructor.
    static inline std::vector<RefSlot> s_slots;
    static inline std::vector<std::uint32_t> s_free;

    std::uint32_t _slot;
    std::uint32_t _generation;
};

}  // namespace engine
