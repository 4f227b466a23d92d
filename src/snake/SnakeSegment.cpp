#include "snake/SnakeSegment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "framework/timer/Timer.h"
#include "profile/GameSettings.h"
#include "snake/ICirclable.h"
#include "snake/Snake.h"
#include "snake/SnakeEnvironment.h"
#include "snake/SnakeHead.h"

namespace {
constexpr const char* kMainColor = "_MainColor";
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kOutLineToggle = "_OutLineToggle";
constexpr float kFlashInterval = 0.5f;
constexpr float kFlashDuration = 3.0f;
/// The places of the biters of one side, as angles (degrees) from straight out toward the front:
/// the first straight out, then alternately ahead and behind.
constexpr std::array<float, 5> kBitePlaceAngles = {0.0f, 40.0f, -40.0f, 80.0f, -80.0f};
/// How much further out each further fan of places lies.
constexpr float kBiteRingStep = 0.8f;
// The colour-blind palette's hurt colours: the dark violet end of the germs' ramp, so a hurt
// segment loses lightness with every point instead of turning from green to red.
const engine::Color kHurtMainColorBlind{0.267f, 0.004f, 0.329f, 1.0f};  // #440154
const engine::Color kHurtEmissionColorBlind{0.1f, 0.0f, 0.13f, 1.0f};   // #1A0021

// A linear tween of one colour of the segment's own material; it does nothing once the
// material is gone.
auto TweenColor(const std::shared_ptr<engine::Material>& material, const char* property, engine::Color end,
                float seconds) {
    // The tween's callbacks hold the material weakly, so a tween still running doesn't keep it
    // alive.
    std::weak_ptr<engine::Material> weak = material;
    return engine::Tweens::To<engine::Color>(
               [weak, property] {
                   auto m = weak.lock();
                   return m ? m->GetColor(property) : engine::Color{};
               },
               [weak, property](const engine::Color& c) {
                   if (auto m = weak.lock()) m->SetColor(property, c);
               },
               end, seconds)
        ->SetEase(engine::Ease::Linear);
}
}  // namespace

SnakeSegment::~SnakeSegment() = default;

void SnakeSegment::Awake() {
    _biteMonster.clear();
    _snakeConfig = &ConfigManager::GetInstance().GetSnakeConfig();
    if (auto* renderer = gameObject().GetComponentInChildren<engine::RendererComponent>(true)) {
        renderer->material();  // makes the renderer's own copy, so tinting touches no other segment
        _material = renderer->sharedMaterial();
        // Read before any tint, these are the colours that RestoreColor and the flash go back to.
        _oriMainColor = _material->GetColor(kMainColor);
        _oriEmissionColor = _material->GetColor(kEmissionColor);
    }
    _onRevive = SnakeEnvironment::Current().ReviveEvent().Connect({this, &SnakeSegment::OnRevive});
}

void SnakeSegment::OnDestroy() {
    // The play flow outlives every segment: a destroyed one must not stay registered.
    _onRevive.Disconnect();
    DiedEvent.Clear();
    StopColorTweens();
    // The timer's update event and the delay's callback both hold this segment's pointer, so both
    // have to end here.
    StopDiedFlash();
    if (_delayStopFlash) _delayStopFlash->Stop();
}

float SnakeSegment::ConfigHP() const {
    return _snakeConfig ? static_cast<float>(_snakeConfig->HP) : 0.0f;
}
float SnakeSegment::GetSpeed() const {
    return _snakeConfig ? _snakeConfig->Speed : 0.0f;
}
float SnakeSegment::GetFoldSpeed() const {
    return _snakeConfig ? _snakeConfig->FoldSpeed : 0.0f;
}

void SnakeSegment::SetFolding(bool isFolding) {
    _isFolding = isFolding;
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(!isFolding);
}

// The node taken from the track is stored, so later calls return the same one even after the track
// drops it. The result is null while there is no track or it is empty.
const SnakeTrackNodePtr& SnakeSegment::GetCurrentTarget() {
    if (!_currentTarget && _targetList && !_targetList->Empty()) _currentTarget = _targetList->First();
    return _currentTarget;
}

void SnakeSegment::SetSnake(Snake* snake) {
    _snake = snake;
    // ConfigHP is 0 until Awake has run, so a segment given its snake earlier starts with no hit
    // points.
    _currentHP = ConfigHP();
}

Snake* SnakeSegment::GetSnake() const {
    return _snake.Get();
}

void SnakeSegment::SetHead(SnakeHead* head) {
    _head = head;
}
SnakeHead* SnakeSegment::GetHead() const {
    return _head.Get();
}

