#pragma once
#include <map>
#include <string>

#include "elements/base/CirclableElements.h"
#include "elements/ground/GroundTileState.h"
#include "engine/scene/Ref.h"

class GroundTileCommon;

/// A tile of the arena floor: empty at first, grass once a loop encloses it, burnt by thunder
/// (and grass again when enclosed after that).
class GroundTile : public CirclableElements {
public:
    std::string_view TypeName() const override { return "GroundTile"; }
    void Awake() override;
    void BeCircled(float ap) override;
    /// Only empty and burnt tiles can be enclosed.
    bool CanCheckCircle() override;
    void SetState(GroundTileState state);
    /// Every look hidden but the empty one.
    void Clear();
    void BeThunderStruck();
    GroundTileState State() const { return _state; }

    /// Child names of the three looks (set in the template).
    std::string BurnName = "Burn", GrassName = "Grass", EmptyName = "Empty";
    engine::Ref<GroundTileCommon> Burn, Grass, Empty;

private:
    GroundTileCommon* Part(GroundTileState state) const;
    void HideAll();
    GroundTileState _state = GroundTileState::None;
};
