/*
 * Makes the snake's components known to the component registry by name. SnakeLook and
 * PlayerController also get a callback that fills their fields from a field reader.
 */
#include "snake/SnakeComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "snake/PlayerController.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeHead.h"
#include "snake/SnakeLook.h"

void RegisterSnakeComponents() {
    // The strings are the lookup names, so renaming one must go together with the data that uses
    // it.
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Snake>("Snake");
    reg.Register<SnakeHead>("SnakeHead");
    reg.Register<SnakeBody>("SnakeBody");
    reg.Register<SnakeLook>("SnakeLook", [](SnakeLook& l, const engine::FieldReader& f) {
        l.tailTint = f.ColorValue("tailTint", l.tailTint);
        l.tailScale = f.Float("tailScale", l.tailScale);
        l.bobHeight = f.Float("bobHeight", l.bobHeight);
        l.bobWavelength = f.Float("bobWavelength", l.bobWavelength);
        l.growTime = f.Float("growTime", l.growTime);
        l.pupilTravel = f.Float("pupilTravel", l.pupilTravel);
        // The checks come after all the reads and so judge the final values. A tailScale of 2
        // passes and 0 fails; growTime may be 0, while bobWavelength may not.
        if (l.tailScale <= 0 || l.tailScale > 2) f.Fail("tailScale", "must be above 0 and at most 2");
        if (l.bobWavelength <= 0) f.Fail("bobWavelength", "must be above 0");
        if (l.growTime < 0) f.Fail("growTime", "must not be negative");
    });
    reg.Register<PlayerController>("PlayerController", [](PlayerController& p, const engine::FieldReader& f) {
        p.joystickPath = f.String("joystickPath", p.joystickPath);
    });
}
