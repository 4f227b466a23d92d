#include "core/config/AccordTimeConfig.h"

#include "engine/assets/FieldReader.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void AccordTimeConfig::Read(const engine::FieldReader& f) {
    AddUpTime = f.Int("AddUpTime", AddUpTime);
    circleTime = f.Int("circleTime", circleTime);
    vigorTime = f.Int("vigorTime", vigorTime);
    vigorNum = f.Int("vigorNum", vigorNum);
    autoVigorNumMax = f.Int("autoVigorNumMax", autoVigorNumMax);
    vigorNumMax = f.Int("vigorNumMax", vigorNumMax);
    playGameVigorNum = f.Int("playGameVigorNum", playGameVigorNum);
    levelPassVigorNum = f.Int("levelPassVigorNum", levelPassVigorNum);
}
