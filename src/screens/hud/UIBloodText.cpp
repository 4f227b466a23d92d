#include "screens/hud/UIBloodText.h"

#include <algorithm>
#include <cmath>

#include "core/tools/Tools.h"
#include "elements/monster/Monster.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

float UIBloodText::LabelScale(int length, float scale) {
    // Longer numbers get a smaller share of the model's extra scale: 4 characters at scale 3 give
    // 0.25 * 2 * 0.3 + 0.25 = 0.4. Scale 1 gives 0.25 at any length, and the lower bound of 1
    // avoids dividing by zero for an empty text.
    return (1.0f / static_cast<float>(std::max(length, 1))) * (scale - 1) * 0.3f + 0.25f;
}

void UIBloodText::Show(Monster* monster, float hp, bool first) {
    if (!monster) return;
    if (!monster->gameObject().activeInHierarchy()) {
        gameObject().SetActive(false);
        return;
    }
    // Must be read before the activation below, since a label that was hidden takes the new value
    // without counting.
    const bool wasActive = gameObject().activeInHierarchy();
    gameObject().SetActive(true);
    _monster = monster;
    engine::Transform& m = monster->transform();
    engine::Transform* model = &m;
    if (m.childCount() > 0) {
        model = m.GetChild(0);
        if (model->childCount() > 0) model = model->GetChild(0);
    }
    modelScale = model->localScale().x;
    if (hpTmp == 0 || first || !wasActive) {
        if (_counting) StopCoroutine(_countDown);
        _counting = false;
        SetText(hp);
        return;
    }
    // Only one countdown may write the text, so the running one is stopped before a further drop
    // starts its own.
    if (_counting) StopCoroutine(_countDown);
    _counting = hpTmp > hp;
    if (_counting) _countDown = StartCoroutine(CountDown(hp));
}

engine::Routine UIBloodText::CountDown(float target) {
    // Falling from 100 to 70 gives steps of 2, which take 15 waits of 0.02 s, about 0.3 s. The
    // clamp to the target keeps the last step from overshooting.
    float step = (hpTmp - target) / kSteps;
    if (step <= 0) step = 1;
    while (hpTmp > target) {
        SetText(std::max(hpTmp - step, target));
        co_await engine::WaitForSeconds{kStepTime};
    }
    _counting = false;
}

void UIBloodText::SetText(float hp) {
    hpTmp = hp;
    // Looks on this object first, then on a child named "Text", and keeps the result for later
    // calls.
    if (!_text) _text = GetComponent<engine::ui::Text>();
    if (!_text) {
        if (engine::Transform* t = transform().Find("Text"))
            _text = t->gameObject().GetComponent<engine::ui::Text>();
    }
    const std::string s = Tools::CoinsIntToString(hp);
    if (auto* t = _text.Get()) t->SetText(s);
    // Rescaled with each new text, because losing a digit during a countdown changes the length.
    transform().SetLocalScale(engine::Vector3::one() * LabelScale(static_cast<int>(s.size()), modelScale));
}

void UIBloodText::FixedUpdate() {
    Monster* monster = _monster.Get();
    auto* rect = engine::ui::AsRect(transform());
    auto* parent = rect ? rect->parentRectTransform() : nullptr;
    if (!monster || !parent) return;
    Tools::State& s = Tools::GetState();
    engine::Camera* game = s.gameCamera ? s.gameCamera() : engine::Camera::main();
    if (!game) return;
    rect->SetAnchoredPosition(Tools::World2UI(monster->transform().position(), *game,
                                              s.uiCamera ? s.uiCamera() : nullptr, *parent));
}
