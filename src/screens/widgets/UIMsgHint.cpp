/*
 * Turns each message into its own toast object under this panel. The panel registers itself in the
 * WidgetInstances service on Awake, where Instance finds it, and ShowHind then instantiates the
 * template and passes the message to its UIHint. Toasts are neither queued nor tracked here: they
 * destroy themselves, and ShownTexts reads the panel's current children.
 */
#include "screens/widgets/UIMsgHint.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "screens/widgets/UIHint.h"
#include "screens/widgets/WidgetInstances.h"

UIMsgHint* UIMsgHint::Instance() {
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<WidgetInstances>().msgHint.Get();
}

void UIMsgHint::Awake() {
    engine::Context::Current().Service<WidgetInstances>().msgHint = this;
}

void UIMsgHint::OnDestroy() {
    if (!engine::Context::HasCurrent()) return;
    // Only the registered panel clears the slot, so destroying an older one does not unregister
    // its successor.
    if (auto* w = engine::Context::Current().FindService<WidgetInstances>(); w && w->msgHint.Get() == this) {
        w->msgHint = nullptr;
    }
}

UIHint* UIMsgHint::ShowHind(std::string_view msg, std::string_view colorHtmlString) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(hintTemplate), &transform());
    if (!go) {
        engine::Log::Error("UIMsgHint: toast template \"{}\" could not be made; message \"{}\" not shown",
                           hintTemplate, msg);
        return nullptr;
    }
    UIHint* hint = go->GetComponent<UIHint>();
    if (!hint) {
        engine::Log::Error("UIMsgHint: toast template \"{}\" has no UIHint", hintTemplate);
        // The instance is already under the panel and has no UIHint to end its life, so it must be
        // removed here.
        engine::Context::Current().scene().Destroy(go);
        return nullptr;
    }
    hint->SetMsg({0.0f, -200.0f, 0.0f}, msg, colorHtmlString);
    return hint;
}

std::vector<std::string> UIMsgHint::ShownTexts() const {
    std::vector<std::string> texts;
    for (engine::Transform* child : transform().children()) {
        const UIHint* hint = child->gameObject().GetComponent<UIHint>();
        // Children without a UIHint or a label are skipped, so the result can be shorter than the
        // child list.
        if (const engine::ui::Text* label = hint ? hint->content() : nullptr) texts.push_back(label->text());
    }
    return texts;
}
