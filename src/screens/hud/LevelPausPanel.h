#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "framework/ui/UIPanelBase.h"

/// The pause dialog of a running level: freezes game time while open; Resume goes on playing,
/// Go Home leaves the level.
class LevelPausPanel : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "LevelPausPanel"; }
    int GetLayerIndex() const override { return 3; }
    /// The live instance of the current context, or null.
    static LevelPausPanel* Instance();

    void Show();
    void ClickResume();
    void ClickGoHome();

    std::string ResumeBtnPath = "Image/ResumeBtn";
    std::string GoHomeBtnPath = "Image/GoHomeBtn";

protected:
    void OnInited() override;
    void OnDestroy() override { _connections.DisconnectAll(); }

private:
    engine::Connections _connections;
};
