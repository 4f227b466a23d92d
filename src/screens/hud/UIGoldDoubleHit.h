#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// The star pick-up combo: stars taken less than 3 s apart raise it; it shows from the second
/// star of a combo, and the best combo of the level stays until the level is left.
class UIGoldDoubleHit : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIGoldDoubleHit"; }
    /// The live instance of the current context, or null.
    static UIGoldDoubleHit* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// One more star of the combo.
    void ShowDoubleHit();
    int GetDoubleHit() const { return doubleHit; }
    /// The level was left: every count back to 0, the display hidden.
    void OnLeave();

    /// Seconds without a star after which a combo breaks.
    static constexpr float kComboTime = 3;

    int doubleHit = 0;
    int maxDoubleHit = 0;
    float doubleTime = kComboTime;
    engine::Ref<engine::ui::Text> doubleText;
    engine::Ref<engine::ui::Text> maxDoubleText;

private:
    void Punch(engine::ui::Text* text);
    void ShowSelf(bool on);
    void ShowMax(bool on);

    int _doubleHitCopy = 0;
    bool _shown = false;
    bool _subscribed = false;
};
