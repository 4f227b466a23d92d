#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/ScopedConnection.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/timer/TimerDelay.h"
#include "snake/IAttackTarget.h"
#include "snake/SnakeTrack.h"

class Snake;
class SnakeHead;
class SnakeConfig;

namespace engine {
class Collider;
class Material;
}  // namespace engine

/// A link of the snake's chain, head or body: its neighbours, the shared track and the point it
/// walks to next, its hit points, the monsters biting it and its hurt colouring.
class SnakeSegment : public engine::Component, public IAttackTarget {
public:
    /// A monster biting this segment, the side it bites from (true: the segment's right) and its
    /// place on that side (0: straight out; see `BitePlaceOffset`).
    struct Biter {
        engine::Ref<engine::Component> monster;
        bool isRight = false;
        int place = 0;
    };

    ~SnakeSegment() override;

    /// Raised with this segment when its hit points ran out.
    engine::Event<SnakeSegment*> DiedEvent;

    void BeAttacked(float damagePoint) override;
    bool IsDead() const override { return _isDead; }
    engine::Vector3 GetPosition() override { return Position(); }
    void MonsterDrop(engine::Component& monster) override;

    void Awake() override;
    void OnDestroy() override;

    /// Stores the mode; a segment with a collider has it enabled exactly while not folding.
    virtual void SetFolding(bool isFolding);
    virtual void StartMove() { _isMoving = true; }
    void StopMove() { _isMoving = false; }
    bool IsFolding() const { return _isFolding; }
    bool IsMoving() const { return _isMoving; }
    virtual void SetCurrentTarget(SnakeTrackNodePtr target) { _currentTarget = std::move(target); }
    /// The next track point to step onto; takes the track's oldest node when none is set.
    const SnakeTrackNodePtr& GetCurrentTarget();
    /// The target as set, without taking one from the track.
    const SnakeTrackNodePtr& PeekCurrentTarget() const { return _currentTarget; }

    /// A monster starts biting; refused (nullopt) unless `CanBeBitten`. The monster becomes a
    /// child of the segment at the first free place on its side, facing it (the first biter of a
    /// side one unit out); returns whether that is the right side.
    std::optional<bool> BeBitten(engine::Component& monster);
    /// Where a biter at `place` on the side `out` (the unit vector straight out) sits, from the
    /// segment's centre: one unit out, fanned toward the front and the back, then further out.
    static engine::Vector3 BitePlaceOffset(engine::Vector3 out, engine::Vector3 forward, int place);
    /// Tints from the segment's own colours toward the hurt colours (the colour-blind palette's
    /// when the setting is on) in proportion to the damage taken (unscaled time).
    virtual void BiteToChangeColor();
    /// The colour `lost` (0..1) of the way from `own` to `hurt`, opaque.
    static engine::Color HurtColor(engine::Color own, engine::Color hurt, float lost);
    /// Tweens back to the colours the segment was made with.
    virtual void RestoreColor();
    virtual bool CanBeBitten();
    /// Cut off from the chain: forgets both neighbours and lets every biter go unharmed.
    virtual void BiteToDie();
    /// A loop releases every biter unharmed and heals the segment.
    virtual void CircleDropMonster();
    void Circled() { CircleDropMonster(); }
    /// Hit points ran out: reports `DiedEvent` with `IsDead` true meanwhile.
    void Died();
    /// Colours back, no biters, not dead (the head at each level start).
    void Restore();

    /// Alternates the main colour with red every half second for three seconds, on real time.
    void StartDiedFlash();
    void StopDiedFlash();

    void SetSnake(Snake* snake);
    Snake* GetSnake() const;
    void SetHead(SnakeHead* head);
    SnakeHead* GetHead() const;
    void SetPre(SnakeSegment* segment) { _preSegment = segment; }
    void SetNext(SnakeSegment* segment) { _nextSegment = segment; }
    SnakeSegment* GetPreSegment() const { return _preSegment.Get(); }
    SnakeSegment* GetNextSegment() const { return _nextSegment.Get(); }
    void SetMoveTargetList(std::shared_ptr<SnakeTrack> track) { _targetList = std::move(track); }
    const std::shared_ptr<SnakeTrack>& GetMoveTargetList() const { return _targetList; }

    float GetSpeed() const;
    float GetFoldSpeed() const;
    float CurrentHP() const { return _currentHP; }
    /// The hit points left as a share of the full ones; 1 when none are set (as the tint reads them).
    float HPShare() const;
    const std::vector<Biter>& BiteMonsters() const { return _biteMonster; }

    /// The world position.
    engine::Vector3 Position() const;
    /// The position of a segment kept by handle; (0, 0, 0) with an error line once it is gone.
    static engine::Vector3 PositionOf(const engine::Ref<SnakeSegment>& segment);
    void SetPosition(engine::Vector3 position);

protected:
    virtual void OnMonsterDrop(engine::Component& monster);
    virtual void OnBeAttacked() {}
    virtual void OnDied() {}
    /// The play flow revived the game; a segment has nothing to do then.
    virtual void OnRevive() {}
    void StopColorTweens();
    float ConfigHP() const;

    std::vector<Biter> _biteMonster;
    engine::Ref<engine::Collider> _collider;
    bool _colorRed = false;
    float _currentFlashTime = 0;
    float _currentHP = 0;
    SnakeTrackNodePtr _currentTarget;
    std::unique_ptr<NorkCore::TimerDelay> _delayStopFlash;
    engine::Ref<SnakeHead> _head;
    bool _isFolding = false;
    bool _isMoving = false;
    bool _isDead = false;
    std::shared_ptr<engine::Material> _material;
    engine::Ref<SnakeSegment> _nextSegment;
    engine::Ref<SnakeSegment> _preSegment;
    engine::Color _oriEmissionColor;
    engine::Color _oriMainColor;
    engine::Ref<Snake> _snake;
    SnakeConfig* _snakeConfig = nullptr;
    std::shared_ptr<SnakeTrack> _targetList;
    engine::TweenPtr tw1;
    engine::TweenPtr tw2;
    bool _flashing = false;
    /// The (empty) revive hook's subscription; it ends with the segment.
    engine::ScopedConnection _onRevive;

private:
    void FlashUpdate(float time);
    void Flash();
};
