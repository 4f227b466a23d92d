#include "core/config/TriggerWinConfig.h"

#include <fmt/format.h>

#include "engine/assets/FieldReader.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void TriggerWinConfig::Read(const engine::FieldReader& f) {
    slotNum = f.Int("slotNum", slotNum);
    accelerat = f.Float("accelerat", accelerat);
    angleSpeed = f.Float("angleSpeed", angleSpeed);
    autoStopTime = f.Float("autoStopTime", autoStopTime);
    minSpeed = f.Float("minSpeed", minSpeed);
    resultsIDs = f.Ints("resultsIDs");
    if (slotNum < 1 || slotNum > kMaxSlotNum)
        f.Fail("slotNum", fmt::format("must be 1 to {} reels", kMaxSlotNum));
    // A reel slides onto its result at minSpeed; at 0 it would never arrive.
    if (minSpeed <= 0) f.Fail("minSpeed", "must be greater than 0");
    // A reel without an entry draws its result like a negative entry, as the record's own
    // initial values (one reel, no entries) ask.
    for (int id : resultsIDs) {
        if (id >= kStripItems)
            f.Fail("resultsIDs", fmt::format("{} is no item of the {}-item strip (0 to {}, or negative)", id,
                                             kStripItems, kStripItems - 1));
    }
}
