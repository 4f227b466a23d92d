#include "core/pool/ObjectPool.h"

#include <algorithm>
#include <functional>

#include "core/play/LevelPassGoLogic.h"
#include "elements/effects/EatTailEffect.h"
#include "elements/effects/GetStarEffect.h"
#include "elements/effects/MonsterBombEffect.h"
#include "elements/effects/MonsterBronEffect.h"
#include "elements/effects/MonsterDieEffect.h"
#include "elements/effects/StarToUIEffect.h"
#include "elements/effects/StoneBreakEffect.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

struct PoolSlot {
    engine::Ref<ObjectPool> pool;
};

// Caps and pre-made stock.
constexpr std::size_t kMonsterCap = 26, kStoneCap = 15, kBronCap = 30, kDieCap = 6, kBombCap = 5,
                      kStarCap = 30, kGetStarCap = 15, kStarToUICap = 15, kEatTailCap = 15,
                      kStoneEffectCap = 5;
constexpr int kPrewarmMonsters = 20, kPrewarmStars = 20, kPrewarmStones = 5, kPrewarmEffects = 50;

}  // namespace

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

void ObjectPool::InitDate() {
    // Kinds whose templates are not there yet are skipped with a warning; the rest still works.
    auto load = [](Kind& kind, const char* path, std::size_t cap) {
        kind.cap = cap;
        kind.prefab = engine::Resources::Exists(path) ? engine::Resources::Load(path) : nullptr;
        if (!kind.prefab) engine::Log::Warning("object pool: no template at {}; that kind is skipped", path);
    };
    for (const auto& t : engine::Resources::LoadAll("SceneObject/Monster/MonsterUseing")) {
        auto& kind = _monsters[t->name()];
        if (kind.prefab) continue;  // the first of two equal names wins
        kind.prefab = t;
        kind.cap = kMonsterCap;
    }
    for (const auto& t : engine::Resources::LoadAll("SceneObject/Star")) {
        auto& kind = _stars[t->name()];
        if (kind.prefab) continue;
        kind.prefab = t;
        kind.cap = kStarCap;
    }
    load(_stone, "SceneObject/Stone/normal_stone", kStoneCap);
    load(_bronEffect, "Effect/monster_appear01", kBronCap);
    load(_dieEffect, "Effect/bomb", kDieCap);
    load(_bombEffect, "Effect/xijun_zibao2", kBombCap);
    load(_getStarEffect, "Effect/get_star", kGetStarCap);
    load(_starToUI, "Effect/star_to_ui", kStarToUICap);
    load(_eatTail, "Effect/eat_tail", kEatTailCap);
    load(_stoneEffect, "Effect/stone_break", kStoneEffectCap);
    const char* gate = "SceneObject/LevelPassGo/LevelPassGo";
    _levelPassPrefab = engine::Resources::Exists(gate) ? engine::Resources::Load(gate) : nullptr;
    if (!_levelPassPrefab) engine::Log::Warning("object pool: no template at {}; that kind is skipped", gate);
}

engine::GameObject* ObjectPool::Take(Kind& kind, const std::string& label, engine::Transform* newParent) {
    while (!kind.free.empty()) {
        engine::GameObject* go = kind.free.front().Get();
        kind.free.pop_front();
        if (!go) continue;  // destroyed by someone else while parked
        if (newParent) go->transform().SetParent(newParent, false);
        return go;
    }
    if (!kind.prefab) {
        engine::Log::Error("object pool: nothing to copy for {}", label);
        return nullptr;
    }
    return engine::Instantiate(kind.prefab, newParent, false);
}

bool ObjectPool::Give(Kind& kind, engine::GameObject* go, engine::Transform* parkParent, Park park) {
    if (!go) return false;
    if (kind.free.size() >= kind.cap) {
        gameObject().scene().Destroy(go);
        return false;
    }
    if (park == Park::Deactivate) go->SetActive(false);
    if (parkParent) go->transform().SetParent(parkParent, false);
    go->transform().SetPosition(endPos);
    kind.free.emplace_back(go);
    return true;
}

engine::GameObject* ObjectPool::GetMonster(const std::string& name, engine::Transform* parent) {
    auto& kind = _monsters[name];
    if (kind.cap == 0) kind.cap = kMonsterCap;
    engine::GameObject* go = Take(kind, name, nullptr);
    if (!go) return nullptr;
    go->transform().SetPosition(endPos);
    go->SetActive(true);
    if (parent) go->transform().SetParent(parent, true);
    return go;
}

void ObjectPool::DestoryMonster(engine::GameObject* monster) {
    if (!monster) return;
    auto it = _monsters.find(monster->name());
    if (it == _monsters.end()) {
        engine::Log::Error("object pool: {} was not made by the pool", monster->name());
        return;
    }
    Give(it->second, monster, monstertParent(), Park::Deactivate);
}

engine::GameObject* ObjectPool::GetStone(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* go = Take(_stone, "stone", nullptr);
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetParent(parent, true);
    go->transform().SetPosition(position);
    return go;
}

