/*
 * Registers the gate by name alone, with no field-reading callback, as it finds its arrow and
 * camera itself in Awake.
 */
#include "core/play/PlayComponents.h"

#include "core/play/LevelPassGoLogic.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterPlayComponents() {
    engine::ComponentRegistry::Instance().Register<LevelPassGoLogic>("LevelPassGoLogic");
}
