#include "snake/Snake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/config/ConfigManager.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/audio/SoundHelp.h"
#include "framework/timer/Timer.h"
#include "snake/MathUtils.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeHead.h"

namespace {
// Track points and joined bodies get the same height, so a body is level with the points it
// follows. AddSegment first sets 0.7, which AddOneBody then overwrites for bodies.
constexpr float kTrackHeight = 0.6f;
constexpr float kSegmentHeight = 0.7f;
constexpr float kPruneInterval = 2.0f;
constexpr float kFiftySevenDegreesInRadians = 0.9948376f;
// Far outside the play area: queued bodies wait here until ShiftCache moves the front one to the
// tail.
const engine::Vector3 kParked{-9999.0f, 0.0f, -9999.0f};

// CleanCache can pass the same body twice, as queue front and as `_currentCheck`; the test for a
// queued destroy makes the second call do nothing.
void DestroyObject(engine::Component* c) {
    if (c && !c->gameObject().IsDestroyQueued()) c->gameObject().scene().Destroy(&c->gameObject());
}

nlohmann::json ToJson(engine::Vector3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
}  // namespace

void Snake::Awake() {
    _snakeConfig = &ConfigManager::GetInstance().GetSnakeConfig();
    _reviveConnection = SnakeEnvironment::Current().ReviveEvent().Connect({this, &Snake::Revive});
    // The dump entry holds a Ref, not `this`, so it can still answer with "created" false once the
    // snake is gone.
    engine::Context::Current().Service<engine::StateDump>().Add("snake", [ref = engine::Ref<Snake>(this)] {
        if (Snake* s = ref.Get()) return s->DumpState();
        return nlohmann::json{{"created", false}};
    });
    CreateHead();
}

// The timer handlers carry a raw `this` and are not held by the connection members, so they have
// to be removed by hand.
void Snake::OnDestroy() {
    UnsubscribeFixed(&Snake::CheckTrack);
    UnsubscribeFixed(&Snake::CheckCache);
}

// ---- Set-up and modes -------------------------------------------------------------------

void Snake::CreateHead() {
    engine::GameObject* go = SnakeEnvironment::Current().CreateSnakeHead();
    SnakeHead* head = go ? go->GetComponent<SnakeHead>() : nullptr;
    if (!head) {
        engine::Log::Error("SceneObject/Snake/head: the snake head template is missing or has no SnakeHead");
        if (go) go->scene().Destroy(go);
        return;
    }
    SetHead(head);
    soundHelp = go->GetComponent<NorkCore::SoundHelp>();
    // No level yet: the head would stand at the origin behind the start screen. Create shows it.
    go->SetActive(false);
}

// Empties the chain before adding the head, which therefore becomes index 0; the loops that start
// at 1 to spare the head rely on this.
void Snake::SetHead(SnakeHead* head) {
    _head = head;
    _headConnections.DisconnectAll();
    _headConnections += head->CollideBodyEvent.Connect({this, &Snake::OnCollideBody});
    _snakeLinks.clear();
    _targetRotation = head->transform().forward();
    _headConnections += head->HeadCollisionEvent.Connect({this, &Snake::OnHeadCollision});
    _headConnections += head->DiedEvent.Connect({this, &Snake::OnBodyDied});
    AddSegment(head);
}

void Snake::Create() {
    Create(SnakeEnvironment::Current().GetLevelInfo());
}

void Snake::Create(const SnakeLevelStart& start) {
    _created = true;
    // `_currentBodyLength` counts chained and waiting bodies together, without the head;
    // `_initBodyLength` is how many CreateBodyToCache builds next, and Fold overwrites it.
    _initBodyLength = _currentBodyLength = GetInitLength();
    _levelStart = start;
    float radius = 0.5f;
    if (SnakeHead* head = _head.Get()) {
        if (auto* sphere = head->GetComponent<engine::SphereCollider>()) radius = sphere->radius();
    }
    _bornPoint = {start.bronPoint.x, radius, start.bronPoint.z};
    InitHead();
    CreateBody();
}

void Snake::InitHead() {
    SnakeHead* head = _head.Get();
    if (!head) return;
    head->gameObject().SetActive(true);  // hidden between levels and by RealDie after a failed level
    head->SetPosition(_bornPoint);
    engine::Vector3 facing = engine::Vector3::forward();
    switch (_levelStart.bronRotate) {
        case 1:
            facing = engine::Vector3::back();
            break;
        case 2:
            facing = engine::Vector3::left();
            break;
        case 3:
            facing = engine::Vector3::right();
            break;
        default:
            break;
    }
    head->transform().SetForward(facing);
    _targetRotation = facing;
    head->Restore();
}

void Snake::CreateBody() {
    if (SnakeHead* head = _head.Get()) _bornPoint = head->Position();
    CreateBodyToCache();
}

void Snake::StartMove() {
    if (IsMoving) return;
    IsMoving = true;
    for (const auto& ref : _snakeLinks) {
        if (SnakeSegment* s = ref.Get()) s->StartMove();
    }
    // Fold does not remove this subscription, so Expand can set `IsMoving` directly without coming
    // through here again.
    SubscribeFixed(&Snake::CheckTrack);
}

void Snake::Stop() {
    IsMoving = false;
    for (const auto& ref : _snakeLinks) {
        if (SnakeSegment* s = ref.Get()) s->StopMove();
    }
    StopDieFlash();
    if (SnakeHead* head = _head.Get()) head->transform().SetForward(engine::Vector3::back());
    UnsubscribeFixed(&Snake::CheckTrack);
}

void Snake::Clear() {
    Stop();
    _currentBodyLength = 0;
    _created = false;
    IsFolding = false;
    IsMoving = false;
    IsDead = false;
    _targetLists->Clear();
    _bornPoint = engine::Vector3::zero();
    if (SnakeHead* head = _head.Get()) {
        head->SetFolding(false);
        head->SetPosition(engine::Vector3::zero());
        head->SetCurrentTarget(nullptr);
        // Out of the way until the next level's Create, as at startup (it may still wear the red
        // of a death).
        head->gameObject().SetActive(false);
    }
    DestroyBody();
    CleanCache();
}

void Snake::DestroyBody() {
    for (std::size_t i = 1; i < _snakeLinks.size(); ++i) DestroyObject(_snakeLinks[i].Get());
    _snakeLinks.clear();
    if (SnakeHead* head = _head.Get()) {
        head->SetNext(nullptr);
        _snakeLinks.emplace_back(head);
    }
}

// Destroys the waiting bodies but leaves `_currentBodyLength` alone; Fold depends on that to grow
// them again.
void Snake::CleanCache() {
    for (const auto& ref : _snakeBodyCache) DestroyObject(ref.Get());
    DestroyObject(_currentCheck.Get());
    _snakeBodyCache.clear();
    _currentCheck.Reset();
}

// ---- The chain and its growth -----------------------------------------------------------

void Snake::AddSegment(SnakeSegment* segment) {
    // Taken before the append, otherwise the segment would become its own predecessor. The name is
    // the size after the append, so the head is "1" and the first body "2".
    SnakeSegment* last = _snakeLinks.empty() ? nullptr : _snakeLinks.back().Get();
    _snakeLinks.emplace_back(segment);
    segment->SetPre(last);
    segment->SetNext(nullptr);
    if (last) last->SetNext(segment);
    segment->SetSnake(this);
    segment->SetHead(_head.Get());
    segment->SetMoveTargetList(_targetLists);
    segment->transform().SetParent(&transform(), true);
    segment->gameObject().SetName(std::to_string(_snakeLinks.size()));
    engine::Vector3 p = segment->Position();
    segment->SetPosition({p.x, kSegmentHeight, p.z});
}

SnakeBody* Snake::AddOneBody(SnakeBody* body, engine::Vector3 position) {
    AddSegment(body);
    body->SetPosition({position.x, kTrackHeight, position.z});
    body->SwitchState(SnakeBodyState::Normal);
    // A collected body joins again with the handlers of its first join still in place.
    body->FoldCompleteEvent.Remove({this, &Snake::OnFoldComplete});
    _bodyConnections += body->FoldCompleteEvent.Connect({this, &Snake::OnFoldComplete});
    body->DiedEvent.Remove({this, &Snake::OnBodyDied});
    _bodyConnections += body->DiedEvent.Connect({this, &Snake::OnBodyDied});
    body->SetEnabled(true);
    return body;
}

// Only fills the queue; the bodies join one at a time through CheckCache. If the template fails,
// the loop ends early and the bodies built so far are still used.
void Snake::CreateBodyToCache() {
    for (int i = 0; i < _initBodyLength; ++i) {
        engine::GameObject* go = SnakeEnvironment::Current().CreateSnakeBody();
        SnakeBody* body = go ? go->GetComponent<SnakeBody>() : nullptr;
        if (!body) {
            engine::Log::Error(
                "SceneObject/Snake/snake_body: the snake body template is missing or has no SnakeBody");
            if (go) go->scene().Destroy(go);
            break;
        }
        body->SetPosition(kParked);
        _snakeBodyCache.emplace_back(body);
    }
    StartCheckCache();
}

void Snake::AddBodyToCache(SnakeBody* body) {
    SnakeEnvironment::Current().RemoveStateSnakeBody(*body);
    ++_currentBodyLength;
    body->SwitchState(SnakeBodyState::CreateBorn);
    body->SetPosition(kParked);
    _snakeBodyCache.emplace_back(body);
    // A size of 1 means the queue was empty before, so nothing was being placed and the check must
    // be started. With more entries it is already running, and this body waits its turn.
    if (_snakeBodyCache.size() == 1) {
        StartCheckCache();
        RemoveLeftTrack();
    }
}

void Snake::StartCheckCache() {
    ShiftCache();
    RemoveLeftMoveTarget();
    SubscribeFixed(&Snake::CheckCache);
}

void Snake::StopCheckCache() {
    UnsubscribeFixed(&Snake::CheckCache);
}

// Picks the next body to join and puts it where the tail stands now, with the tail's target, so
// that it can follow the same path. The body stays in the queue until AddToTailNow pops it, so
// CacheCount still includes it.
void Snake::ShiftCache() {
    // Bodies destroyed elsewhere while queued drop out of the queue.
    while (!_snakeBodyCache.empty() && !_snakeBodyCache.front()) _snakeBodyCache.pop_front();
    SnakeSegment* tail = GetTail();
    if (_snakeBodyCache.empty() || !tail) {
        _currentCheck.Reset();
        return;
    }
    SnakeBody* body = _snakeBodyCache.front().Get();
    _currentCheck = body;
    body->SetPosition(tail->Position());
    body->SetCurrentTarget(_snakeLinks.size() == 1 ? _targetLists->Last() : tail->GetCurrentTarget());
}

// Measures how far the tail has advanced along the track since the oldest point. With points at x
// 0, 1 and 3 and the tail heading for the third, the result is 1 + 2 = 3. If the target is null or
// not in the list, the whole track is summed.
float Snake::TrackLengthToTail() {
    SnakeSegment* tail = GetTail();
    if (!tail) return 0;
    const SnakeTrackNodePtr& target = tail->GetCurrentTarget();
    float length = 0;
    const SnakeTrackNode* node = _targetLists->First().get();
    while (node && node != target.get() && node->Next()) {
        length += engine::Vector3::Distance(node->Value, node->Next()->Value);
        node = node->Next().get();
    }
    return length;
}

void Snake::CheckCache(float) {
    SnakeBody* waiting = _currentCheck.Get();
    SnakeSegment* tail = GetTail();
    // The subscription outlasts the queue; with nothing waiting, the step ends here.
    if (!waiting || !tail) return;
    engine::Vector3 toTail = tail->Position() - waiting->Position();
    // A body just placed on the tail has no direction to it yet, so it keeps its rotation until
    // the two are apart.
    if (toTail.sqrMagnitude() > 1e-12f) waiting->transform().SetForward(toTail);
    // Behind a lone head the straight distance is used, as CanProcessFace holds back steering
    // during that stage. Later the tail may have gone round a bend, where a straight line would
    // come out too short, so the track is measured instead.
    float d = _snakeLinks.size() == 1 ? engine::Vector3::Distance(tail->Position(), waiting->Position())
                                      : TrackLengthToTail();
    if (d >= _snakeConfig->BodyGap) {
        AddToTailNow(waiting);
        ShiftCache();
    }
}

void Snake::AddToTailNow(SnakeBody* body) {
    AddOneBody(body, body->Position());
    if (!_snakeBodyCache.empty()) _snakeBodyCache.pop_front();
}

// ---- Track upkeep -----------------------------------------------------------------------

void Snake::CheckTrack(float step) {
    // Pruning has to wait while a body is queued: TrackLengthToTail measures from the oldest
    // point, and dropping points would shorten the distance and delay the join.
    if (!_snakeBodyCache.empty() || _currentCheck) return;
    _current += step;
    if (_current >= kPruneInterval) {
        // Carries the remainder over, so the interval does not drift: 1.99 plus a step of 0.02
        // gives 2.01, prunes, and leaves about 0.01.
        _current = std::fmod(_current, kPruneInterval);
        RemoveLeftTrack();
    }
}

void Snake::RemoveLeftMoveTarget() {
    SnakeSegment* tail = GetTail();
    if (!tail) return;
    // A target that is null or no longer in the list is never met, so the loop then empties the
    // whole track.
    const SnakeTrackNodePtr target = tail->GetCurrentTarget();
    while (!_targetLists->Empty() && _targetLists->First() != target) _targetLists->RemoveFirst();
}

void Snake::RemoveLeftTrack() {
    // With no body left to follow it, the track is useless; the head's target goes too, since its
    // point has just been removed.
    if (_snakeLinks.size() <= 1) {
        _targetLists->Clear();
        if (SnakeHead* head = _head.Get()) head->SetCurrentTarget(nullptr);
        return;
    }
    RemoveLeftMoveTarget();
}

// ---- Per fixed step ---------------------------------------------------------------------

void Snake::FixedUpdate() {
    if (!_created || IsFolding) return;
    SnakeHead* head = _head.Get();
    if (!head) return;
    engine::Transform& t = head->transform();
    float dt = engine::Time::fixedDeltaTime();
    // FaceTo stores a zero vector for a zero stick, which gives no direction to look along; the
    // head then keeps its heading.
    if (_targetRotation.sqrMagnitude() > 1e-12f) {
        // The fraction of the remaining turn made in this step, capped at 1 so it cannot
        // overshoot. Speed 6 and TurnRadius 2 give a rate of about 2.98, and a step of 0.02 s
        // gives a factor of about 0.06.
        float factor = std::min(1.0f, dt * GetTurnSpeed());
        t.SetLocalRotation(engine::Quaternion::Lerp(
            t.localRotation(), engine::Quaternion::LookRotation(_targetRotation), factor));
    }
    // Read before Move, so the recorded point is where the head was at the start of the step. A
    // head that stands still repeats its last point, which the comparison below drops.
    engine::Vector3 p = t.position();
    head->Move();
    engine::Vector3 point{p.x, kTrackHeight, p.z};
    if (_targetLists->Empty() || !(_targetLists->Last()->Value == point)) _targetLists->AddLast(point);
}

// ---- Steering ---------------------------------------------------------------------------

void Snake::HandleFaceDirection(engine::Vector2 d) {
    SnakeHead* head = _head.Get();
    if (!head) return;
    engine::Vector3 p = head->Position();
    float s = _snakeConfig->Speed * engine::Time::fixedDeltaTime();
    engine::Vector3 q = p + engine::Vector3{d.x, p.y, d.y}.normalized() * s;
    engine::Vector3 c = engine::Vector3{d.x, q.y, d.y}.normalized();
    // A fence the head already touches is not judged by the cast: it reports every collider it
    // starts inside at distance 0 with the reversed direction as normal, whichever way it goes.
    // The contact's own normal says whether the stick points into that fence or away from it.
    if (auto wall = head->BlockingFence(c)) return LeanAlongFence(d, *wall);
    // Only fences matter, and fences live on the wall layer: a wider mask makes Bullet resolve
    // the penetration of every body and germ the sphere starts in, only for the hit to be dropped.
    const std::uint32_t walls = 1u << engine::LayerMask::Wall;
    int n = engine::Physics::SphereCastNonAlloc(p, 0.5f, c, result, 0.6f, walls);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = result[static_cast<std::size_t>(i)];
        if (hit.distance <= 0.0f) continue;
        if (hit.collider && hit.collider->CompareTag(engine::Tags::Fence))
            return LeanAlongFence(d, hit.normal);
    }
    FaceTo(d);
}

