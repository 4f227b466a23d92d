#include "elements/stars/AwardStar.h"

#include "engine/log/Log.h"

int AwardStar::TotalCount() const {
    return backupCount + star_blueCount + star_greenCount + star_rbCount + star_redCount + starCount +
           whiteCount;
}

void AwardStar::ShowStar(engine::Vector3 point) {
    int n = TotalCount();
    if (n == 0) return;
    ++scatterCount;
    // The stars themselves (their throw, fall and pick-up) come with the star elements; until
    // then the scatter is written to the log.
    engine::Log::Info("{}: {} stars scattered from ({:.2f}, {:.2f}, {:.2f})", name(), n, point.x, point.y,
                      point.z);
}
