#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class SoundHelp;
}

/// The top bar's coin counter: the balance in the shared abbreviated form, and an icon that
/// pulses as flown-in coins arrive.
class CoinItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "CoinItem"; }

    /// Path of the count text (designer-set).
    std::string CountText = "Text";

    void UpdateCount(int n);
    /// One flown-in coin arrived: the icon toggles between scale 1 and 1.2, with the coin sound.
    void PlayAni();
    const std::string& ShownText() const;

    void Awake() override;

private:
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::ui::RectTransform> _image;
    engine::Ref<NorkCore::SoundHelp> _sound;
    engine::Connections _connections;
};