void Snake::LeanAlongFence(engine::Vector2 d, engine::Vector3 wall) {
    // The part of the stick into the fence cannot be obeyed, but players expect the part along it
    // to be: a stick up-left on a fence above turns the head left along it.
    constexpr float kLean = 0.25f;  // about 15 degrees off straight into the fence
    const engine::Vector3 stick = engine::Vector3{d.x, 0, d.y}.normalized();
    const engine::Vector3 n = engine::Vector3{wall.x, 0, wall.z}.normalized();
    engine::Vector3 along = stick - n * engine::Vector3::Dot(stick, n);
    if (along.magnitude() < kLean) return;
    along = along.normalized();
    // In a corner the way along one fence runs into the other.
    if (SnakeHead* head = _head.Get(); head && head->BlockingFence(along)) return;
    FaceTo({along.x, along.z});
}

void Snake::FaceTo(engine::Vector2 d) {
    // Only stores the wish; FixedUpdate turns the head toward it over the following steps.
    if (CanProcessFace()) _targetRotation = {d.x, 0, d.y};
}

bool Snake::CanProcessFace() const {
    if (IsFolding) return false;
    bool waiting = !_snakeBodyCache.empty() || _currentCheck;
    // While the first body is still waiting behind a lone head, steering is refused, so that the
    // straight distance in CheckCache stays a fair measure of the gap.
    return !(waiting && _snakeLinks.size() == 1);
}

