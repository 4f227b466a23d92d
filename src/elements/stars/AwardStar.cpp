#include "elements/stars/AwardStar.h"

#include "core/pool/ObjectPool.h"
#include "elements/stars/Star.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

// Sums the configured counts; a scatter can release fewer when the pool has no star to give.
int AwardStar::TotalCount() const {
    return backupCount + star_blueCount + star_greenCount + star_rbCount + star_redCount + starCount +
           whiteCount;
}

// Works in two passes, because the angle between stars depends on how many the pool really
// delivered.
void AwardStar::ShowStar(engine::Vector3 point) {
    const std::pair<const char*, std::int32_t> kinds[] = {
        {"backup", backupCount},   {"star_blue", star_blueCount}, {"star_green", star_greenCount},
        {"star_rb", star_rbCount}, {"star_red", star_redCount},   {"star", starCount},
        {"white", whiteCount},
    };
    ObjectPool& pool = ObjectPool::Instance();
    for (auto [name, count] : kinds) {
        for (std::int32_t i = 0; i < count; ++i) {
            engine::GameObject* go = pool.GetStar(name);
            Star* star = go ? go->GetComponent<Star>() : nullptr;
            if (star) _stars.emplace_back(star);
        }
    }
    const std::size_t n = _stars.size();
    if (n == 0) return;
    // Counted after the empty check, so a call that releases nothing is not a scatter.
    ++scatterCount;
    // Four stars give 90 degrees, so they leave at 0, 90, 180 and 270 degrees around the vertical
    // axis, starting from starAngle.
    perAngle = 360.0f / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        Star* star = _stars[i].Get();
        if (!star) continue;
        engine::Vector3 direction =
            engine::Quaternion::Euler(0, perAngle * static_cast<float>(i), 0) * starAngle;
        star->StartFall(point, direction);
    }
    // Without this the next scatter would drop these stars again and narrow its angle by counting
    // them.
    _stars.clear();
}
