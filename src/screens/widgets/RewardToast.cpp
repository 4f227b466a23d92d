/*
 * Builds a reward message around the amount, which is inserted as given, and hands it to the toast
 * panel.
 */
#include "screens/widgets/RewardToast.h"

#include "engine/localization/Localization.h"
#include "screens/widgets/UIMsgHint.h"

bool RewardToast::Chinese() {
    // Any language other than Chinese gets the English wording.
    return engine::Localization::Instance().CurrentLanguage() == "Chinese";
}

void RewardToast::Show(const std::string& text) {
    if (UIMsgHint* hint = UIMsgHint::Instance()) hint->ShowHind(text, "#FFFFFF");
}

void RewardToast::Coins(const std::string& n) {
    Show(Chinese() ? "获得:" + n + "金币" : "You get: " + n + " coins.");
}

void RewardToast::Diamonds(const std::string& n) {
    Show(Chinese() ? "获得:" + n + "钻石" : "You get: " + n + " gems.");
}

void RewardToast::Energy(const std::string& n) {
    // The English wording has no space before "energy." as the designers wrote it.
    Show(Chinese() ? "获得:" + n + "精力" : "You get: " + n + "energy.");
}
