#include "screens/hud/SpawnCoin.h"

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerDelay.h"
#include "framework/ui/PanelInstance.h"

SpawnCoin* SpawnCoin::Instance() {
    return NorkCore::PanelInstance<SpawnCoin>::Get();
}

// Constructor and destructor are defined here because the header only forward-declares TimerDelay,
// and the unique_ptr member needs the complete type to delete it.
SpawnCoin::SpawnCoin() = default;
SpawnCoin::~SpawnCoin() = default;

void SpawnCoin::Spawn(engine::Vector2 startPos, engine::Vector3 destination,
                      std::function<void()> completeEvent, std::function<void()> everyCompleteEvent) {
    if (SpawnCoin* panel = Instance())
        panel->SpawnNow(startPos, destination, std::move(completeEvent), std::move(everyCompleteEvent));
}

void SpawnCoin::OnInited() {
    NorkCore::PanelInstance<SpawnCoin>::Set(this);
    _delay = std::make_unique<NorkCore::TimerDelay>(ExpandTime, [this] { OnDelayMove(); });
    outList.clear();
    for (const std::string& path : outListPaths) outList.emplace_back(transform().Find(path));
    Collect();
}

// The coin images are the children named "coin..." in child order (the engine has no tween
// animation component to mark them with).
void SpawnCoin::Collect() {
    _coins.clear();
    for (engine::Transform* child : transform().children()) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(child);
        if (!rect || child->gameObject().name().rfind("coin", 0) != 0) continue;
        // The resting position is recorded once, so each later burst starts from the same layout
        // wherever the coins last flew.
        _coins.push_back({rect, rect->anchoredPosition()});
        child->gameObject().SetActive(false);
    }
}

void SpawnCoin::OnDestroy() {
    // The update handler and the delay callback both hold this object, so both are stopped before
    // it goes away.
    if (_flying) NorkCore::Timer::RemoveUpdateEvent(NorkCore::Timer::Handler(this, &SpawnCoin::FlyUpdate));
    _flying = false;
    if (_delay) _delay->Stop();
}

void SpawnCoin::SpawnNow(engine::Vector2 startPos, engine::Vector3 destination,
                         std::function<void()> completeEvent, std::function<void()> everyCompleteEvent) {
    _everyCompleteEvent = std::move(everyCompleteEvent);
    // The panel moves first: the scatter targets are found beneath it, so their world positions
    // read below already belong to the new start point.
    transform().SetPosition({startPos.x, startPos.y, 0});
    _destination = destination;
    _completeEvent = std::move(completeEvent);
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        auto* rect = _coins[i].rect.Get();
        if (!rect) continue;
        // Ends a tween left from an earlier burst, which would otherwise keep pulling the coin
        // away from its reset position.
        engine::DOKill(*rect);
        rect->gameObject().SetActive(true);
        rect->SetAnchoredPosition(_coins[i].anchored);
        engine::Transform* target = i < outList.size() ? outList[i].Get() : nullptr;
        if (target) engine::DOMove(*rect, target->position(), ExpandTime)->SetUpdate(true);
    }
    if (_delay) {
        _delay->Stop();
        _delay->StartDelay();
    }
}

void SpawnCoin::OnDelayMove() {
    _pending.clear();
    for (std::size_t i = 0; i < _coins.size(); ++i) _pending.push_back(i);
    // The flag keeps the handler from being registered twice when a new burst reaches this stage
    // during a flight.
    if (!_flying) NorkCore::Timer::AddUpdateEvent(NorkCore::Timer::Handler(this, &SpawnCoin::FlyUpdate));
    _flying = true;
}

void SpawnCoin::FlyUpdate(float dt) {
    if (_pending.empty()) return;
    _accumulator += dt;
    auto& random = engine::Context::Current().random();
    // Launches as many coins as the elapsed time covers and carries the rest over: a frame of 0.05
    // s launches two and leaves about 0.01 s.
    while (_accumulator >= kLaunchInterval && !_pending.empty()) {
        _accumulator -= kLaunchInterval;
        const std::size_t pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(_pending.size())));
        const std::size_t index = _pending[pick];
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(pick));
        auto* rect = _coins[index].rect.Get();
        if (!rect) {
            // A destroyed coin still counts as arrived, otherwise the total would not be reached
            // and the completion callback would not run.
            OnCoinArrived(nullptr);
            continue;
        }
        engine::Ref<engine::Transform> coin(rect);
        engine::DOMove(*rect, _destination, FlyTime)
            ->SetEase(engine::Ease::InCubic)
            ->SetUpdate(true)
            ->OnComplete([this, coin] { OnCoinArrived(coin.Get()); });
    }
}

void SpawnCoin::OnCoinArrived(engine::Transform* coin) {
    if (coin) coin->gameObject().SetActive(false);
    // The count starts at 1, so it names the arrival being handled: with 10 coins, nine arrivals
    // raise it to 10 and the tenth takes this branch. That last arrival calls the completion
    // callback first and the per-coin callback after it.
    if (_arrived >= static_cast<int>(_coins.size())) {
        _arrived = 1;
        _accumulator = 0;
        if (_flying)
            NorkCore::Timer::RemoveUpdateEvent(NorkCore::Timer::Handler(this, &SpawnCoin::FlyUpdate));
        _flying = false;
        if (_completeEvent) _completeEvent();
        transform().SetPosition(engine::Vector3::zero());
    } else {
        ++_arrived;
    }
    if (_everyCompleteEvent) _everyCompleteEvent();
}
