#pragma once
#include <cstdint>

class BaseConfigData;
class Unit;

/// The creation message an affect is built from: who owns it, who launched it and the
/// configuration it was made from. Every message starts with the same ids, so every affect gets
/// the id 1.
struct AffectData {
    std::int32_t affectID = 1;
    std::int32_t ownerUnitID = 0;
    /// The launcher's unit id; 3 when no launcher is given.
    std::int32_t lancherID = 3;
    std::int32_t level = 5;
    /// The configuration the affect is made from (null for affects made by type); valid only
    /// while the affect is being created.
    BaseConfigData* cdName = nullptr;

    /// The message for an affect on `owner`, made from `cd` (may be null) by `launcher` (may be null).
    static AffectData CreateAffectData(const Unit& owner, BaseConfigData* cd, const Unit* launcher);
};