engine::Vector3 SnakeSegment::Position() const {
    return transform().position();
}

engine::Vector3 SnakeSegment::PositionOf(const engine::Ref<SnakeSegment>& segment) {
    if (SnakeSegment* s = segment.Get()) return s->Position();
    engine::Log::Error("此时他已经被销毁了");
    return engine::Vector3::zero();
}

void SnakeSegment::SetPosition(engine::Vector3 position) {
    transform().SetPosition(position);
}

bool SnakeSegment::CanBeBitten() {
    Snake* snake = _snake.Get();
    return !_isDead && !_isFolding && snake && !snake->IsDead;
}

engine::Vector3 SnakeSegment::BitePlaceOffset(engine::Vector3 out, engine::Vector3 forward, int place) {
    const int ring = place / static_cast<int>(kBitePlaceAngles.size());
    const float angle =
        kBitePlaceAngles[static_cast<std::size_t>(place) % kBitePlaceAngles.size()] * engine::Mathf::Deg2Rad;
    const float distance = 1.0f + kBiteRingStep * static_cast<float>(ring);
    return (out * std::cos(angle) + forward * std::sin(angle)) * distance;
}

std::optional<bool> SnakeSegment::BeBitten(engine::Component& monster) {
    if (!CanBeBitten()) return std::nullopt;
    if (_biteMonster.empty()) _currentHP = ConfigHP();
    engine::Transform& self = transform();
    engine::Vector3 forward = self.forward();
    engine::Vector3 position = self.position();
    engine::Vector3 toMonster = monster.transform().position() - position;
    float side = engine::Vector3::Cross({forward.x, 0, forward.z}, {toMonster.x, 0, toMonster.z}).y;
    engine::Vector3 out = self.right().normalized();
    if (side < 0) out = out * -1.0f;
    bool isRight = side >= 0;
    // Biters of one side at one point would be pushed apart by the physics as soon as a loop
    // lets them go, hard enough to go through a fence; each takes a place of its own.
    std::erase_if(_biteMonster, [&](const Biter& b) { return b.monster == &monster || !b.monster; });
    int place = 0;
    while (std::any_of(_biteMonster.begin(), _biteMonster.end(),
                       [&](const Biter& b) { return b.isRight == isRight && b.place == place; }))
        ++place;
    engine::Transform& m = monster.transform();
    m.SetParent(&self, true);
    m.SetPosition(position +
                  BitePlaceOffset(out, engine::Vector3{forward.x, 0, forward.z}.normalized(), place));
    engine::Vector3 look = position - m.position();
    if (look.sqrMagnitude() > 1e-12f) m.SetForward(look);
    _biteMonster.push_back({engine::Ref<engine::Component>(&monster), isRight, place});
    return isRight;
}

void SnakeSegment::BeAttacked(float damagePoint) {
    // The argument is a ceiling for the hit points, not an amount to subtract: from 10, calls with
    // 7 and then 8 leave 7, and a call with 0 kills.
    _currentHP = std::min(_currentHP, damagePoint);
    BiteToChangeColor();
    if (_currentHP <= 0) {
        _currentHP = ConfigHP();
        Died();
    } else {
        OnBeAttacked();
    }
}

void SnakeSegment::Died() {
    // With both reset, the next flash turns red first, after a full interval.
    _colorRed = false;
    _currentFlashTime = 0;
    _isDead = true;
    RestoreColor();
    OnDied();
    // The handler may cut the chain and destroy objects; this segment stays valid until the
    // end of the frame because destroys are deferred.
    DiedEvent.Invoke(this);
    // The flag covers just the handlers: CanBeBitten refuses new biters while they run and can
    // accept them again afterwards.
    _isDead = false;
}

void SnakeSegment::MonsterDrop(engine::Component& monster) {
    OnMonsterDrop(monster);
}

// Releasing a listed biter refills the hit points even while others still bite. A monster that
// isn't listed changes nothing, except that an empty list still sends the colours back.
void SnakeSegment::OnMonsterDrop(engine::Component& monster) {
    auto it = std::find_if(_biteMonster.begin(), _biteMonster.end(),
                           [&](const Biter& b) { return b.monster == &monster; });
    if (it != _biteMonster.end()) {
        _biteMonster.erase(it);
        _currentHP = ConfigHP();
        RestoreColor();
    }
    if (_biteMonster.empty()) RestoreColor();
}

