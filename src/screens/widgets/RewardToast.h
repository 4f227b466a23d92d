#pragma once
#include <string>

/// The "you get" toasts of the economy panels, worded in the current language.
class RewardToast {
public:
    /// "获得:" n "金币" / "You get: " n " coins."
    static void Coins(const std::string& n);
    /// "获得:" n "钻石" / "You get: " n " gems."
    static void Diamonds(const std::string& n);
    /// "获得:" n "精力" / "You get: " n "energy."
    static void Energy(const std::string& n);
    /// Shows `text` in white, when the toast panel is there.
    static void Show(const std::string& text);
    static bool Chinese();
};
