#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

class PropEffect;
class PropManager;

/// Where a prop kind's effect component lives.
enum class PropHost { Snake, SpawnContainer };

/// What the pick-up of each prop kind starts, by the kind's word in `Tables::kPropKinds` (its
/// place there is its prop id): `RegisterPropComponents` fills it at startup and
/// `PropManager::TackProp` starts a taken prop through it. Most kinds are a timed effect
/// component (`AddEffect`); a kind that does more has a start of its own (`Add`).
class PropKindRegistry {
public:
    using Start = std::function<void(PropManager&)>;
    using MakeEffect = std::function<PropEffect*(engine::GameObject&)>;
    struct Entry {
        /// A start of its own; when empty, the effect below.
        Start start;
        PropHost host = PropHost::Snake;
        /// Finds or adds the effect component on the host.
        MakeEffect make;
    };

    static PropKindRegistry& Instance();

    /// A word outside the kinds table is refused with an error in the log.
    void Add(std::string_view kind, Start start);
    /// The effect component T (a `PropEffect`) on `host`, added there on the first pick-up.
    template <typename T>
    void AddEffect(std::string_view kind, PropHost host) {
        Set(kind, Entry{{}, host, Maker<T>()});
    }
    /// Finds or adds the effect component T.
    template <typename T>
    static MakeEffect Maker() {
        return [](engine::GameObject& go) -> PropEffect* {
            T* effect = go.GetComponent<T>();
            return effect ? effect : &go.AddComponent<T>();
        };
    }
    /// The entry for prop id `propId`, or null when nothing is registered for its kind.
    const Entry* Find(int propId) const;

private:
    void Set(std::string_view kind, Entry entry);

    std::vector<Entry> _entries;
};
