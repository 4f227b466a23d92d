#pragma once
#include <string>

/// One symbol of a reel strip: the multiplier `num` is what a cell shows ("X" + num) and what a
/// result pays.
class SlotItem {
public:
    SlotItem() = default;
    SlotItem(int itemId, std::string picPath, int num, std::string content)
        : content(std::move(content)), itemID(itemId), picPath(std::move(picPath)), num(num) {}

    std::string content;
    int itemID = 0;
    std::string picPath;
    int num = 0;
};
