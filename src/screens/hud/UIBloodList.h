#pragma once
#include <map>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Monster;
class UIBloodText;

/// The monsters' hit-point labels of the HUD: one label per monster with hit points, made from
/// "UI/BloodText" under this object.
class UIBloodList : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIBloodList"; }

    void ShowMosterBlood(Monster* monster, float hp);
    void ClearBlood();
    void UnShow(Monster* monster);
    UIBloodText* LabelOf(Monster* monster) const;
    std::size_t Count() const { return _labels.size(); }

    void Awake() override;
    void OnDestroy() override { _connections.DisconnectAll(); }

private:
    std::map<Monster*, engine::Ref<UIBloodText>> _labels;
    engine::Connections _connections;
};
