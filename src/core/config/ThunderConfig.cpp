#include "core/config/ThunderConfig.h"

#include "engine/assets/FieldReader.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void ThunderConfig::Read(const engine::FieldReader& f) {
    StartTime = f.Float("StartTime", StartTime);
    WarningTime = f.Float("WarningTime", WarningTime);
    Interval = f.Float("Interval", Interval);
    DisapperaTimer = f.Float("DisapperaTimer", DisapperaTimer);
    Range = f.Float("Range", Range);
}
