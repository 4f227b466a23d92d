#pragma once
#include "elements/props/PropItem.h"

/// The monster slow-down's pick-up; it behaves as every other pick-up.
class MosterSpeedProp : public PropItem {
public:
    std::string_view TypeName() const override { return "MosterSpeedProp"; }
};
