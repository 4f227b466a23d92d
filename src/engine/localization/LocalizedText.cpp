/*
 * Keeps a label in step with its term: while enabled it listens for language changes, and each one
 * leads to Refresh. Refresh fetches the text, finds a label if no setter is present, and hands the
 * text over.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    // A disabled label only stores the term; OnEnable renders it later.
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    _text = Localization::Instance().Get(_term);
    // Looked up here, not at creation: a template may list the text after this component.
    if (!_setter && isActiveAndEnabled()) {
        if (ui::Text* label = GetComponent<ui::Text>()) {
            Ref<ui::Text> ref(label);
            // The setter is kept for later renders, so the reference is tested again at each call.
            _setter = [ref](const std::string& text) {
                if (ref) ref->SetText(text);
            };
        }
    }
    if (_setter) _setter(_text);
}

void LocalizedText::OnEnable() {
    // The flag prevents a second subscription, which would render twice per change.
    if (!_subscribed) {
        Localization::Instance().LanguageChanged.Add({this, &LocalizedText::OnLanguageChanged});
        _subscribed = true;
    }
    Refresh();
}

void LocalizedText::OnDisable() {
    if (_subscribed) {
        Localization::Instance().LanguageChanged.Remove({this, &LocalizedText::OnLanguageChanged});
        _subscribed = false;
    }
}

void LocalizedText::OnDestroy() {
    OnDisable();
}

void LocalizedText::OnLanguageChanged(const std::string&) {
    Refresh();
}

void RegisterLocalizationComponents() {
    ComponentRegistry::Instance().Register<LocalizedText>(
        "LocalizedText", [](LocalizedText& c, const FieldReader& f) { c.SetTerm(f.String("term")); });
}

}  // namespace engine
