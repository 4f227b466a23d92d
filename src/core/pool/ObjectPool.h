#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "core/pool/PooledEffect.h"
#include "engine/assets/Template.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// Keeps parked copies of the often-made objects (monsters, stones, stars, effects) and hands
/// them out again instead of copying templates during play. Objects are pooled by the resource
/// path of their template; each kind has a cap on how many it keeps, and a returned object beyond
/// the cap is destroyed. The pool starts and ends what it hands out through `PooledEffect`, so it
/// knows no effect type. Lives on the scene object "ObjectPool".
class ObjectPool : public engine::Component {
public:
    std::string_view TypeName() const override { return "ObjectPool"; }

    /// The pool, made with its scene object on first access.
    static ObjectPool& Instance();

    /// Makes the five containers, loads the templates and pre-makes the stock.
    void Init();

    /// Where parked objects wait.
    engine::Vector3 endPos{9999, 9999, 9999};

    engine::GameObject* GetMonster(const std::string& name, engine::Transform* parent = nullptr);
    void DestoryMonster(engine::GameObject* monster);
    engine::GameObject* GetStone(engine::Transform* parent, engine::Vector3 position);
    void DestoryStone(engine::GameObject* stone);
    engine::GameObject* GetMonsterBronEffect(engine::Vector3 position);
    void DestoryMonsterBronEffect(engine::GameObject* effect);
    engine::GameObject* GetMonsterDieEffect(engine::Vector3 position, float scale);
    void DestoryDieEffect(engine::GameObject* effect);
    engine::GameObject* GetMonsterBombEffect(engine::Vector3 position, float range);
    void DestoryMonsterBombEffect(engine::GameObject* effect);
    engine::GameObject* GetStar(const std::string& name);
    void DestoryStar(engine::GameObject* star);
    engine::GameObject* GetStarEffect(engine::Vector3 position);
    void DestoryGetStarEffect(engine::GameObject* effect);
    engine::GameObject* GetStarToUI(engine::Vector3 from, engine::Vector3 to);
    void DestoryGetGetStarToUI(engine::GameObject* effect);
    engine::GameObject* GetEatTailEffect(engine::Vector3 position);
    void DestoryEatTailEffect(engine::GameObject* effect);
    engine::GameObject* GetStoneEffectEffect(engine::Vector3 position);
    void DestoryStoneEffect(engine::GameObject* effect);
    /// Hands out an object of the template at `path` (loaded on first use; `kDefaultCap` kept):
    /// the oldest free one or a new copy, a child of `parent` (null: "EffectParent"), active, at
    /// `request.position`, and started through its `PooledEffect`. Null when the template is missing.
    engine::GameObject* Get(const std::string& path, const PoolRequest& request = {},
                            engine::Transform* parent = nullptr);
    /// Takes back an object `Get` (or any take operation) made: it is found by its
    /// `PooledEffect`'s template; deactivated, at `endPos`, queued (destroyed beyond the cap).
    void Return(engine::GameObject* object);
    /// How many objects of a template first met through `Get` are kept.
    static constexpr std::size_t kDefaultCap = 15;

    /// Shows the one level-pass gate at `position` (made on first use) and returns it.
    engine::GameObject* GetLevelPass(engine::Vector3 position);
    void DestoryLevelPass(engine::GameObject* gate);

    /// Free objects of a kind ("monster_x_small", "stone", "effect/bron", ..., or a template path),
    /// for tests and the dump.
    std::size_t FreeCount(const std::string& kind) const;
    /// Every monster template name loaded.
    std::vector<std::string> MonsterNames() const;
    /// The template monsters of `name` are copied from; null when the pool has none.
    std::shared_ptr<const engine::Template> MonsterTemplate(const std::string& name) const;
    std::vector<std::string> StarNames() const;

    engine::Transform* monstertParent() const { return _monstertParent.Get(); }
    engine::Transform* stoneParent() const { return _stoneParent.Get(); }
    engine::Transform* effectParent() const { return _effectParent.Get(); }
    engine::Transform* starParent() const { return _starParent.Get(); }
    engine::Transform* snakeBodyParent() const { return _snakeBodyParent.Get(); }

private:
    enum class Park { Deactivate, KeepActive };
    /// One kind of pooled object: its template, its free queue, how many it keeps and how a
    /// returned one is parked.
    struct Kind {
        std::string path;
        std::string label;
        std::shared_ptr<const engine::Template> prefab;
        std::deque<engine::Ref<engine::GameObject>> free;
        std::size_t cap = 0;
        Park park = Park::Deactivate;
        /// Where a returned one is parked; null keeps its parent.
        engine::Ref<engine::Transform> parkParent;
        /// While stocking up: a copy of the template never woken, which new ones are cloned from.
        engine::Ref<engine::GameObject> master;
    };

    void InitDate();
    /// The kind of the template at `path`, made (without a template) when it is new.
    Kind& KindAt(const std::string& path, std::size_t cap);
    /// A kind per template of `folder`, by name into `paths` (monsters, stars).
    void LoadFolder(const char* folder, std::size_t cap, engine::Transform* parkParent,
                    std::map<std::string, std::string>& paths);
    /// A kind whose template is loaded from `path` (a warning when it is missing).
    void Load(const std::string& path, const char* label, std::size_t cap, Park park,
              engine::Transform* parkParent);
    engine::GameObject* Take(Kind& kind, engine::Transform* newParent);
    /// Returns `go` to `kind` (or destroys it beyond the cap); false when it was destroyed.
    bool Give(Kind& kind, engine::GameObject* go);
    /// Starts `go`'s `PooledEffect`, if it has one, as an object of `kind`; false when it has none.
    static bool Start(engine::GameObject* go, const Kind& kind, const PoolRequest& request);
    void Prewarm();
    /// Makes `kind`'s master for the stock that follows (none when its tree cannot be cloned).
    void BeginStock(Kind& kind);
    void EndStock(Kind& kind);
    engine::Transform* MakeContainer(const char* name);
    const Kind* FindKind(const std::string& kindOrPath) const;

    /// Every kind by template path.
    std::map<std::string, Kind> _kinds;
    /// Monster and star template names to their kinds' paths.
    std::map<std::string, std::string> _monsterPaths, _starPaths;
    std::shared_ptr<const engine::Template> _levelPassPrefab;
    engine::Ref<engine::GameObject> _levelPassTmp;
    engine::Ref<engine::Transform> _monstertParent, _stoneParent, _effectParent, _starParent,
        _snakeBodyParent;
    bool _inited = false;
};