void Snake::OnHeadCollision(engine::Vector3 direction) {
    // The slide runs to the side of the head's heading; a stick that turned the head back along
    // the fence it slides on would be undone at every contact step while the head turns round.
    const engine::Vector3 target = engine::Vector3{_targetRotation.x, 0, _targetRotation.z}.normalized();
    const engine::Vector3 slide = engine::Vector3{direction.x, 0, direction.z}.normalized();
    SnakeHead* head = _head.Get();
    if (engine::Vector3::Dot(target, slide) < -0.99f && head && head->AlongTouchedFence(target)) return;
    _targetRotation = direction;
}

// ---- Loops ------------------------------------------------------------------------------

void Snake::OnCollideBody(SnakeBody* body) {
    if (!body) return;
    switch (body->GetState()) {
        // Bodies in these two states are loose: they are eaten and queued, and no loop is closed.
        case SnakeBodyState::Init:
        case SnakeBodyState::Hit:
            SnakeEnvironment::Current().ShowEatTailEffect(body->Position());
            AddBodyToCache(body);
            body->PlayAudio();
            return;
        case SnakeBodyState::Fold:
            return;
        case SnakeBodyState::CreateBorn:
        case SnakeBodyState::Normal:
            break;
    }
    if (_snakeLinks.size() <= 2) return;
    int index = IndexOf(body);
    // A body that is not in the chain, such as one still waiting, counts as lying behind the tail,
    // so the whole chain forms the loop.
    if (index < 0) index = ChainLength();
    if (index < 2) return;  // the first body behind the head always touches it
    std::vector<engine::Vector3> polygon;
    polygon.reserve(static_cast<std::size_t>(index) + 1);
    for (int k = 0; k < ChainLength(); ++k) {
        SnakeSegment* s = _snakeLinks[static_cast<std::size_t>(k)].Get();
        if (!s) continue;
        // Done for the whole chain, although the polygon ends at the touched body: with 6 segments
        // and index 3, all 6 shed their monsters and 4 points form the loop.
        s->CircleDropMonster();
        if (k <= index) polygon.push_back(s->Position());
    }
    CircleEvent.Invoke(polygon);
    Fold();
    SnakeHead* head = _head.Get();
    if (!head) return;
    // The head's own position is a corner of the polygon, so a point 0.01 to its right is tested
    // instead; if that lies inside, the loop is on the head's right.
    engine::Vector3 p = head->Position() + head->transform().right() * 0.01f;
    if (MathUtils::PolygonIsContainPoint(p, polygon)) {
        head->CircledRight();
    } else {
        head->CircledLeft();
    }
}

