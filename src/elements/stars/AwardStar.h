#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Star;

/// The stars a monster or flower scatters, by kind (each count names a star template).
class AwardStar : public engine::Component {
public:
    std::string_view TypeName() const override { return "AwardStar"; }

    /// Scatters this element's stars from `point`, fanned out evenly.
    void ShowStar(engine::Vector3 point);
    /// Stars of all kinds.
    int TotalCount() const;

    std::int32_t backupCount = 0;
    std::int32_t star_blueCount = 0;
    std::int32_t star_greenCount = 0;
    std::int32_t star_rbCount = 0;
    std::int32_t star_redCount = 0;
    std::int32_t starCount = 0;
    std::int32_t whiteCount = 0;
    /// Degrees between two neighbouring stars of the last scatter.
    float perAngle = 0;
    /// The direction of the first star.
    engine::Vector3 starAngle{1, 0, 0};
    /// How often the stars were scattered.
    int scatterCount = 0;

private:
    std::vector<engine::Ref<Star>> _stars;
};
