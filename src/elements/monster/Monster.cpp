#include "elements/monster/Monster.h"

#include <algorithm>
#include <cmath>

#include "core/level/LevelBase.h"
#include "core/pool/ObjectPool.h"
#include "elements/base/StageServices.h"
#include "elements/monster/BooldManager.h"
#include "elements/monster/MonsterColor.h"
#include "elements/props/InvincibleProp.h"
#include "elements/props/PropManager.h"
#include "elements/stars/AwardStar.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/audio/SoundHelp.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeSegment.h"
#include "tables/propitemModel.h"
#include "units/BattleToolsIOC.h"
#include "units/LineMoveRigiAffect.h"

namespace {
// Seconds after letting go during which contact with the snake is ignored.
constexpr float kColliderPause = 2.0f;
/// How far (in sizes) a released monster's centre stays inside the arena's edge.
constexpr float kArenaMargin = 0.6f;
// Blast radius per unit of size: a monster of size 2 explodes with radius 3.
constexpr float kBlastShare = 1.5f;
constexpr float kStarHeight = 2.0f;
/// How far a biting germ's skin leans onto its segment (degrees about its right axis).
constexpr float kBiteLean = 22.0f;
constexpr int kFreezeYAndTilt = 84;
constexpr int kBiteClip = 0;
constexpr int kDeathClip = 1;
}  // namespace

void Monster::Awake() {
    // Monsters are visible from the start; the base would hide the object.
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    if (!_rigidbody) _rigidbody = &gameObject().AddComponent<engine::Rigidbody>();
    _collider = gameObject().GetComponent<engine::Collider>();
    // The size comes from the first grandchild; without one it keeps its default of 1.
    if (transform().childCount() > 0 && transform().GetChild(0)->childCount() > 0)
        monsterSacle = transform().GetChild(0)->GetChild(0)->localScale().x;
    soundHelp = gameObject().GetComponent<NorkCore::SoundHelp>();
    if (engine::Transform* child = transform().Find("monster"))
        monsterAni = child->gameObject().GetComponent<engine::Animation>();
    awardStar = gameObject().GetComponent<AwardStar>();
    OnGenerateProp.Add({&PropManager::Instance(), &PropManager::GenerateProp});
}

bool Monster::NameHas(std::string_view word) const {
    // Matches the word anywhere in the object's name, case-sensitively, so renaming a monster
    // object can change its materials, death effect and stars.
    return name().find(word) != std::string::npos;
}

SnakeSegment* Monster::TargetSegment() const {
    return targetSeg.Get();
}
engine::Rigidbody* Monster::rigidbody() const {
    return _rigidbody.Get();
}
engine::Collider* Monster::collider() const {
    return _collider.Get();
}
MonsterColor* Monster::GetMonsterColor() const {
    return monsterColor.Get();
}

void Monster::InitMonsterSkill() {
    _skills.clear();
    for (MonsterSkillBehaviour* skill : gameObject().GetComponents<MonsterSkillBehaviour>())
        _skills.emplace_back(skill);
}

MonsterSkillBehaviour* Monster::SkillWith(MonsterSkillBehaviour::Death death) const {
    for (const auto& ref : _skills) {
        if (MonsterSkillBehaviour* skill = ref.Get(); skill && skill->DeathKind() == death) return skill;
    }
    return nullptr;
}

