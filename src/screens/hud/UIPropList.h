#pragma once
#include <array>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tables/PropKinds.h"

class UIPropItem;

/// The HUD's row of power-up countdown icons, one per prop kind of the kinds table (its
/// "propitem" row), made under this object from the row's `UIItemPath` on first use and reused
/// afterwards.
class UIPropList : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIPropList"; }
    static constexpr int kKinds = static_cast<int>(Tables::kPropKinds.size());

    void ShowProp(int propId);
    void HideGo();
    UIPropItem* Item(int propId) const;

    void Awake() override;
    void OnDestroy() override { _connections.DisconnectAll(); }

private:
    std::array<engine::Ref<UIPropItem>, kKinds> _items;
    engine::Connections _connections;
};
