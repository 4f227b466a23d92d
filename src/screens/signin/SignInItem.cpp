#include "screens/signin/SignInItem.h"

#include <string>

#include "core/tools/Tools.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/utils/AppExtMethod.h"
#include "tables/loginAwardModel.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SignInItem::Awake() {
    const std::string owner = "SignInItem " + gameObject().name();
    auto find = [&](const char* path) {
        return NorkCore::AppExtMethod::GetObjectOrWarn(&transform(), path, owner);
    };
    _coinIcon = find("Text/Image");
    _diamondIcon = find("Text/Image (1)");
    _select = find("Select");
    _collected = find("Image");
    if (engine::GameObject* text = find("Text")) _amount = text->GetComponent<engine::ui::Text>();
}

void SignInItem::Show(const Tables::loginAwardModel* row, SignTpye state, int multiplier) {
    _state = state;
    SetActive(_select, state == SignTpye::Get);
    SetActive(_collected, state == SignTpye::GetTrue);
    // The markers are set before this check, so without a row the state still changes while the
    // icons and amount stay as they were.
    if (!row) return;
    const SignInCalendar::Gift gift = SignInCalendar::GiftOf(*row, 1, multiplier);
    SetActive(_coinIcon, !gift.diamonds);
    SetActive(_diamondIcon, gift.diamonds);
    if (auto* text = _amount.Get())
        text->SetText(gift.diamonds ? std::to_string(gift.amount)
                                    : Tools::CoinsIntToString(static_cast<float>(gift.amount)));
}

void SignInItem::ShowCollected() {
    _state = SignTpye::GetTrue;
    SetActive(_select, false);
    SetActive(_collected, true);
}

const std::string& SignInItem::AmountText() const {
    // A reference is returned, so the empty fallback must outlive the call.
    static const std::string none;
    const auto* text = _amount.Get();
    return text ? text->text() : none;
}