// Does not look at the body's state as OnCollideBody does. It must be given a loose body, because
// a chained one would be counted again and queued while still linked.
void Snake::CircleBody(SnakeBody* body) {
    if (!body) return;
    SnakeEnvironment::Current().ShowEatTailEffect(body->Position());
    AddBodyToCache(body);
}

void Snake::Fold() {
    if (IsFolding || _snakeLinks.size() < 3) return;
    if (NorkCore::SoundHelp* s = soundHelp.Get()) s->PlaySound();
    StopCheckCache();
    CleanCache();
    // The waiting bodies were just destroyed but are still in the count, so they grow back too: 5
    // chained and 2 waiting make 7 new ones in Expand.
    _initBodyLength = _currentBodyLength;
    SnakeHead* head = _head.Get();
    if (head) head->SetFolding(true);
    _targetLists->Clear();
    for (std::size_t i = 1; i < _snakeLinks.size(); ++i) {
        if (auto* body = dynamic_cast<SnakeBody*>(_snakeLinks[i].Get())) {
            body->SetFolding(true);
            body->SwitchState(SnakeBodyState::Fold);
        }
    }
    IsMoving = false;
    if (head) head->StopMove();
    IsFolding = true;
}

void Snake::OnFoldComplete(SnakeSegment* segment) {
    // Each body reports its own fold, but only the tail's report ends it. After DestroyBody the
    // tail is the head, so a late report from a body matches nothing.
    if (segment != GetTail()) return;
    DestroyBody();
    Expand();
}

