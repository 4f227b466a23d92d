#pragma once

namespace engine {
class FieldReader;
}

/// Timing and size of the thunder strikes ("Config/default_thunder_config" or a level's own).
class ThunderConfig {
public:
    float StartTime = 10;
    float WarningTime = 1.5f;
    float Interval = 5;
    float DisapperaTimer = 2;
    float Range = 1.5f;

    void Read(const engine::FieldReader& f);
};
