/*
 * Turns the tutorial pages one call at a time. _index counts the pages shown so far, which makes
 * it the zero-based number of the next one. Show switches pages but does not activate its own
 * object; the caller must do that.
 */
#include "screens/tutorial/NewPlay.h"

#include <string>

#include "core/play/PlayManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "profile/PlayerManager.h"

namespace {
constexpr int kPages = 3;
}

void NewPlay::Awake() {
    auto find = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform().Find(name);
        if (!t) engine::Log::Warning("NewPlay: no page group \"{}\"", name);
        return t ? &t->gameObject() : nullptr;
    };
    _ch = find("CH");
    _en = find("EN");
    if (auto* turn = gameObject().GetComponent<engine::ui::Button>())
        _connections += turn->onClick.Connect({this, &NewPlay::Show});
    // Drawn above its siblings.
    transform().SetAsLastSibling();
    _index = 0;
    Hide();
}

void NewPlay::Hide() {
    gameObject().SetActive(false);
}

void NewPlay::Show() {
    // Calls 1 to 3 find _index at 0, 1 and 2 and show pages 1 to 3; call 4 finds 3 and ends the
    // tutorial. The reset lets a later run begin at page 1.
    if (_index >= kPages) {
        _index = 0;
        Hide();
        PlayerManager::GetInstance().SetIsNewPlay(false);
        PlayManager::GetInstance().ResumeLevel();
        return;
    }
    const bool english = engine::Localization::Instance().CurrentLanguage() == engine::Localization::kEnglish;
    engine::GameObject* shown = english ? _en.Get() : _ch.Get();
    // Done on each turn, so a language change between two pages does not leave both groups
    // visible.
    if (engine::GameObject* other = english ? _ch.Get() : _en.Get()) other->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        for (int page = 1; page <= kPages; ++page) {
            if (engine::Transform* t = shown->transform().Find(std::to_string(page)))
                t->gameObject().SetActive(page == _index + 1);
        }
    }
    ++_index;
}
