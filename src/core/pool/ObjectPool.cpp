#include "core/pool/ObjectPool.h"

#include <algorithm>
#include <functional>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// The context stores this small holder rather than the pool, because the pool is a component that
// lives on a scene object.
struct PoolSlot {
    engine::Ref<ObjectPool> pool;
};

// Caps and pre-made stock.
constexpr std::size_t kMonsterCap = 26, kStoneCap = 15, kBronCap = 30, kDieCap = 6, kBombCap = 5,
                      kStarCap = 30, kGetStarCap = 15, kStarToUICap = 15, kEatTailCap = 15,
                      kStoneEffectCap = 5;
// Monsters (20 of 26), stars (20 of 30) and stones (5 of 15) are stocked below their caps, so the
// whole batch fits. Effects are taken 50 at a time, above the largest effect cap of 30, so Give
// destroys the surplus.
constexpr int kPrewarmMonsters = 20, kPrewarmStars = 20, kPrewarmStones = 5, kPrewarmEffects = 50;

constexpr const char* kMonsterFolder = "SceneObject/Monster/MonsterUseing";
constexpr const char* kStarFolder = "SceneObject/Star";
constexpr const char* kStonePath = "SceneObject/Stone/normal_stone";
constexpr const char* kBronPath = "Effect/monster_appear01";
constexpr const char* kDiePath = "Effect/bomb";
constexpr const char* kBombPath = "Effect/xijun_zibao2";
constexpr const char* kGetStarPath = "Effect/get_star";
constexpr const char* kStarToUIPath = "Effect/star_to_ui";
constexpr const char* kEatTailPath = "Effect/eat_tail";
constexpr const char* kStoneEffectPath = "Effect/stone_break";
constexpr const char* kGatePath = "SceneObject/LevelPassGo/LevelPassGo";

std::string InFolder(const char* folder, const std::string& name) {
    return std::string(folder) + "/" + name;
}

}  // namespace

// The pool belongs to the current context. The Ref reads as null before the first call and after
// the component is gone; a new pool is then made, and its tables stay empty until Init runs on it.
ObjectPool& ObjectPool::Instance() {
    auto& slot = engine::Context::Current().Service<PoolSlot>();
    if (!slot.pool) {
        auto& go = engine::Context::Current().scene().CreateGameObject("ObjectPool");
        slot.pool = &go.AddComponent<ObjectPool>();
    }
    return *slot.pool;
}

engine::Transform* ObjectPool::MakeContainer(const char* name) {
    auto& go = gameObject().scene().CreateGameObject(name, &transform());
    return &go.transform();
}

void ObjectPool::Init() {
    // A second run would make five more containers and stock the queues again. The order below
    // matters too: Prewarm parks objects in the containers and walks the tables that InitDate
    // fills, so it comes last.
    if (_inited) return;
    _inited = true;
    _monstertParent = MakeContainer("MonsterParent");
    _stoneParent = MakeContainer("StoneParent");
    _effectParent = MakeContainer("EffectParent");
    _starParent = MakeContainer("StarParent");
    _snakeBodyParent = MakeContainer("SnakeBodyParent");
    InitDate();
    Prewarm();
}

ObjectPool::Kind& ObjectPool::KindAt(const std::string& path, std::size_t cap) {
    Kind& kind = _kinds[path];
    if (kind.path.empty()) {
        kind.path = path;
        kind.cap = cap;
    }
    return kind;
}

void ObjectPool::Load(const std::string& path, const char* label, std::size_t cap, Park park,
                      engine::Transform* parkParent) {
    Kind& kind = KindAt(path, cap);
    kind.label = label;
    kind.cap = cap;
    kind.park = park;
    kind.parkParent = parkParent;
    // Kinds whose templates are not there yet are skipped with a warning; the rest still works.
    kind.prefab = engine::Resources::Exists(path) ? engine::Resources::Load(path) : nullptr;
    if (!kind.prefab) engine::Log::Warning("object pool: no template at {}; that kind is skipped", path);
}

