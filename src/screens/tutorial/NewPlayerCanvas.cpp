/*
 * Keeps one overlay per engine context in a TutorialOverlay service slot. Instance fills the slot
 * from the template, Existing only reads it, and OnDestroy empties it. Hide queues the object for
 * destruction, so a highlight after that needs a newly built overlay. LiftAboveTutorial does not
 * touch the overlay; it works on the element to be highlighted.
 */
#include "screens/tutorial/NewPlayerCanvas.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "profile/PlayerManager.h"

namespace {

struct TutorialOverlay {
    engine::Ref<NewPlayerCanvas> overlay;
};

}  // namespace

NewPlayerCanvas* NewPlayerCanvas::Existing() {
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<TutorialOverlay>().overlay.Get();
}

NewPlayerCanvas* NewPlayerCanvas::Instance() {
    if (!engine::Context::HasCurrent()) return nullptr;
    auto& slot = engine::Context::Current().Service<TutorialOverlay>().overlay;
    if (NewPlayerCanvas* existing = slot.Get()) return existing;
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("UI/NewPlayerCanvas"));
    if (!go) {
        engine::Log::Warning("NewPlayerCanvas: no template \"UI/NewPlayerCanvas\"");
        return nullptr;
    }
    go->SetActive(false);
    NewPlayerCanvas* canvas = go->GetComponent<NewPlayerCanvas>();
    // A template without the component gets one here, so callers can rely on a non-null result
    // once the template has loaded.
    if (!canvas) canvas = &go->AddComponent<NewPlayerCanvas>();
    slot = canvas;
    return canvas;
}

void NewPlayerCanvas::Show() {
    if (!gameObject().GetComponent<engine::ui::Canvas>()) engine::Log::Warning("NewPlayerCanvas: no canvas");
    gameObject().SetActive(true);
}

void NewPlayerCanvas::Hide() {
    PlayerManager::GetInstance().SetIsNewSkill(false);
    gameObject().SetActive(false);
    gameObject().scene().Destroy(&gameObject());
}

bool NewPlayerCanvas::Shown() const {
    // The object can outlive Hide until the queue is worked off, so a queued one counts as gone.
    return gameObject().activeInHierarchy() && !gameObject().IsDestroyQueued();
}

void NewPlayerCanvas::OnDestroy() {
    if (!engine::Context::HasCurrent()) return;
    auto& slot = engine::Context::Current().Service<TutorialOverlay>().overlay;
    // A slot that already holds another overlay is left alone.
    if (slot.Get() == this) slot = engine::Ref<NewPlayerCanvas>{};
}

// Undoing removes whatever canvas and raycaster the element has, not just those added by a lift,
// so pass only elements that need neither of their own. Repeated lifts reuse the existing
// components.
void LiftAboveTutorial(engine::Component& element, const char* markerPath, bool lift) {
    engine::GameObject& go = element.gameObject();
    if (engine::Transform* marker = element.transform().Find(markerPath))
        marker->gameObject().SetActive(lift);
    auto* canvas = go.GetComponent<engine::ui::Canvas>();
    auto* raycaster = go.GetComponent<engine::ui::GraphicRaycaster>();
    if (lift) {
        if (!canvas) canvas = &go.AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(5);
        if (!raycaster) go.AddComponent<engine::ui::GraphicRaycaster>();
    } else {
        // Removed at once rather than queued, so a lift right afterwards does not find components
        // about to disappear.
        if (raycaster) go.scene().DestroyImmediate(raycaster);
        if (canvas) go.scene().DestroyImmediate(canvas);
    }
}
