#include "screens/skills/UICoinsUP.h"

#include "engine/core/Context.h"
#include "framework/ui/PanelInstance.h"

UICoinsUP* UICoinsUP::Instance() {
    return NorkCore::PanelInstance<UICoinsUP>::Get();
}