void ObjectPool::LoadFolder(const char* folder, std::size_t cap, engine::Transform* parkParent,
                            std::map<std::string, std::string>& paths) {
    for (const auto& t : engine::Resources::LoadAll(folder)) {
        if (paths.count(t->name())) continue;  // the first of two equal names wins
        Kind& kind = KindAt(InFolder(folder, t->name()), cap);
        kind.label = t->name();
        kind.prefab = t;
        kind.parkParent = parkParent;
        paths[t->name()] = kind.path;
    }
}

void ObjectPool::InitDate() {
    LoadFolder(kMonsterFolder, kMonsterCap, monstertParent(), _monsterPaths);
    LoadFolder(kStarFolder, kStarCap, starParent(), _starPaths);
    Load(kStonePath, "stone", kStoneCap, Park::Deactivate, stoneParent());
    Load(kBronPath, "monster birth effect", kBronCap, Park::Deactivate, effectParent());
    Load(kDiePath, "monster death effect", kDieCap, Park::KeepActive, nullptr);
    Load(kBombPath, "monster explosion effect", kBombCap, Park::Deactivate, nullptr);
    Load(kGetStarPath, "star pick-up effect", kGetStarCap, Park::Deactivate, nullptr);
    Load(kStarToUIPath, "star-to-coin effect", kStarToUICap, Park::KeepActive, nullptr);
    Load(kEatTailPath, "body-collected effect", kEatTailCap, Park::Deactivate, nullptr);
    Load(kStoneEffectPath, "stone-break effect", kStoneEffectCap, Park::Deactivate, nullptr);
    _levelPassPrefab = engine::Resources::Exists(kGatePath) ? engine::Resources::Load(kGatePath) : nullptr;
    if (!_levelPassPrefab) {
        engine::Log::Warning("object pool: no template at {}; that kind is skipped", kGatePath);
    }
}

