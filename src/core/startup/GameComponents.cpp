#include "core/startup/GameComponents.h"

#include "core/level/LevelComponents.h"
#include "core/play/PlayComponents.h"
#include "elements/effects/EffectComponents.h"
#include "elements/ground/GroundComponents.h"
#include "elements/monster/MonsterComponents.h"
#include "elements/movement/MovementComponents.h"
#include "elements/props/PropComponents.h"
#include "elements/skills/SkillComponents.h"
#include "elements/stars/StarComponents.h"
#include "elements/stone/StoneComponents.h"
#include "elements/thunder/ThunderComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/Joystick.h"
#include "engine/localization/LocalizedText.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "framework/audio/AudioFrameworkComponents.h"
#include "framework/events/UIEventTrigger.h"
#include "screens/ScreenComponents.h"
#include "screens/hud/HudComponents.h"
#include "screens/widgets/WidgetComponents.h"
#include "services/ads/AdsComponents.h"
#include "snake/SnakeComponents.h"
#include "units/UnitComponents.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::ui::RegisterUiComponents();
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<engine::ui::RectTransform>("RectTransform", engine::ui::ReadRectFields);
    registry.Register<NorkCore::UIEventTrigger>("UIEventTrigger");
    engine::RegisterInputComponents();
    engine::RegisterLocalizationComponents();
    NorkCore::RegisterFrameworkAudioComponents();
    RegisterLevelComponents();
    RegisterPlayComponents();
    RegisterGroundComponents();
    RegisterMovementComponents();
    RegisterMonsterComponents();
    RegisterSkillComponents();
    RegisterStarComponents();
    RegisterStoneComponents();
    RegisterEffectComponents();
    RegisterPropComponents();
    RegisterThunderComponents();
    RegisterSnakeComponents();
    RegisterWidgetComponents();
    RegisterHudComponents();
    RegisterScreenComponents();
    RegisterUnitComponents();
    RegisterAdsComponents();
}
