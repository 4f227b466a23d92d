#include "core/config/SnakeConfig.h"

#include "engine/assets/FieldReader.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void SnakeConfig::Read(const engine::FieldReader& f) {
    HP = f.Int("HP", HP);
    Speed = f.Float("Speed", Speed);
    TurnRadius = f.Float("TurnRadius", TurnRadius);
    if (TurnRadius <= 0) f.Fail("TurnRadius", "must be greater than 0");
    FoldSpeed = f.Float("FoldSpeed", FoldSpeed);
    InitLength = f.Int("InitLength", InitLength);
    BodyGap = f.Float("BodyGap", BodyGap);
    AP = f.Float("AP", AP);
    HitSpeed = f.Float("HitSpeed", HitSpeed);
    BodyHurtMainColor = f.ColorValue("BodyHurtMainColor", BodyHurtMainColor);
    BodyHurtEmissionColor = f.ColorValue("BodyHurtEmissionColor", BodyHurtEmissionColor);
}
