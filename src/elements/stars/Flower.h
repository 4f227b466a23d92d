#pragma once
#include "elements/base/CirclableElements.h"
#include "engine/scene/Ref.h"

class AwardStar;

/// A hidden spot of the level: the first loop around it shows it and scatters its stars.
class Flower : public CirclableElements {
public:
    std::string_view TypeName() const override { return "Flower"; }
    void BeCircled(float ap) override;
    /// Only hidden flowers can be enclosed.
    bool CanCheckCircle() override;
    void Appear();
    void Disappear();
    /// Scatters the stars, the first time only.
    void InitSpawn();
    /// The stars the flower will still scatter: all of them until it has opened, then none.
    int StarsToCome();

    bool _isInitSpawn = false;
    engine::Ref<AwardStar> InitSpawnStars;
};
