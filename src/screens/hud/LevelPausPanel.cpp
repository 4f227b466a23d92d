#include "screens/hud/LevelPausPanel.h"

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/PanelInstance.h"

LevelPausPanel* LevelPausPanel::Instance() {
    return NorkCore::PanelInstance<LevelPausPanel>::Get();
}

void LevelPausPanel::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<LevelPausPanel>::Set(this);
    auto wire = [this](const std::string& path, void (LevelPausPanel::*fn)()) {
        engine::Transform* t = transform().Find(path);
        auto* b = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (!b) {
            engine::Log::Warning("LevelPausPanel: no button at \"{}\"", path);
            return;
        }
        _connections += b->onClick.Connect([this, fn] { (this->*fn)(); });
    };
    wire(ResumeBtnPath, &LevelPausPanel::ClickResume);
    wire(GoHomeBtnPath, &LevelPausPanel::ClickGoHome);
    SetVisibleFlag(false);
}

void LevelPausPanel::Show() {
    PlayManager::GetInstance().PauseLevel();
    SetVisibleFlag(true);
}

void LevelPausPanel::ClickResume() {
    PlayManager::GetInstance().ResumeLevel();
    SetVisibleFlag(false);
}

void LevelPausPanel::ClickGoHome() {
    // Hidden before the call, so whatever leaving the level sets off finds the dialog already
    // closed.
    SetVisibleFlag(false);
    PlayManager::GetInstance().LeaveGame();
}