void ObjectPool::DestoryStone(engine::GameObject* stone) {
    Give(_stone, stone, stoneParent(), Park::Deactivate);
}

engine::GameObject* ObjectPool::GetMonsterBronEffect(engine::Vector3 position) {
    bool fresh = _bronEffect.free.empty();
    engine::GameObject* go = Take(_bronEffect, "monster birth effect", nullptr);
    if (!go) return nullptr;
    if (fresh) go->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    go->transform().SetParent(nullptr, true);
    go->SetActive(true);
    go->transform().SetPosition(position);
    if (auto* effect = go->GetComponent<MonsterBronEffect>()) effect->Initi();
    return go;
}

void ObjectPool::DestoryMonsterBronEffect(engine::GameObject* effect) {
    Give(_bronEffect, effect, effectParent(), Park::Deactivate);
}

engine::GameObject* ObjectPool::GetMonsterDieEffect(engine::Vector3 position, float scale) {
    engine::GameObject* go = Take(_dieEffect, "monster death effect", effectParent());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    if (auto* effect = go->GetComponent<MonsterDieEffect>()) {
        effect->Initi(position, scale);
    } else {
        go->transform().SetLocalScale(engine::Vector3::one() * scale);
    }
    return go;
}

void ObjectPool::DestoryDieEffect(engine::GameObject* effect) {
    Give(_dieEffect, effect, nullptr, Park::KeepActive);
}

engine::GameObject* ObjectPool::GetMonsterBombEffect(engine::Vector3 position, float range) {
    engine::GameObject* go = Take(_bombEffect, "monster explosion effect", effectParent());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    if (auto* effect = go->GetComponent<MonsterBombEffect>()) {
        effect->Initi(position, range);
    } else {
        go->transform().SetLocalScale(engine::Vector3::one() * range);
    }
    return go;
}

void ObjectPool::DestoryMonsterBombEffect(engine::GameObject* effect) {
    Give(_bombEffect, effect, nullptr, Park::Deactivate);
}

engine::GameObject* ObjectPool::GetStar(const std::string& name) {
    auto& kind = _stars[name];
    if (kind.cap == 0) kind.cap = kStarCap;
    engine::GameObject* go = Take(kind, name, starParent());
    if (go) go->SetActive(true);
    return go;
}

void ObjectPool::DestoryStar(engine::GameObject* star) {
    if (!star) return;
    auto it = _stars.find(star->name());
    if (it == _stars.end()) {
        engine::Log::Error("object pool: {} was not made by the pool", star->name());
        return;
    }
    auto& free = it->second.free;
    if (std::find(free.begin(), free.end(), engine::Ref<engine::GameObject>(star)) != free.end()) return;
    Give(it->second, star, starParent(), Park::Deactivate);
}

namespace {
engine::GameObject* ShowAt(engine::GameObject* go, engine::Vector3 position) {
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform().SetPosition(position);
    return go;
}
}  // namespace

engine::GameObject* ObjectPool::GetStarEffect(engine::Vector3 position) {
    engine::GameObject* go = ShowAt(Take(_getStarEffect, "star pick-up effect", effectParent()), position);
    if (auto* effect = go ? go->GetComponent<::GetStarEffect>() : nullptr) effect->Init(position);
    return go;
}

void ObjectPool::DestoryGetStarEffect(engine::GameObject* effect) {
    Give(_getStarEffect, effect, nullptr, Park::Deactivate);
}

engine::GameObject* ObjectPool::GetStarToUI(engine::Vector3 from, engine::Vector3 to) {
    engine::GameObject* go = ShowAt(Take(_starToUI, "star-to-coin effect", effectParent()), from);
    if (auto* effect = go ? go->GetComponent<StarToUIEffect>() : nullptr) effect->Init(from, to);
    return go;
}

void ObjectPool::DestoryGetGetStarToUI(engine::GameObject* effect) {
    Give(_starToUI, effect, nullptr, Park::KeepActive);
}

engine::GameObject* ObjectPool::GetEatTailEffect(engine::Vector3 position) {
    engine::GameObject* go = ShowAt(Take(_eatTail, "body-collected effect", effectParent()), position);
    if (auto* effect = go ? go->GetComponent<EatTailEffect>() : nullptr) effect->Init(position);
    return go;
}

void ObjectPool::DestoryEatTailEffect(engine::GameObject* effect) {
    Give(_eatTail, effect, nullptr, Park::Deactivate);
}

engine::GameObject* ObjectPool::GetStoneEffectEffect(engine::Vector3 position) {
    engine::GameObject* go = ShowAt(Take(_stoneEffect, "stone-break effect", effectParent()), position);
    if (auto* effect = go ? go->GetComponent<StoneBreakEffect>() : nullptr) effect->Init(position);
    return go;
}

void ObjectPool::DestoryStoneEffect(engine::GameObject* effect) {
    Give(_stoneEffect, effect, nullptr, Park::Deactivate);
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
        if (auto* logic = gate->GetComponent<LevelPassGoLogic>()) logic->Open();
    }
    return gate;
}

