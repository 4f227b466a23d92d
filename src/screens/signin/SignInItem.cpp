/*
 * Shows one day's sign-in gift: its amount, a coin or diamond icon, and markers for its state.
 * Awake looks the children up once, Show fills them from a table row, and ShowCollected later
 * switches only the markers. Missing children are logged and then skipped.
 */
#include "screens/signin/SignInItem.h"

#include "core/tools/Tools.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tables/loginAwardModel.h"

namespace {

engine::GameObject* FindObject(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    if (!t) engine::Log::Warning("SignInItem {}: no child \"{}\"", root.gameObject().name(), path);
    return t ? &t->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SignInItem::Awake() {
    engine::Transform& root = transform();
    _coinIcon = FindObject(root, "Text/Image");
    _diamondIcon = FindObject(root, "Text/Image (1)");
    _select = FindObject(root, "Select");
    _collected = FindObject(root, "Image");
    if (engine::GameObject* text = FindObject(root, "Text")) _amount = text->GetComponent<engine::ui::Text>();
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
