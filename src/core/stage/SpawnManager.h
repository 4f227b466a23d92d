#pragma once
#include <vector>

#include "engine/scene/Ref.h"

class Star;
namespace engine {
class Transform;
}  // namespace engine

/// Holds the "Spawn" container object, the stars lying in the arena and the coin pick-up range
/// while the range prop is active.
class SpawnManager {
public:
    static SpawnManager& Instance();
    /// Creates the "Spawn" object (once) and the instance.
    static void Init();
    /// The "Spawn" object's transform (the range prop hangs on it).
    engine::Transform* GetSpawnContainer();

    void AddStar(Star& star);
    void RemoveStar(Star& star);
    /// Ends every star (each removes itself through its own destroy), then empties the list.
    void DestoryAllStar();
    /// Stars alive in the arena.
    int StarCount() const;

    void StartRange() { isRange = true; }
    void StopRange() { isRange = false; }
    bool GetIsRange() const { return isRange; }
    void SetRangeValue(float value) { rangeValue = value; }
    float GetRangeValue() const { return rangeValue; }

    std::vector<engine::Ref<Star>> allStar;
    bool isRange = false;
    float rangeValue = 0;

private:
    engine::Ref<engine::Transform> _spawnContainer;
};
