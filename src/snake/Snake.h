#pragma once
#include <array>
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/camera/IMove.h"
#include "snake/SnakeEnvironment.h"
#include "snake/SnakeTrack.h"

class SnakeBody;
class SnakeConfig;
class SnakeHead;
class SnakeSegment;

namespace NorkCore {
class SoundHelp;
}

namespace engine {
class GameObject;
}  // namespace engine

/// The player's snake: a head that always runs forward and steers, and a chain of bodies that
/// walk the head's recorded track. Bodies grow out of the head one `BodyGap` apart through a
/// cache; running the head into its own body closes a loop, folds the body back into the head
/// and grows it out again.
class Snake : public engine::Component, public NorkCore::IMove {
public:
    std::string_view TypeName() const override { return "Snake"; }

    /// Folding back into the head after a loop (no steering, no bites, no thunder).
    bool IsFolding = false;
    /// Running (from `StartMove` until `Stop` or a fold).
    bool IsMoving = false;
    /// The head died and no revive has come yet.
    bool IsDead = false;

    /// A loop closed; carries its polygon (segment positions, head first).
    engine::Event<const std::vector<engine::Vector3>&> CircleEvent;
    /// The head died.
    engine::Event<> DiedEvent;
    /// The snake was revived.
    engine::Event<> ReviveEvent;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Set-up and modes.
    void CreateHead();
    void SetHead(SnakeHead* head);
    /// Sets the snake up for the level just loaded and grows its body.
    void Create();
    /// The same from an explicit start point and heading.
    void Create(const SnakeLevelStart& start);
    void InitHead();
    void CreateBody();
    void StartMove();
    void Stop();
    /// Back to "not created" when a level is left: head at the origin, no bodies, empty track.
    void Clear();
    void DestroyBody();
    void CleanCache();

    // The chain and its growth.
    void AddSegment(SnakeSegment* segment);
    SnakeBody* AddOneBody(SnakeBody* body, engine::Vector3 position);
    void CreateBodyToCache();
    /// Takes a loose body back: it joins at the tail after the bodies already waiting.
    void AddBodyToCache(SnakeBody* body);
    void StartCheckCache();
    void StopCheckCache();
    void ShiftCache();
    void CheckCache(float step);
    void AddToTailNow(SnakeBody* body);

    // Track upkeep.
    void CheckTrack(float step);
    /// Drops the points older than the tail's current target; with only the head, all of them.
    void RemoveLeftTrack();
    /// Drops the points older than the tail's current target.
    void RemoveLeftMoveTarget();

    // Steering.
    /// The joystick's screen direction (x right, y up) as world (x, z). Toward a fence (touched or
    /// within the cast's reach) only the stick's part along that fence is obeyed.
    void HandleFaceDirection(engine::Vector2 direction);
    /// Turns toward the direction without the fence check.
    void FaceTo(engine::Vector2 direction);
    bool CanProcessFace() const;
    void OnHeadCollision(engine::Vector3 direction);

    // Loops.
    void OnCollideBody(SnakeBody* body);
    /// Takes back a loose body that a loop enclosed.
    void CircleBody(SnakeBody* body);
    void Fold();
    void OnFoldComplete(SnakeSegment* segment);
    void Expand();

    // Damage and death.
    void OnBodyDied(SnakeSegment* segment);
    void Die();
    /// The level failed: the head is hidden and the body destroyed.
    void RealDie();
    void Revive();
    void DieToFlash();
    void StopDieFlash();
    void HandleCacheWhenBodyDied(engine::Vector3 position);
    /// A strike at `position`: the first segment from the head within `range` (x-z) dies.
    void BeThunderStruck(engine::Vector3 position, float range);
    /// The first segment from the head within `range` of `position`, added to `result`.
    void GetSnakeInCircle(engine::Vector3 position, float range, std::vector<engine::GameObject*>& result);

    // Queries.
    engine::Vector3 GetPosition() override;
    float GetCurrentSpeed() override;
    SnakeHead* GetSnakeHead() const;
    SnakeConfig& GetSnakeCongfig() const { return *_snakeConfig; }
    void SetSnakeConfig(const SnakeConfig& config);
    int GetInitLength() const;
    float GetInitHP() const;
    float GetInitAP() const;
    /// Turn rate: Speed x 0.9948376 / TurnRadius (57 degrees in radians per unit of radius).
    float GetTurnSpeed() const;

    // State for the dump, tests and the camera.
    bool IsCreated() const { return _created; }
    int ChainLength() const { return static_cast<int>(_snakeLinks.size()); }
    int CurrentBodyLength() const { return _currentBodyLength; }
    int CacheCount() const { return static_cast<int>(_snakeBodyCache.size()); }
    SnakeBody* CurrentCheck() const;
    SnakeSegment* GetSegment(int index) const;
    SnakeSegment* GetTail() const;
    /// The chain's index of a segment (head 0), or -1.
    int IndexOf(const SnakeSegment* segment) const;
    const SnakeTrack& Track() const { return *_targetLists; }
    engine::Vector3 TargetRotation() const { return _targetRotation; }
    nlohmann::json DumpState() const;

private:
    /// Turns along the fence whose ground-plane normal is `wall` the way the stick `d` leans;
    /// nothing for a stick (nearly) straight into it.
    void LeanAlongFence(engine::Vector2 d, engine::Vector3 wall);
    void SubscribeFixed(void (Snake::*handler)(float));
    void UnsubscribeFixed(void (Snake::*handler)(float));
    /// Track length from the oldest point to the tail's current target.
    float TrackLengthToTail();

    std::shared_ptr<SnakeTrack> _targetLists = std::make_shared<SnakeTrack>();
    /// Reused hits of the steering cast; roomy because colliders the head already touches (the
    /// ground, monsters biting it) come first.
    std::array<engine::RaycastHit, 16> result{};
    engine::Vector3 _bornPoint;
    bool _created = false;
    float _current = 0;
    int _currentBodyLength = 0;
    engine::Ref<SnakeBody> _currentCheck;
    engine::Ref<SnakeHead> _head;
    int _initBodyLength = 0;
    std::deque<engine::Ref<SnakeBody>> _snakeBodyCache;
    SnakeConfig* _snakeConfig = nullptr;
    std::vector<engine::Ref<SnakeSegment>> _snakeLinks;
    engine::Vector3 _targetRotation = engine::Vector3::forward();
    engine::Ref<NorkCore::SoundHelp> soundHelp;
    SnakeLevelStart _levelStart;
    engine::ScopedConnection _reviveConnection;
    engine::Connections _headConnections;
    /// Kept while a body is loose too: a cut-off body still reports its death and fold.
    engine::Connections _bodyConnections;
};