void Snake::Expand() {
    IsFolding = false;
    IsMoving = true;
    if (SnakeHead* head = _head.Get()) {
        head->StartMove();
        head->SetFolding(false);
        // The track was emptied by the fold; the head's old target is no longer in it.
        head->SetCurrentTarget(nullptr);
    }
    CreateBody();
}

// ---- Damage and death -------------------------------------------------------------------

void Snake::OnBodyDied(SnakeSegment* segment) {
    if (!segment) return;
    if (segment == _head.Get()) {
        Die();
        return;
    }
    SnakeSegment* tail = GetTail();
    HandleCacheWhenBodyDied(tail ? tail->Position() : segment->Position());
    int index = IndexOf(segment);
    if (index < 0) return;
    for (std::size_t k = static_cast<std::size_t>(index); k < _snakeLinks.size(); ++k) {
        auto* body = dynamic_cast<SnakeBody*>(_snakeLinks[k].Get());
        if (!body) continue;
        body->BiteToDie();
        SnakeEnvironment::Current().AddStageSnakeBody(*body);
        --_currentBodyLength;
    }
    _currentBodyLength = std::max(0, _currentBodyLength);
    _snakeLinks.resize(static_cast<std::size_t>(index));
    // The new tail still points at a body that was cut off, so that link has to be ended here.
    if (SnakeSegment* newTail = GetTail()) newTail->SetNext(nullptr);
    RemoveLeftTrack();
}

