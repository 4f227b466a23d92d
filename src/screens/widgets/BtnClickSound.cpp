/*
 * Plays the object's audio source on clicks and toggle changes. Awake collects whichever of
 * button, toggle and source exist and subscribes to the player's sound switch. The switch acts
 * twice: it sets the volume, which also mutes a clip already playing, and the handlers check it
 * again before they start one.
 */
#include "screens/widgets/BtnClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "profile/PlayerManager.h"

void BtnClickSound::Awake() {
    _button = gameObject().GetComponent<engine::ui::Button>();
    _toggle = gameObject().GetComponent<engine::ui::Toggle>();
    if (engine::ui::Button* button = _button.Get())
        _connections += button->onClick.Connect({this, &BtnClickSound::OnClick});
    if (engine::ui::Toggle* toggle = _toggle.Get())
        _connections += toggle->onValueChanged.Connect({this, &BtnClickSound::OnToggle});
    _source = gameObject().GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = _source.Get()) {
        source->playOnAwake = false;
        source->Stop();
        // Read before the switch is applied below; otherwise 0 would be remembered and turning
        // sound on would stay silent. A source at 0.8 goes to 0 and back to 0.8.
        _volume = source->volume();
    }
    PlayerManager& player = PlayerManager::GetInstance();
    _connections += player.SoundChangedEvent.Connect({this, &BtnClickSound::OnSoundChanged});
    // A sound switch already off when the button appears must silence it too.
    if (!player.GetIsSound()) OnSoundChanged(false);
}

void BtnClickSound::OnSoundChanged(bool on) {
    if (engine::AudioSource* source = _source.Get()) source->SetVolume(on ? _volume : 0.0f);
}

void BtnClickSound::OnClick() {
    engine::AudioSource* source = _source.Get();
    if (!source || !PlayerManager::GetInstance().GetIsSound()) return;
    source->Play();
}

void BtnClickSound::OnToggle(bool on) {
    engine::AudioSource* source = _source.Get();
    if (!source || !PlayerManager::GetInstance().GetIsSound()) return;
    // With fewer than two clips the source keeps the clip it has.
    if (audioClips.size() > 1) source->clip = audioClips[on ? 0 : 1];
    source->Play();
}
