#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

/// Makes a label (the UI text on its object) show the text of `term` in the current language, and show it
/// again at once whenever the language changes (while the label is enabled; it catches up when enabled).
class LocalizedText : public Component {
public:
    using TextSetter = std::function<void(const std::string&)>;

    std::string_view TypeName() const override { return "LocalizedText"; }

    /// The table term this label shows.
    const std::string& term() const { return _term; }
    void SetTerm(std::string term);
    /// Where the text goes; without one, the UI text on the same object.
    void SetTextSetter(TextSetter setter) { _setter = std::move(setter); }
    /// The text last rendered.
    const std::string& text() const { return _text; }
    /// Renders the term in the current language now.
    void Refresh();

    void OnEnable() override;
    void Start() override { Refresh(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const std::string& language);

    std::string _term;
    std::string _text;
    TextSetter _setter;
    bool _subscribed = false;
};

/// Registers the localization component types ("LocalizedText", field "term").
void RegisterLocalizationComponents();

}  // namespace engine
