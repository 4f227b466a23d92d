#pragma once
#include "elements/props/PropEffect.h"

/// The range prop on the spawn container: stars are drawn to the head from the row's distance
/// while it runs, from the coin range skill's distance again at the end.
class RangeProp : public PropEffect {
public:
    std::string_view TypeName() const override { return "RangeProp"; }
    void StartProp() override;

    /// The coin range skill's value, taken at each start.
    float range = 0;

protected:
    void OnEnd() override;
};
