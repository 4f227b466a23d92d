#include "screens/widgets/UIMsgHint.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"
#include "screens/widgets/UIHint.h"

UIMsgHint* UIMsgHint::Instance() {
    return NorkCore::PanelInstance<UIMsgHint>::Get();
}

void UIMsgHint::Awake() {
    NorkCore::PanelInstance<UIMsgHint>::Set(this);
}

void UIMsgHint::OnDestroy() {
    NorkCore::PanelInstance<UIMsgHint>::Release(this);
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