engine::GameObject* ObjectPool::Take(Kind& kind, engine::Transform* newParent) {
    while (!kind.free.empty()) {
        engine::GameObject* go = kind.free.front().Get();
        kind.free.pop_front();
        if (!go) continue;  // destroyed by someone else while parked
        if (newParent) go->transform().SetParent(newParent, false);
        return go;
    }
    if (!kind.prefab) {
        engine::Log::Error("object pool: nothing to copy for {}",
                           kind.label.empty() ? kind.path : kind.label);
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    if (engine::GameObject* master = kind.master.Get()) {
        // A clone of the unwoken master is what building the template gives; it wakes here,
        // where a new copy would.
        engine::Ref<engine::GameObject> made(engine::CloneBuilt(*master, newParent));
        if (made) {
            made->SetActive(kind.prefab->active());
            go = made.Get();
        } else {
            // A tree with a component that cannot be copied is built from the template.
            EndStock(kind);
        }
    }
    if (!go && !kind.master) go = engine::Instantiate(kind.prefab, newParent, false);
    return go;
}

bool ObjectPool::Give(Kind& kind, engine::GameObject* go) {
    if (!go) return false;
    if (kind.free.size() >= kind.cap) {
        gameObject().scene().Destroy(go);
        return false;
    }
    if (kind.park == Park::Deactivate) go->SetActive(false);
    if (engine::Transform* parent = kind.parkParent.Get()) go->transform().SetParent(parent, false);
    go->transform().SetPosition(endPos);
    kind.free.emplace_back(go);
    return true;
}

bool ObjectPool::Start(engine::GameObject* go, const Kind& kind, const PoolRequest& request) {
    auto* effect = go ? go->GetComponent<PooledEffect>() : nullptr;
    if (!effect) return false;
    // Marked here rather than when made: monsters and stars never come here.
    if (effect->_poolTemplate.empty()) effect->_poolTemplate = kind.path;
    effect->OnTakenFromPool(request);
    return true;
}

engine::GameObject* ObjectPool::Get(const std::string& path, const PoolRequest& request,
                                    engine::Transform* parent) {
    Kind& kind = KindAt(path, kDefaultCap);
    if (!kind.prefab && kind.free.empty()) {
        kind.prefab = engine::Resources::Load(path);
        if (!kind.prefab) {
            engine::Log::Error("object pool: no template at {}", path);
            return nullptr;
        }
    }
    engine::GameObject* go = Take(kind, parent ? parent : effectParent());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(request.position);
    Start(go, kind, request);
    return go;
}

void ObjectPool::Return(engine::GameObject* object) {
    if (!object) return;
    auto* effect = object->GetComponent<PooledEffect>();
    auto it = effect ? _kinds.find(effect->poolTemplate()) : _kinds.end();
    if (it == _kinds.end()) {
        engine::Log::Error("object pool: {} was not made by the pool", object->name());
        return;
    }
    Give(it->second, object);
}

engine::GameObject* ObjectPool::GetMonster(const std::string& name, engine::Transform* parent) {
    auto path = _monsterPaths.find(name);
    Kind& kind = path != _monsterPaths.end() ? _kinds[path->second]
                                             : KindAt(InFolder(kMonsterFolder, name), kMonsterCap);
    if (kind.label.empty()) {
        // A name seen for the first time gets its queue; without a template taking fails.
        kind.label = name;
        kind.parkParent = monstertParent();
        _monsterPaths[name] = kind.path;
    }
    engine::GameObject* go = Take(kind, nullptr);
    if (!go) return nullptr;
    go->transform().SetPosition(endPos);
    go->SetActive(true);
    if (parent) go->transform().SetParent(parent, true);
    return go;
}

void ObjectPool::DestoryMonster(engine::GameObject* monster) {
    if (!monster) return;
    auto it = _monsterPaths.find(monster->name());
    if (it == _monsterPaths.end()) {
        engine::Log::Error("object pool: {} was not made by the pool", monster->name());
        return;
    }
    Give(_kinds[it->second], monster);
}

engine::GameObject* ObjectPool::GetStone(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* go = Take(KindAt(kStonePath, 0), nullptr);
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetParent(parent, true);
    go->transform().SetPosition(position);
    return go;
}

void ObjectPool::DestoryStone(engine::GameObject* stone) {
    Give(KindAt(kStonePath, 0), stone);
}

engine::GameObject* ObjectPool::GetMonsterBronEffect(engine::Vector3 position) {
    Kind& kind = KindAt(kBronPath, 0);
    bool fresh = kind.free.empty();
    engine::GameObject* go = Take(kind, nullptr);
    if (!go) return nullptr;
    if (fresh) go->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    go->transform().SetParent(nullptr, true);
    go->SetActive(true);
    go->transform().SetPosition(position);
    Start(go, kind, {position});
    return go;
}

void ObjectPool::DestoryMonsterBronEffect(engine::GameObject* effect) {
    Give(KindAt(kBronPath, 0), effect);
}

engine::GameObject* ObjectPool::GetMonsterDieEffect(engine::Vector3 position, float scale) {
    Kind& kind = KindAt(kDiePath, 0);
    engine::GameObject* go = Take(kind, effectParent());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    if (!Start(go, kind, {position, scale})) go->transform().SetLocalScale(engine::Vector3::one() * scale);
    return go;
}

void ObjectPool::DestoryDieEffect(engine::GameObject* effect) {
    Give(KindAt(kDiePath, 0), effect);
}

engine::GameObject* ObjectPool::GetMonsterBombEffect(engine::Vector3 position, float range) {
    Kind& kind = KindAt(kBombPath, 0);
    engine::GameObject* go = Take(kind, effectParent());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    if (!Start(go, kind, {position, range})) go->transform().SetLocalScale(engine::Vector3::one() * range);
    return go;
}

void ObjectPool::DestoryMonsterBombEffect(engine::GameObject* effect) {
    Give(KindAt(kBombPath, 0), effect);
}

engine::GameObject* ObjectPool::GetStar(const std::string& name) {
    auto path = _starPaths.find(name);
    Kind& kind =
        path != _starPaths.end() ? _kinds[path->second] : KindAt(InFolder(kStarFolder, name), kStarCap);
    if (kind.label.empty()) {
        kind.label = name;
        kind.parkParent = starParent();
        _starPaths[name] = kind.path;
    }
    engine::GameObject* go = Take(kind, starParent());
    if (go) go->SetActive(true);
    return go;
}

void ObjectPool::DestoryStar(engine::GameObject* star) {
    if (!star) return;
    auto it = _starPaths.find(star->name());
    if (it == _starPaths.end()) {
        engine::Log::Error("object pool: {} was not made by the pool", star->name());
        return;
    }
    Kind& kind = _kinds[it->second];
    if (std::find(kind.free.begin(), kind.free.end(), engine::Ref<engine::GameObject>(star)) !=
        kind.free.end())
        return;
    Give(kind, star);
}

namespace {
// Passes null through, so it can wrap a Take directly and leave the callers with a single null
// check.
engine::GameObject* ShowAt(engine::GameObject* go, engine::Vector3 position) {
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    return go;
}
}  // namespace

engine::GameObject* ObjectPool::GetStarEffect(engine::Vector3 position) {
    Kind& kind = KindAt(kGetStarPath, 0);
    engine::GameObject* go = ShowAt(Take(kind, effectParent()), position);
    Start(go, kind, {position});
    return go;
}

void ObjectPool::DestoryGetStarEffect(engine::GameObject* effect) {
    Give(KindAt(kGetStarPath, 0), effect);
}

engine::GameObject* ObjectPool::GetStarToUI(engine::Vector3 from, engine::Vector3 to) {
    Kind& kind = KindAt(kStarToUIPath, 0);
    engine::GameObject* go = ShowAt(Take(kind, effectParent()), from);
    Start(go, kind, {from, 1, to});
    return go;
}

void ObjectPool::DestoryGetGetStarToUI(engine::GameObject* effect) {
    Give(KindAt(kStarToUIPath, 0), effect);
}

engine::GameObject* ObjectPool::GetEatTailEffect(engine::Vector3 position) {
    Kind& kind = KindAt(kEatTailPath, 0);
    engine::GameObject* go = ShowAt(Take(kind, effectParent()), position);
    Start(go, kind, {position});
    return go;
}

void ObjectPool::DestoryEatTailEffect(engine::GameObject* effect) {
    Give(KindAt(kEatTailPath, 0), effect);
}

engine::GameObject* ObjectPool::GetStoneEffectEffect(engine::Vector3 position) {
    Kind& kind = KindAt(kStoneEffectPath, 0);
    engine::GameObject* go = ShowAt(Take(kind, effectParent()), position);
    Start(go, kind, {position});
    return go;
}

void ObjectPool::DestoryStoneEffect(engine::GameObject* effect) {
    Give(KindAt(kStoneEffectPath, 0), effect);
}

engine::GameObject* ObjectPool::GetLevelPass(engine::Vector3 position) {
    if (!_levelPassTmp) {
        if (!_levelPassPrefab) {
            engine::Log::Error("object pool: no level-pass gate template");
            return nullptr;
        }
        engine::GameObject* gate = engine::Instantiate(_levelPassPrefab, &transform(), false);
        if (!gate) return nullptr;
        gate->SetActive(false);
        _levelPassTmp = gate;
    }
    engine::GameObject* gate = _levelPassTmp.Get();
    // Showing an already visible gate neither moves it nor makes a second one.
    if (!gate->activeSelf()) {
        gate->transform().SetPosition(position);
        gate->SetActive(true);
        if (auto* logic = gate->GetComponent<PooledEffect>()) logic->OnTakenFromPool({position});
    }
    return gate;
}

void ObjectPool::DestoryLevelPass(engine::GameObject* gate) {
    // Hiding is enough: the gate stays in _levelPassTmp, and the next GetLevelPass moves it and
    // calls Open again.
    if (gate) gate->SetActive(false);
}

void ObjectPool::BeginStock(Kind& kind) {
    if (!kind.prefab) return;
    kind.master = engine::InstantiateInactive(kind.prefab, &transform());
}

void ObjectPool::EndStock(Kind& kind) {
    if (engine::GameObject* master = kind.master.Get()) gameObject().scene().DestroyImmediate(master);
    kind.master = engine::Ref<engine::GameObject>();
}

void ObjectPool::Prewarm() {
    // Each kind's stock is cloned from one copy of its template built for that.
    for (const auto& [name, path] : _monsterPaths) {
        BeginStock(_kinds[path]);
        for (int i = 0; i < kPrewarmMonsters; ++i) GetMonster(name, monstertParent());
        EndStock(_kinds[path]);
        auto children = monstertParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryMonster(&child->gameObject());
        }
    }
    for (const auto& [name, path] : _starPaths) {
        BeginStock(_kinds[path]);
        for (int i = 0; i < kPrewarmStars; ++i) GetStar(name);
        EndStock(_kinds[path]);
        auto children = starParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryStar(&child->gameObject());
        }
    }
    if (KindAt(kStonePath, 0).prefab) {
        BeginStock(KindAt(kStonePath, 0));
        for (int i = 0; i < kPrewarmStones; ++i) GetStone(stoneParent(), {});
        EndStock(KindAt(kStonePath, 0));
        auto children = stoneParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryStone(&child->gameObject());
        }
    }
    // Effects: take a batch of each, then end every one through its own finishing operation, as
    // in play, which hands it back; the caps keep only what is useful.
    const engine::Vector3 one{1, 1, 1};
    const std::pair<const char*, std::function<engine::GameObject*()>> batches[] = {
        {kBronPath, [&] { return GetMonsterBronEffect({}); }},
        {kDiePath, [&] { return GetMonsterDieEffect({}, 1); }},
        {kBombPath, [&] { return GetMonsterBombEffect({}, 1); }},
        {kGetStarPath, [&] { return GetStarEffect({}); }},
        // Stocked without starting a flight: a flight draws its curve's side from the run's
        // random stream, and the stock must not shift what a seeded run draws later.
        {kStarToUIPath, [&] { return ShowAt(Take(KindAt(kStarToUIPath, 0), effectParent()), one); }},
        {kEatTailPath, [&] { return GetEatTailEffect(one); }},
        {kStoneEffectPath, [&] { return GetStoneEffectEffect(one); }},
    };
    for (const auto& [path, take] : batches) {
        Kind& kind = _kinds[path];
        if (!kind.prefab) continue;
        std::vector<engine::Ref<engine::GameObject>> taken;
        BeginStock(kind);
        for (int i = 0; i < kPrewarmEffects; ++i) taken.emplace_back(take());
        EndStock(kind);
        for (auto& r : taken) {
            engine::GameObject* g = r.Get();
            if (auto* effect = g ? g->GetComponent<PooledEffect>() : nullptr) {
                effect->EndEffect();
            } else {
                Give(kind, g);
            }
        }
    }
}