void Monster::SetMonsterInfo(const MonsterDataTmp& tmp, engine::Vector3 pos) {
    SetEnabled(true);  // switched off by `Stop` when its last level was passed
    // Timers, the death flag and the target may be left over from the previous use; a stale
    // `_dying` would make IsDie ignore the next death.
    StopTimers();
    _dying = false;
    targetSeg.Reset();
    // Through the body: the mover reads the body's position, which a transform write leaves
    // behind until the next physics step.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition({pos.x, monsterSacle, pos.z});
    } else {
        transform().SetPosition({pos.x, monsterSacle, pos.z});
    }
    // Done once per object, since a pooled monster comes through here again and would otherwise
    // list its renderers twice.
    if (!_renderersCollected) {
        _renderersCollected = true;
        // The parts drawn with the germ materials switch while biting; accents and pupils keep
        // their own colours.
        for (auto* r : gameObject().GetComponentsInChildren<engine::RendererComponent>(true)) {
            const auto& m = r->sharedMaterial();
            // A prefix test: rfind with position 0 can match only at the start of the name.
            if (m && m->name.rfind("Materials/xijun", 0) == 0) meshRenderers.emplace_back(r);
        }
        a1 = engine::Material::Load("Materials/xijun_001_1");
        b1 = engine::Material::Load("Materials/xijun_004");
        a2 = engine::Material::Load("Materials/xijun_001_1T");
        b2 = engine::Material::Load("Materials/xijun_004_T");
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetConstraints(kFreezeYAndTilt);
        body->SetMass(1);
        // Undoes what a death leaves behind, as Drop makes a dead monster's body kinematic and
        // turns its collider off.
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    if (engine::Collider* c = _collider.Get()) {
        c->SetEnabled(true);
        c->SetIsTrigger(false);
    }
    isBiteing = false;
    model = tmp;
    // Set before the calls below, because SwitchMaterials, ShowColor and the health label all read
    // hp.
    hp = static_cast<float>(tmp.modelTmp.enemyBlood);
    ap = tmp.modelTmp.enemyAttack;
    propID = tmp.propIDTmp;
    // A pooled monster keeps the tint component it was given the first time.
    if (!monsterColor) monsterColor = gameObject().GetComponentInChildren<MonsterColor>(true);
    // No tint component yet, so one is added to a part with "skin" in its name. If there is no
    // such part the reference stays empty, and its users check for that.
    if (!monsterColor) {
        for (auto* t : gameObject().GetComponentsInChildren<engine::Transform>(true)) {
            if (t->name().find("skin") != std::string::npos)
                monsterColor = &t->gameObject().AddComponent<MonsterColor>();
        }
    }
    Lean(false);
    SwitchMaterials(false);
    if (MonsterColor* color = monsterColor.Get()) color->ShowColor(hp, 0);
    if (engine::Animation* ani = monsterAni.Get()) ani->Play("xijun_idle");
    SetMonsterSpeed();
    BooldManager::GetInstance().ShowMosterBoold(this, hp);
}

void Monster::SetMonsterSpeed() {
    // Looked up again on each call until it is found, then kept.
    if (!lineMoveRigiAffect) lineMoveRigiAffect = gameObject().GetComponent<LineMoveRigiAffect>();
    LineMoveRigiAffect* mover = lineMoveRigiAffect.Get();
    if (!mover) return;
    PropManager& props = PropManager::Instance();
    const auto* row = props.GetMonsterSpeedProp();
    // The slow-down needs both the active flag and a table row; in any other case the factor goes
    // back to 1, so calling this again also lifts an old slow-down.
    if (props.GetIsMonseSpeed() && row) {
        mover->IsMonsterSpeedDeBuff(true, row->value);
    } else {
        mover->IsMonsterSpeedDeBuff(false, 1);
    }
}

void Monster::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}
// Stay events count as well as enter events, so a monster still touching the snake when its pause
// runs out can bite without having to separate first.
void Monster::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}
void Monster::OnTriggerEnter(engine::Collider& other) {
    OnContact(other.gameObject());
}
void Monster::OnTriggerStay(engine::Collider& other) {
    OnContact(other.gameObject());
}

void Monster::OnContact(engine::GameObject& other) {
    // A head is accepted as it is, while a body segment must also be in the Normal state.
    bool head = other.CompareTag("Head");
    if (!head && !other.CompareTag("Body")) return;
    auto* segment = other.GetComponent<SnakeSegment>();
    if (!segment) return;
    if (!head) {
        auto* body = dynamic_cast<SnakeBody*>(segment);
        if (!body || body->GetState() != SnakeBodyState::Normal) return;
    }
    // `_colliderTimer` is 0 or more only during the pause started by Drop.
    if (hp <= 0 || _colliderTimer >= 0) return;  // dying, or just let go
    Snake* snake = segment->GetSnake();
    if (snake && !invincibleProp) invincibleProp = snake->gameObject().GetComponent<InvincibleProp>();
    if (InvincibleProp* prop = invincibleProp.Get(); prop && prop->GetIsTake()) {
        // The largest 32-bit integer serves as damage that outweighs any ordinary hp, so SubHp
        // clamps to 0 and the monster dies through the usual path instead of biting.
        BeCircled(static_cast<float>(std::numeric_limits<std::int32_t>::max()));
        return;
    }
    if (!isBiteing) BiteSnake(*segment);
}

void Monster::BiteSnake(SnakeSegment& segment) {
    if (!segment.CanBeBitten()) return;
    isBiteing = true;
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    targetSeg = &segment;
    Snake* snake = segment.GetSnake();
    targetHp = snake ? snake->GetInitHP() : segment.CurrentHP();
    SwitchMaterials(true);
    if (auto side = segment.BeBitten(*this)) isRight = *side;
    Lean(true);
    StageServices::Current().AddAttackMonster(*this);
    BattleToolsIOC::Instance().BiteOne.Invoke(&gameObject(), &segment.gameObject());
    for (const auto& ref : _skills)
        if (MonsterSkillBehaviour* skill = ref.Get()) skill->OnBite();
    _biteTimer = attackInterval;
    AttackSnake();
}

