#pragma once
#include "framework/resources/ResourceItemData.h"

namespace NorkCore {

/// A UI panel's resource entry.
struct UIResourceItemData : ResourceItemData {};

}  // namespace NorkCore