// Joins all waiting bodies at one spot without the usual gap. Clearing the queue and
// `_currentCheck` afterwards keeps CheckCache from adding them a second time.
void Snake::HandleCacheWhenBodyDied(engine::Vector3 position) {
    StopCheckCache();
    for (const auto& ref : _snakeBodyCache) {
        if (SnakeBody* body = ref.Get()) AddOneBody(body, position);
    }
    _snakeBodyCache.clear();
    _currentCheck.Reset();
}

void Snake::Die() {
    // Further deaths before a revive are ignored, so DiedEvent fires once per death. The flag is
    // set before the event, and listeners already see it.
    if (IsDead) return;
    IsDead = true;
    DieToFlash();
    SnakeEnvironment::Current().PauseLevel();
    DiedEvent.Invoke();
}

void Snake::RealDie() {
    if (SnakeHead* head = _head.Get()) head->gameObject().SetActive(false);
    DestroyBody();
}

void Snake::Revive() {
    if (!IsDead) return;
    // Listeners run while `IsDead` is still true; the flag falls last.
    ReviveEvent.Invoke();
    StopDieFlash();
    IsDead = false;
}

void Snake::DieToFlash() {
    for (const auto& ref : _snakeLinks) {
        if (SnakeSegment* s = ref.Get()) s->StartDiedFlash();
    }
}

void Snake::StopDieFlash() {
    for (const auto& ref : _snakeLinks) {
        if (SnakeSegment* s = ref.Get()) s->StopDiedFlash();
    }
}

namespace {
// Ignores height: a strike at (3, 5, 4) is 5 away from a segment at (0, 0.7, 0), and a range of 5
// still reaches it.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void Snake::BeThunderStruck(engine::Vector3 position, float range) {
    if (SnakeEnvironment::Current().IsInvincible(*this)) return;
    SnakeHead* head = _head.Get();
    if (!head || head->IsFolding()) return;
    for (const auto& ref : _snakeLinks) {
        SnakeSegment* s = ref.Get();
        if (s && FlatDistance(s->Position(), position) <= range) {
            // OnBodyDied may shorten `_snakeLinks`, so the loop must not go on after it.
            OnBodyDied(s);
            return;
        }
    }
}

