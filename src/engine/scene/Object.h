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
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return _slot; }
    std::uint32_t SlotGeneration() const { return _generation; }

    /// The live object in a slot, or null when the generation no longer matches.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t _slot;
    std::uint32_t _generation;
};

}  // namespace engine
