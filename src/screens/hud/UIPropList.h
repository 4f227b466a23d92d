#pragma once
#include <array>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class UIPropItem;

/// The HUD's row of power-up countdown icons, one per prop kind ("propitem" rows 0..5), made
/// under this object from the row's `UIItemPath` on first use and reused afterwards.
class UIPropList : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIPropList"; }
    static constexpr int kKinds = 6;

    void ShowProp(int propId);
    void HideGo();
    UIPropItem* Item(int propId) const;

    void Awake() override;
    void OnDestroy() override { _connections.DisconnectAll(); }

private:
    std::array<engine::Ref<UIPropItem>, kKinds> _items;
    engine::Connections _connections;
};