void ObjectPool::DestoryLevelPass(engine::GameObject* gate) {
    if (gate) gate->SetActive(false);
}

void ObjectPool::Prewarm() {
    for (auto& [name, kind] : _monsters) {
        for (int i = 0; i < kPrewarmMonsters; ++i) GetMonster(name, monstertParent());
        auto children = monstertParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryMonster(&child->gameObject());
        }
    }
    for (auto& [name, kind] : _stars) {
        for (int i = 0; i < kPrewarmStars; ++i) GetStar(name);
        auto children = starParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryStar(&child->gameObject());
        }
    }
    if (_stone.prefab) {
        for (int i = 0; i < kPrewarmStones; ++i) GetStone(stoneParent(), {});
        auto children = stoneParent()->children();
        for (engine::Transform* child : children) {
            if (child->gameObject().activeSelf()) DestoryStone(&child->gameObject());
        }
    }
    // Effects: take a batch of each, then hand every one back; the caps keep only what is useful.
    const engine::Vector3 one{1, 1, 1};
    struct Batch {
        Kind* kind;
        std::function<engine::GameObject*()> take;
        std::function<void(engine::GameObject*)> give;
    } batches[] = {
        // Effects with a finishing operation of their own end through it, as in play.
        {&_bronEffect, [&] { return GetMonsterBronEffect({}); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<MonsterBronEffect>() : nullptr) return e->EffectDestory();
             DestoryMonsterBronEffect(g);
         }},
        {&_dieEffect, [&] { return GetMonsterDieEffect({}, 1); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<MonsterDieEffect>() : nullptr) return e->DieEffectDestory();
             DestoryDieEffect(g);
         }},
        {&_bombEffect, [&] { return GetMonsterBombEffect({}, 1); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<MonsterBombEffect>() : nullptr) return e->BombEffectDestory();
             DestoryMonsterBombEffect(g);
         }},
        {&_getStarEffect, [&] { return GetStarEffect({}); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<::GetStarEffect>() : nullptr) return e->OnGetStarDestroy();
             DestoryGetStarEffect(g);
         }},
        // Stocked without starting a flight: a flight draws its curve's side from the run's
        // random stream, and the stock must not shift what a seeded run draws later.
        {&_starToUI, [&] { return ShowAt(Take(_starToUI, "star-to-coin effect", effectParent()), one); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<StarToUIEffect>() : nullptr) return e->DestoryStarToUIEffect();
             DestoryGetGetStarToUI(g);
         }},
        {&_eatTail, [&] { return GetEatTailEffect(one); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<EatTailEffect>() : nullptr) return e->OnEatTailEffectDestroy();
             DestoryEatTailEffect(g);
         }},
        {&_stoneEffect, [&] { return GetStoneEffectEffect(one); },
         [&](engine::GameObject* g) {
             if (auto* e = g ? g->GetComponent<StoneBreakEffect>() : nullptr) return e->OnStoneBreakDestroy();
             DestoryStoneEffect(g);
         }},
    };
    for (auto& b : batches) {
        if (!b.kind->prefab) continue;
        std::vector<engine::Ref<engine::GameObject>> taken;
        for (int i = 0; i < kPrewarmEffects; ++i) taken.emplace_back(b.take());
        for (auto& r : taken) b.give(r.Get());
    }
}

std::size_t ObjectPool::FreeCount(const std::string& kind) const {
    auto count = [](const Kind& k) {
        return static_cast<std::size_t>(
            std::count_if(k.free.begin(), k.free.end(), [](const auto& r) { return bool(r); }));
    };
    if (auto it = _monsters.find(kind); it != _monsters.end()) return count(it->second);
    if (auto it = _stars.find(kind); it != _stars.end()) return count(it->second);
    static const std::map<std::string, Kind ObjectPool::*> named = {
        {"stone", &ObjectPool::_stone},
        {"effect/bron", &ObjectPool::_bronEffect},
        {"effect/die", &ObjectPool::_dieEffect},
        {"effect/bomb", &ObjectPool::_bombEffect},
        {"effect/get_star", &ObjectPool::_getStarEffect},
        {"effect/star_to_ui", &ObjectPool::_starToUI},
        {"effect/eat_tail", &ObjectPool::_eatTail},
        {"effect/stone_break", &ObjectPool::_stoneEffect},
    };
    auto it = named.find(kind);
    return it == named.end() ? 0 : count(this->*(it->second));
}

std::vector<std::string> ObjectPool::MonsterNames() const {
    std::vector<std::string> out;
    for (const auto& [name, kind] : _monsters) {
        if (kind.prefab) out.push_back(name);
    }
    return out;
}

std::shared_ptr<const engine::Template> ObjectPool::MonsterTemplate(const std::string& name) const {
    auto it = _monsters.find(name);
    return it == _monsters.end() ? nullptr : it->second.prefab;
}

std::vector<std::string> ObjectPool::StarNames() const {
    std::vector<std::string> out;
    for (const auto& [name, kind] : _stars) {
        if (kind.prefab) out.push_back(name);
    }
    return out;
}
