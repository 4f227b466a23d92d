/*
 * Plays one toast from SetMsg to its own destruction. SetMsg stops any running sequence, places
 * and fills the label, then hands over to PlayAnimation, which builds a new sequence whose last
 * step destroys the object. Awake must have run first, since it finds the label, rect and canvas
 * group they use.
 */
#include "screens/widgets/UIHint.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIHint::Awake() {
    _rect = engine::ui::AsRect(transform());
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    // The fade needs a canvas group, so one is added when the template has none.
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    _content = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void UIHint::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

engine::ui::Text* UIHint::content() const {
    return _content.Get();
}

void UIHint::SetMsg(engine::Vector3 position, std::string_view text, std::string_view colorHtmlString) {
    // Completing the running sequence would also run its final step, which destroys the toast;
    // the new animation sets every value again, so stopping it is enough.
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    transform().SetLocalPosition(position);
    _startPos = position;
    engine::ui::Text* label = _content.Get();
    if (label) label->SetText(std::string(text));
    gameObject().SetActive(true);
    if (label) {
        if (auto color = engine::Color::ParseHtml(colorHtmlString)) {
            label->SetColor(*color);
        } else {
            engine::Log::Warning("UIHint: \"{}\" is not an HTML colour; the text keeps its colour",
                                 colorHtmlString);
        }
        if (engine::ui::RectTransform* rect = _rect.Get()) {
            // Axis 0 is the width. The text is set first because the preferred width depends on
            // it; a 200-unit text gives a 250-unit toast.
            rect->SetSizeWithCurrentAnchors(0, label->preferredWidth() + 50.0f);
        }
    }
    PlayAnimation();
}

void UIHint::PlayAnimation() {
    engine::Transform& t = transform();
    // Scale, position and alpha are all reset, since a reused toast may have been stopped halfway
    // through its rise or fade.
    t.SetLocalScale(iniScal);
    t.SetLocalPosition(_startPos);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
    auto seq = engine::Sequence::Create();
    seq->Append(engine::DOScale(t, engine::Vector3{1.0f, 1.0f, 1.0f}, time1));
    seq->Join(engine::DOLocalMove(t, _startPos + UpDic, time1));
    seq->AppendInterval(time2);
    // Without a group the sequence waits out the same time, so Lifetime() still holds: 0.7 + 1.0 +
    // 0.5 = 2.2 seconds by default.
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        seq->Append(engine::DOFade(*group, 0.0f, time3));
    else
        seq->AppendInterval(time3);
    engine::Ref<engine::GameObject> self = &gameObject();
    seq->AppendCallback([self] {
        if (engine::GameObject* go = self.Get(); go && engine::Context::HasCurrent()) {
            engine::Context::Current().scene().Destroy(go);
        }
    });
    seq->SetUpdate(true);
    seq->SetLink(&gameObject());
    _sequence = seq;
}