void Snake::GetSnakeInCircle(engine::Vector3 position, float range, std::vector<engine::GameObject*>& out) {
    SnakeHead* head = _head.Get();
    if (!head || head->IsFolding()) return;
    for (const auto& ref : _snakeLinks) {
        SnakeSegment* s = ref.Get();
        if (s && FlatDistance(s->Position(), position) <= range) {
            // Adds at most one object and keeps what `out` already holds. The search ends at the
            // first segment in range, even if that one counts as a monster and is not added.
            if (!SnakeEnvironment::Current().IsMonster(s->gameObject())) out.push_back(&s->gameObject());
            return;
        }
    }
}

// ---- Queries ----------------------------------------------------------------------------

engine::Vector3 Snake::GetPosition() {
    SnakeHead* head = _head.Get();
    return head ? head->Position() : engine::Vector3::zero();
}

float Snake::GetCurrentSpeed() {
    return _snakeConfig->Speed;
}
// Writes through the pointer taken in Awake, so the object that ConfigManager handed out changes
// for everyone who reads it.
void Snake::SetSnakeConfig(const SnakeConfig& config) {
    *_snakeConfig = config;
}
int Snake::GetInitLength() const {
    return _snakeConfig->InitLength;
}
float Snake::GetInitHP() const {
    return static_cast<float>(_snakeConfig->HP);
}
float Snake::GetInitAP() const {
    return _snakeConfig->AP;
}
float Snake::GetTurnSpeed() const {
    return _snakeConfig->Speed * kFiftySevenDegreesInRadians / _snakeConfig->TurnRadius;
}

SnakeHead* Snake::GetSnakeHead() const {
    return _head.Get();
}

SnakeBody* Snake::CurrentCheck() const {
    return _currentCheck.Get();
}

SnakeSegment* Snake::GetSegment(int index) const {
    if (index < 0 || index >= ChainLength()) return nullptr;
    return _snakeLinks[static_cast<std::size_t>(index)].Get();
}

SnakeSegment* Snake::GetTail() const {
    return _snakeLinks.empty() ? nullptr : _snakeLinks.back().Get();
}

int Snake::IndexOf(const SnakeSegment* segment) const {
    for (std::size_t i = 0; i < _snakeLinks.size(); ++i) {
        if (_snakeLinks[i].Get() == segment) return static_cast<int>(i);
    }
    return -1;
}

void Snake::SubscribeFixed(void (Snake::*handler)(float)) {
    // Removing first keeps a handler subscribed once at most. StartCheckCache comes here again
    // while CheckCache may still be subscribed, and a double entry would run it twice per step.
    NorkCore::Timer::RemoveFixedStepEvent({this, handler});
    NorkCore::Timer::AddFixedStepEvent({this, handler});
}

void Snake::UnsubscribeFixed(void (Snake::*handler)(float)) {
    NorkCore::Timer::RemoveFixedStepEvent({this, handler});
}

nlohmann::json Snake::DumpState() const {
    nlohmann::json segments = nlohmann::json::array();
    for (const auto& ref : _snakeLinks) {
        SnakeSegment* s = ref.Get();
        // Destroyed segments are left out, so "segments" can be shorter than "chainLength".
        if (!s) continue;
        auto* body = dynamic_cast<SnakeBody*>(s);
        segments.push_back({{"name", s->name()},
                            {"state", body ? SnakeBodyStateName(body->GetState()) : "Head"},
                            {"hp", s->CurrentHP()},
                            {"position", ToJson(s->Position())}});
    }
    SnakeHead* head = _head.Get();
    return {{"created", _created},
            {"isMoving", IsMoving},
            {"isFolding", IsFolding},
            {"isDead", IsDead},
            {"headPosition", ToJson(head ? head->Position() : engine::Vector3::zero())},
            {"heading", ToJson(head ? head->transform().forward() : engine::Vector3::zero())},
            {"chainLength", ChainLength()},
            {"currentBodyLength", _currentBodyLength},
            {"cacheCount", CacheCount()},
            {"trackPoints", _targetLists->Count()},
            {"segments", std::move(segments)}};
}
