#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace NorkCore {
class TimerDelay;
}
namespace engine::ui {
class RectTransform;
}

/// The coin fly-in of a paid reward: the panel's coin images burst out from a point to their
/// scatter targets, then fly one by one (one every 0.02 s of real time, in random order) into
/// a destination, calling back per coin and once when the last one has arrived.
class SpawnCoin : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "SpawnCoin"; }
    int GetLayerIndex() const override { return 4; }
    static SpawnCoin* Instance();
    SpawnCoin();
    ~SpawnCoin() override;

    /// Starts a fly-in from the world point `startPos` to `destination`; nothing without a panel.
    static void Spawn(engine::Vector2 startPos, engine::Vector3 destination,
                      std::function<void()> completeEvent, std::function<void()> everyCompleteEvent);
    void SpawnNow(engine::Vector2 startPos, engine::Vector3 destination, std::function<void()> completeEvent,
                  std::function<void()> everyCompleteEvent);
    void OnDestroy() override;

    /// Seconds between two launched coins.
    static constexpr float kLaunchInterval = 0.02f;

    /// Child paths of the scatter targets, one per coin image in the same order.
    std::vector<std::string> outListPaths;
    std::vector<engine::Ref<engine::Transform>> outList;
    float ExpandTime = 0.1f;
    float FlyTime = 0.6f;
    /// Coins not yet launched in the running fly-in.
    std::size_t PendingCount() const { return _pending.size(); }
    std::size_t CoinCount() const { return _coins.size(); }

protected:
    void OnInited() override;

private:
    void OnDelayMove();
    void FlyUpdate(float dt);
    void OnCoinArrived(engine::Transform* coin);
    void Collect();

    struct Coin {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vector2 anchored;
    };
    std::vector<Coin> _coins;
    std::vector<std::size_t> _pending;
    std::unique_ptr<NorkCore::TimerDelay> _delay;
    engine::Vector3 _destination;
    std::function<void()> _completeEvent, _everyCompleteEvent;
    int _arrived = 1;
    float _accumulator = 0;
    bool _flying = false;
};
