#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

/// The click sound of the button and/or toggle on its object: silent while the player has sound
/// off (the source's volume follows the switch), otherwise the source's clip on a click and, for
/// a toggle with two clips, clip 0 when switched on and clip 1 when switched off.
class BtnClickSound : public engine::Component {
public:
    std::string_view TypeName() const override { return "BtnClickSound"; }

    /// The toggle's clips (designer-set; resource paths such as "Audio/button_click").
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

    engine::AudioSource* source() const { return _source.Get(); }
    /// The source's volume when the component was made.
    float rememberedVolume() const { return _volume; }

    void Awake() override;

private:
    void OnClick();
    void OnToggle(bool on);
    void OnSoundChanged(bool on);

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::AudioSource> _source;
    float _volume = 1.0f;
    engine::Connections _connections;
};
