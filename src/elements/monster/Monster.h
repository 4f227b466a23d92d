#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "elements/base/CirclableElements.h"
#include "elements/base/MonsterDataTmp.h"
#include "elements/monster/MonsterSkillBehaviour.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

class AwardStar;
class InvincibleProp;
class LineMoveRigiAffect;
class MonsterColor;
class SnakeSegment;
namespace NorkCore {
class SoundHelp;
}
namespace engine {
class Animation;
class Collider;
class Material;
class RendererComponent;
class Rigidbody;
struct Collision;
}  // namespace engine

/// A germ: drifts over the arena, latches onto a snake segment it touches and bites it every
/// `attackInterval` seconds until a loop encloses it. A loop costs it the snake's attack; at
/// zero hit points it dies with an effect, releases its prop and scatters its stars (a split
/// monster leaves two smaller ones instead, a bomb monster explodes). Pooled: `SetMonsterInfo`
/// readies it for a level, `DestoryMonster` hands it back.
class Monster : public CirclableElements {
public:
    std::string_view TypeName() const override { return "Monster"; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    /// Readies a pooled monster at (pos.x, its size, pos.z) with the wave record's hit points,
    /// attack and prop.
    void SetMonsterInfo(const MonsterDataTmp& tmp, engine::Vector3 pos);
    /// A loop's hit: `SubHp`, `Drop`, `IsDie`. ap 0 only makes it let go; 2^31 kills it.
    void BeCircled(float ap) override;
    void SubHp(float ap);
    /// Lets go of its segment, alive or not.
    void Drop();
    void IsDie();
    void OnDie();
    void UseBomb();
    /// Stops its timers, leaves the stage's lists and goes back to the pool.
    void DestoryMonster();
    /// Applies or lifts the monster slow-down prop.
    void SetMonsterSpeed();
    /// Finds the skill components on its object (`MonsterSkill` calls it at creation).
    void InitMonsterSkill();
    /// One bite: the segment keeps the lower of its hit points and this monster's tally.
    void AttackSnake();
    /// Re-enables the collider of a living monster.
    void RestEnableCollider();
    /// Switches the monster off at the end of play.
    void Stop();
    /// Starts biting `segment` when it can be bitten.
    void BiteSnake(SnakeSegment& segment);
    /// A loose living monster whose centre is past the arena's edge is put back at the nearest
    /// point inside (by its size) with its motion stopped; true when it was moved.
    bool KeepInsideArena();

    SnakeSegment* TargetSegment() const;
    engine::Rigidbody* rigidbody() const;
    engine::Collider* collider() const;
    MonsterColor* GetMonsterColor() const;
    /// It carries a skill of type T (found by `InitMonsterSkill`).
    template <typename T>
    bool HasSkill() const {
        for (const auto& ref : _skills)
            if (dynamic_cast<const T*>(ref.Get())) return true;
        return false;
    }

    /// Raised on death with the position and the prop id.
    engine::Event<engine::Vector3, int> OnGenerateProp;
    /// Raised when a bomb monster explodes, with the position and the blast radius.
    engine::Event<engine::Vector3, float> OnMonsterDieSkill;

    engine::Ref<InvincibleProp> invincibleProp;
    /// This monster's own count-down of its segment's hit points.
    float targetHp = 0;
    float attackInterval = 2;
    bool isBiteing = false;
    engine::Ref<NorkCore::SoundHelp> soundHelp;
    float ap = 0;
    float hp = 0;
    /// The side of the segment it hangs on (set when the bite starts).
    bool isRight = false;
    int propID = -1;
    MonsterDataTmp model;
    engine::Ref<MonsterColor> monsterColor;
    /// The unit's mover (built by `UnitAnalyze` after this component woke, so found on first use).
    engine::Ref<LineMoveRigiAffect> lineMoveRigiAffect;
    /// The model's x scale: the monster's size.
    float monsterSacle = 1;
    /// Scatters the stars on death.
    engine::Ref<AwardStar> awardStar;

private:
    void OnContact(engine::GameObject& other);
    void SwitchMaterials(bool biting);
    void Lean(bool on);
    /// `p` moved inside the level's arena by this monster's size.
    engine::Vector3 InsideArena(engine::Vector3 p) const;
    void StopTimers();
    bool NameHas(std::string_view word) const;
    /// Its first skill that ends its life this way, or null.
    MonsterSkillBehaviour* SkillWith(MonsterSkillBehaviour::Death death) const;

    std::vector<engine::Ref<MonsterSkillBehaviour>> _skills;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<SnakeSegment> targetSeg;
    engine::Ref<engine::Animation> monsterAni;
    std::vector<engine::Ref<engine::RendererComponent>> meshRenderers;
    std::shared_ptr<engine::Material> a1, b1, a2, b2;
    bool _renderersCollected = false;
    /// Seconds to the next bite, to the end of the pause after letting go (no bites meanwhile),
    /// to the explosion (< 0: off).
    float _biteTimer = -1;
    float _colliderTimer = -1;
    float _bombTimer = -1;
    /// Its death is under way (a bomb monster waits for its clip), so a second hit does nothing.
    bool _dying = false;
};
