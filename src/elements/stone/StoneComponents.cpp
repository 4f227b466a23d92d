#include "elements/stone/StoneComponents.h"

#include "elements/stone/Stone.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterStoneComponents() {
    engine::ComponentRegistry::Instance().Register<Stone>("Stone");
}
