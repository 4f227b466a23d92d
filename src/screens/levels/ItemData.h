#pragma once

/// One entry of the level strip; the two end entries are hidden placeholders.
struct ItemData {
    int mId = 0;
    int level = 0;
    bool isShow = true;
};