void Monster::AttackSnake() {
    SnakeSegment* segment = targetSeg.Get();
    if (!segment || segment->IsDead()) {
        // With its segment gone or dead the monster only lets go: zero damage leaves hp alone, so
        // a living monster passes through Drop and IsDie returns at once.
        BeCircled(0);
        return;
    }
    if (NorkCore::SoundHelp* s = soundHelp.Get()) s->PlaySound(kBiteClip);
    // The segment is given the remaining tally, not the damage: from 10 with an attack of 3,
    // successive bites pass 7, 4, 1 and -2.
    targetHp -= ap;
    segment->BeAttacked(targetHp);
}

void Monster::FixedUpdate() {
    float dt = engine::Time::deltaTime();
    // The timers run on game time; each fires at most once per step.
    if (_biteTimer >= 0 && (_biteTimer -= dt) <= 0) {
        // Rearmed before the bite for the same reason as in BiteSnake: a Drop inside AttackSnake
        // must have the last word.
        _biteTimer = attackInterval;
        AttackSnake();
    }
    if (_colliderTimer >= 0 && (_colliderTimer -= dt) <= 0) {
        _colliderTimer = -1;
        RestEnableCollider();
    }
    if (_bombTimer >= 0 && (_bombTimer -= dt) <= 0) {
        _bombTimer = -1;
        UseBomb();
    }
}

void Monster::Update() {
    // The idle wobble resumes after the bite shake; a dying monster keeps its last clip.
    engine::Animation* ani = monsterAni.Get();
    if (ani && hp > 0 && !ani->isPlaying()) ani->Play("xijun_idle");
}

void Monster::OnDisable() {
    // Pending bites, pauses and explosions are dropped, not resumed, when the component is enabled
    // again.
    StopTimers();
}

void Monster::StopTimers() {
    _biteTimer = _colliderTimer = _bombTimer = -1;
}

void Monster::BeCircled(float damage) {
    // The damage must come first, since Drop and IsDie both choose their branch by the new hp.
    SubHp(damage);
    Drop();
    IsDie();
}

void Monster::SubHp(float damage) {
    // Never below zero: 3 hit points less 5 damage gives 0, so the tint and the label get no
    // negative value.
    hp = std::max(hp - damage, 0.0f);
    if (MonsterColor* color = monsterColor.Get()) color->ShowColor(hp, 1);
    BooldManager::GetInstance().ShowMosterBoold(this, hp);
}

void Monster::Drop() {
    isBiteing = false;
    engine::Rigidbody* body = _rigidbody.Get();
    engine::Collider* c = _collider.Get();
    if (hp > 0) {
        if (body) body->SetIsKinematic(false);
        // The collider stays on, so fences hold the loose monster (a body without a collider
        // walks through walls); for two seconds touching the snake starts no bite.
        if (c) c->SetEnabled(true);
        _colliderTimer = kColliderPause;
    } else {
        if (body) body->SetIsKinematic(true);
        if (c) c->SetEnabled(false);
    }
    for (const auto& ref : _skills)
        if (MonsterSkillBehaviour* skill = ref.Get()) skill->OnLetGo();
    _biteTimer = -1;
    StageServices& stage = StageServices::Current();
    stage.RemoveAttackMonster(*this);
    stage.ReturnMonster(*this);
    engine::Vector3 p = InsideArena(transform().position());
    if (body) {
        body->SetPosition({p.x, monsterSacle * 0.5f, p.z});
    } else {
        transform().SetPosition({p.x, monsterSacle * 0.5f, p.z});
    }
    BattleToolsIOC::Instance().OpenMouth.Invoke(&gameObject());
    if (engine::Animation* ani = monsterAni.Get()) ani->Play("xijun_zhendong");
    Lean(false);
    SwitchMaterials(false);
    if (SnakeSegment* segment = targetSeg.Get()) {
        segment->MonsterDrop(*this);
        engine::Vector3 away = transform().position() - segment->Position();
        away.y = transform().forward().y;
        if (away.sqrMagnitude() > 1e-12f) transform().SetForward(away);
    }
    targetSeg.Reset();
}

bool Monster::KeepInsideArena() {
    if (isBiteing || hp <= 0) return false;  // held by its segment, or dying where it stands
    LevelBase* level = StageServices::Current().GetLevel();
    if (!level) return false;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 centre = level->transform().position();
    if (std::abs(p.x - centre.x) <= level->levelSize.x * 0.5f &&
        std::abs(p.z - centre.z) <= level->levelSize.y * 0.5f)
        return false;
    // Past a fence's inner face the fence may push it on outward, and out there nothing reaches
    // it: no loop can enclose it, yet it counts toward the next wave.
    const engine::Vector3 inside = InsideArena(p);
    engine::Log::Info("{} was outside the arena at ({:.2f}, {:.2f}); put back at ({:.2f}, {:.2f})", name(),
                      p.x, p.z, inside.x, inside.z);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition({inside.x, p.y, inside.z});
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    } else {
        transform().SetPosition({inside.x, p.y, inside.z});
    }
    return true;
}

