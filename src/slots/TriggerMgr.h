#pragma once

/// Holder of the reel states. Its instance carries nothing; the game only uses the enumeration.
class TriggerMgr {
public:
    /// A reel's state: waiting, spinning up to speed, braking, sliding onto its result, settled.
    enum class TriggerEnum { standby = 0, run = 1, cut = 2, slide = 3, results = 4 };

    static TriggerMgr& Instance();
};

using TriggerEnum = TriggerMgr::TriggerEnum;
