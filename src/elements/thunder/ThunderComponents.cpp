/*
 * Makes the thunder controller available to templates by name, without a field reader.
 */
#include "elements/thunder/ThunderComponents.h"

#include "elements/thunder/ThunderController.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterThunderComponents() {
    engine::ComponentRegistry::Instance().Register<ThunderController>("ThunderController");
}