engine::Vector3 Monster::InsideArena(engine::Vector3 p) const {
    // A biter hangs one unit beside its segment, so next to a fence it may sit inside it; let go
    // there it would leave the arena, to whichever side the fence pushes it.
    LevelBase* level = StageServices::Current().GetLevel();
    if (!level) return p;
    engine::Vector3 centre = level->transform().position();
    float hx = std::max(0.0f, level->levelSize.x * 0.5f - monsterSacle * kArenaMargin);
    float hz = std::max(0.0f, level->levelSize.y * 0.5f - monsterSacle * kArenaMargin);
    p.x = std::clamp(p.x, centre.x - hx, centre.x + hx);
    p.z = std::clamp(p.z, centre.z - hz, centre.z + hz);
    return p;
}

void Monster::IsDie() {
    if (hp > 0 || _dying) return;
    _dying = true;
    if (NorkCore::SoundHelp* s = soundHelp.Get()) s->PlaySoundPoint(kDeathClip);
    if (MonsterSkillBehaviour* split = SkillWith(MonsterSkillBehaviour::Death::Splits)) {
        split->OnSplit(model.modelTmp);
        OnDie();
    } else if (SkillWith(MonsterSkillBehaviour::Death::Explodes)) {
        engine::Animation* ani = monsterAni.Get();
        float wait = 0;
        if (ani && ani->Play() && ani->clip) wait = ani->clip->length;
        _bombTimer = wait;
        if (wait <= 0) {
            _bombTimer = -1;
            UseBomb();
        }
    } else {
        OnDie();
    }
}

void Monster::UseBomb() {
    // Raised before OnDie, while the monster is still in place and not yet back in the pool.
    OnMonsterDieSkill.Invoke(transform().position(), monsterSacle * kBlastShare);
    OnDie();
}

void Monster::OnDie() {
    engine::Vector3 position = transform().position();
    if (!NameHas("zibao")) ObjectPool::Instance().GetMonsterDieEffect(position, monsterSacle);
    OnGenerateProp.Invoke(position, propID);
    if (!SkillWith(MonsterSkillBehaviour::Death::Splits) || NameHas("small")) {
        if (AwardStar* stars = awardStar.Get())
            stars->ShowStar(position + engine::Vector3{0, kStarHeight, 0});
    }
    StageServices::Current().OnMonsterDied(*this);
    StopTimers();
    DestoryMonster();
}

void Monster::DestoryMonster() {
    StopTimers();
    // Handed back while biting (the level was left): its bite command must not hold it still
    // when the pool hands it out again.
    if (isBiteing) {
        isBiteing = false;
        targetSeg.Reset();
        BattleToolsIOC::Instance().OpenMouth.Invoke(&gameObject());
    }
    StageServices& stage = StageServices::Current();
    stage.RemoveMonster(*this);
    stage.RemoveAttackMonster(*this);
    ObjectPool::Instance().DestoryMonster(&gameObject());
}

void Monster::RestEnableCollider() {
    // Drop already leaves a survivor's collider on, so this normally changes nothing; what lets
    // the monster bite again is the timer going back to -1.
    if (hp > 0) {
        if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
    }
}

void Monster::Stop() {
    SetEnabled(false);
}

void Monster::SwitchMaterials(bool biting) {
    // Other monsters keep one set of materials, and for them the tint refresh at the end is
    // skipped too.
    if (!NameHas("big") && !NameHas("huge")) return;
    for (const auto& ref : meshRenderers) {
        engine::RendererComponent* r = ref.Get();
        if (!r) continue;
        bool skin = r->name().find("skin") != std::string::npos;
        // Skin parts take the b materials and the rest the a ones; a material that failed to load
        // leaves the renderer as it is.
        const auto& m = biting ? (skin ? b2 : a2) : (skin ? b1 : a1);
        if (m) r->SetSharedMaterial(m);
    }
    if (MonsterColor* color = monsterColor.Get()) {
        // Must follow the swap, as the renderers now hold other materials and the tint for the
        // current hp has to be shown on those.
        color->TakeMaterial();
        color->ShowColor(hp, 0);
    }
}

void Monster::Lean(bool on) {
    if (MonsterColor* color = monsterColor.Get()) {
        // Sets the whole local rotation instead of adding to it, so repeated calls do not build up
        // and switching off returns the skin to zero.
        color->transform().SetLocalRotation(engine::Quaternion::Euler(on ? kBiteLean : 0.0f, 0, 0));
    }
}