const ObjectPool::Kind* ObjectPool::FindKind(const std::string& kindOrPath) const {
    static const std::map<std::string, std::string> named = {
        {"stone", kStonePath},
        {"effect/bron", kBronPath},
        {"effect/die", kDiePath},
        {"effect/bomb", kBombPath},
        {"effect/get_star", kGetStarPath},
        {"effect/star_to_ui", kStarToUIPath},
        {"effect/eat_tail", kEatTailPath},
        {"effect/stone_break", kStoneEffectPath},
    };
    std::string path = kindOrPath;
    if (auto it = _monsterPaths.find(kindOrPath); it != _monsterPaths.end()) {
        path = it->second;
    } else if (auto s = _starPaths.find(kindOrPath); s != _starPaths.end()) {
        path = s->second;
    } else if (auto n = named.find(kindOrPath); n != named.end()) {
        path = n->second;
    }
    auto it = _kinds.find(path);
    return it == _kinds.end() ? nullptr : &it->second;
}

std::size_t ObjectPool::FreeCount(const std::string& kind) const {
    const Kind* k = FindKind(kind);
    if (!k) return 0;
    return static_cast<std::size_t>(
        std::count_if(k->free.begin(), k->free.end(), [](const auto& r) { return bool(r); }));
}

std::vector<std::string> ObjectPool::MonsterNames() const {
    std::vector<std::string> out;
    for (const auto& [name, path] : _monsterPaths) {
        if (const Kind* k = FindKind(name); k && k->prefab) out.push_back(name);
    }
    return out;
}

std::shared_ptr<const engine::Template> ObjectPool::MonsterTemplate(const std::string& name) const {
    auto it = _monsterPaths.find(name);
    if (it == _monsterPaths.end()) return nullptr;
    const Kind* k = FindKind(it->second);
    return k ? k->prefab : nullptr;
}

std::vector<std::string> ObjectPool::StarNames() const {
    std::vector<std::string> out;
    for (const auto& [name, path] : _starPaths) {
        if (const Kind* k = FindKind(name); k && k->prefab) out.push_back(name);
    }
    return out;
}
