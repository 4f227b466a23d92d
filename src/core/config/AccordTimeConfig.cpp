#include "core/config/AccordTimeConfig.h"

#include <utility>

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
    // Periods divide elapsed time; a zero one would refill energy without end.
    for (auto [key, value] : {std::pair{"AddUpTime", AddUpTime}, std::pair{"circleTime", circleTime},
                              std::pair{"vigorTime", vigorTime}}) {
        if (value <= 0) f.Fail(key, "must be a number of seconds greater than 0");
    }
    for (auto [key, value] : {std::pair{"vigorNum", vigorNum}, std::pair{"autoVigorNumMax", autoVigorNumMax},
                              std::pair{"playGameVigorNum", playGameVigorNum},
                              std::pair{"levelPassVigorNum", levelPassVigorNum}}) {
        if (value < 0) f.Fail(key, "must not be negative");
    }
    if (vigorNumMax < autoVigorNumMax) f.Fail("vigorNumMax", "must not be less than autoVigorNumMax");
}
