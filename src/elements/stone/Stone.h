#pragma once
#include <cstdint>
#include <optional>

#include "elements/base/CirclableElements.h"
#include "elements/base/MonsterDataInfo.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace NorkCore {
class SoundHelp;
}

/// A rock of the level that breaks when a loop encloses it, releasing the prop and the monster
/// it may hide.
class Stone : public CirclableElements {
public:
    std::string_view TypeName() const override { return "Stone"; }
    /// Shown at creation (stones are visible from the start).
    void Awake() override;
    void OnDestroy() override;
    /// Breaks the stone, whatever the attack power.
    void BeCircled(float ap) override;
    /// Sets what the stone hides: the prop id (-1 for none) and the monster (none when null).
    void SetMonsetInfo(int propid, const MonsterDataInfo* info);

    std::optional<MonsterDataInfo> dataInfo;
    engine::Event<engine::Vector3, int> OnGenerateProp;
    std::int32_t propID = -1;
    engine::Ref<NorkCore::SoundHelp> soundHelp;

private:
    bool _subscribed = false;
};
