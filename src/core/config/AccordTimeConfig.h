/*
 * Holds plain public numbers whose values written here stay in force when the record is missing,
 * because the shared instance is then left untouched.
 */
#pragma once

namespace engine {
class FieldReader;
}

/// Energy and daily-income timing ("Config/AccordTimeConfig").
class AccordTimeConfig {
public:
    int AddUpTime = 86400;
    int circleTime = 10;
    int vigorTime = 330;
    int vigorNum = 1;
    int autoVigorNumMax = 80;
    int vigorNumMax = 500;
    int playGameVigorNum = 5;
    int levelPassVigorNum = 5;

    void Read(const engine::FieldReader& f);
};