void SnakeSegment::BiteToDie() {
    _preSegment.Reset();
    _nextSegment.Reset();
    // The loop walks a copy because a biter that answers BeCircled with MonsterDrop would erase
    // from _biteMonster under it. The cast skips null handles and monsters that aren't ICirclable.
    const std::vector<Biter> biters = _biteMonster;
    for (const Biter& b : biters) {
        if (auto* c = dynamic_cast<ICirclable*>(b.monster.Get())) c->BeCircled(0);
    }
    _biteMonster.clear();
}

void SnakeSegment::CircleDropMonster() {
    const std::vector<Biter> biters = _biteMonster;
    for (const Biter& b : biters) {
        if (auto* c = dynamic_cast<ICirclable*>(b.monster.Get())) c->BeCircled(0);
    }
    _biteMonster.clear();
    _currentHP = ConfigHP();
    RestoreColor();
}

// The biters are dropped from the list without a BeCircled call. The hit points are left alone
// here; BeBitten refills them for the next first biter.
void SnakeSegment::Restore() {
    RestoreColor();
    _biteMonster.clear();
    _isDead = false;
    _currentFlashTime = 0;
}

void SnakeSegment::StopColorTweens() {
    if (tw1 && tw1->IsActive()) tw1->Kill();
    if (tw2 && tw2->IsActive()) tw2->Kill();
    tw1.reset();
    tw2.reset();
}

void SnakeSegment::BiteToChangeColor() {
    StopColorTweens();
    if (!_material || !_snakeConfig) return;
    const float cal = 1.0f - HPShare();
    const bool colorBlind = GameSettings::GetInstance().ColorBlindPalette();
    const engine::Color main = colorBlind ? kHurtMainColorBlind : _snakeConfig->BodyHurtMainColor;
    const engine::Color emission = colorBlind ? kHurtEmissionColorBlind : _snakeConfig->BodyHurtEmissionColor;
    tw1 = TweenColor(_material, kMainColor, HurtColor(_oriMainColor, main, cal), 0.1f)->SetUpdate(true);
    tw2 = TweenColor(_material, kEmissionColor, HurtColor(_oriEmissionColor, emission, cal), 0.1f)
              ->SetUpdate(true);
    _material->SetFloat(kOutLineToggle, 1);
}

engine::Color SnakeSegment::HurtColor(engine::Color own, engine::Color hurt, float lost) {
    engine::Color c = engine::Color::Lerp(own, hurt, lost);
    c.a = 1;
    return c;
}

float SnakeSegment::HPShare() const {
    const float hp = ConfigHP();
    return (_currentHP <= 0 || hp <= 0) ? 1.0f : std::min(_currentHP / hp, 1.0f);
}

void SnakeSegment::RestoreColor() {
    StopColorTweens();
    if (!_material) return;
    // Without SetUpdate(true) these run on game time, so unlike the hurt tint they stand still
    // during a pause.
    tw1 = TweenColor(_material, kMainColor, _oriMainColor, 1.0f);
    tw2 = TweenColor(_material, kEmissionColor, _oriEmissionColor, 1.0f);
    _material->SetFloat(kOutLineToggle, 0);
}

void SnakeSegment::StartDiedFlash() {
    // A colour tween on game time would hold its frozen value over the flash while the game is
    // paused; the flash starts from the creation-time colours instead.
    StopColorTweens();
    if (_material) {
        _material->SetColor(kMainColor, _oriMainColor);
        _material->SetColor(kEmissionColor, _oriEmissionColor);
    }
    // A call during a running flash must not register FlashUpdate twice; it only starts the three
    // seconds over below.
    if (!_flashing) {
        NorkCore::Timer::AddUpdateEvent({this, &SnakeSegment::FlashUpdate});
        _flashing = true;
    }
    if (!_delayStopFlash) {
        _delayStopFlash = std::make_unique<NorkCore::TimerDelay>(
            kFlashDuration, [this] { StopDiedFlash(); }, true);
    }
    _delayStopFlash->Stop();
    _delayStopFlash->StartDelay();
}

void SnakeSegment::StopDiedFlash() {
    if (!_flashing) return;
    NorkCore::Timer::RemoveUpdateEvent({this, &SnakeSegment::FlashUpdate});
    _flashing = false;
}

void SnakeSegment::FlashUpdate(float time) {
    _currentFlashTime += time;
    if (_currentFlashTime > kFlashInterval) {
        // Subtracting the interval instead of zeroing carries the rest over: 0.48 + 0.04 = 0.52
        // leaves 0.02, so the rhythm doesn't drift with the frame rate.
        _currentFlashTime -= kFlashInterval;
        Flash();
    }
}

void SnakeSegment::Flash() {
    if (_material) _material->SetColor(kMainColor, _colorRed ? _oriMainColor : engine::Color{1, 0, 0, 1});
    _colorRed = !_colorRed;
}
