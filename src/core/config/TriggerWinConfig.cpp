#include "core/config/TriggerWinConfig.h"

#include "engine/assets/FieldReader.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void TriggerWinConfig::Read(const engine::FieldReader& f) {
    slotNum = f.Int("slotNum", slotNum);
    accelerat = f.Float("accelerat", accelerat);
    angleSpeed = f.Float("angleSpeed", angleSpeed);
    autoStopTime = f.Float("autoStopTime", autoStopTime);
    minSpeed = f.Float("minSpeed", minSpeed);
    resultsIDs = f.Ints("resultsIDs");
}
