#pragma once
#include "units/BaseConfigData.h"

/// The base of every affect configuration; `UnitAnalyze` builds one affect from each of these
/// that its object carries, in component order.
class AffectConfigData : public BaseConfigData {
public:
    using BaseConfigData::BaseConfigData;
};
