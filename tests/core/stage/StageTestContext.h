#pragma once
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/level/LevelBase.h"
#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameWiring.h"
#include "elements/monster/BooldManager.h"
#include "elements/monster/Monster.h"
#include "elements/props/PropManager.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/time/Time.h"
#include "framework/timer/TimerDriver.h"
#include "profile/PlayerManager.h"
#include "profile/TempDir.h"
#include "snake/ICirclable.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"

/// An enclosable stand-in that records the damage of every enclosure.
class CirclableProbe : public engine::Component, public ICirclable {
public:
    engine::Vector3 GetPosition() override { return transform().position(); }
    void BeCircled(float ap) override {
        ++hits;
        lastAp = ap;
    }
    bool CanCheckCircle() override { return checkable; }
    int hits = 0;
    float lastAp = 0;
    bool checkable = true;
};

/// A game run with the stage and the play flow wired as the game wires them (`WireGame`'s stage
/// part: every manager in its order, a profile in a temporary folder, the shipped records and
/// level templates), without the UI. `tables` replaces shipped tables by name before `Start`.
class StageTestContext {
public:
    StageTestContext() = default;
    ~StageTestContext() { PlayerManager::SetInstance(nullptr); }
    StageTestContext(const StageTestContext&) = delete;
    StageTestContext& operator=(const StageTestContext&) = delete;

    /// Wires the game's managers on the tables (overrides first, else the shipped files); the
    /// player is a returning one, so level 1 is not held for the first-play pages.
    void Start() {
        GameWiring wiring;
        wiring.parts = GameWiring::Parts::Stage;
        wiring.dataDir = profileDir.Path();
        auto dir = TestContext::AssetsDir();
        wiring.tableText = [dir, overrides = tables](const std::string& path,
                                                     std::string& why) -> std::optional<std::string> {
            auto name = path.substr(path.find('/') + 1);
            if (auto it = overrides.find(name); it != overrides.end()) return it->second;
            return Tables::ModelManager::ReadAssetText(dir, path, &why);
        };
        if (auto problem = WireGame(ctx.context(), wiring)) throw std::runtime_error(*problem);
        PlayerManager::GetInstance().SetIsNewPlay(false);
    }

    /// Loads a level through the stage and steps frames until the load has finished.
    LevelBase* Load(int id) {
        LevelBase* loaded = nullptr;
        bool done = false;
        StageManager::GetInstance().LoadNormalLevel(id, [&](LevelBase* l) {
            loaded = l;
            done = true;
        });
        for (int i = 0; i < 10 && !done; ++i) ctx.Frames(1);
        return loaded;
    }

    /// A monster of the shipped template "monster_<type>_<size>" with its wave record, readied at
    /// `at` under the loaded level and registered with the stage (the pool is filled on first use).
    Monster& SpawnMonster(const std::string& type, const std::string& size, int hp, float ap,
                          engine::Vector3 at = {}, int propId = -1) {
        ObjectPool::Instance().Init();
        MonsterDataTmp entry;
        entry.modelTmp.index = 1;
        entry.modelTmp.enemtType = type;
        entry.modelTmp.enemySize = size;
        entry.modelTmp.enemyBlood = hp;
        entry.modelTmp.enemyAttack = ap;
        entry.modelTmp.enemyWave = 1;
        entry.propIDTmp = propId;
        Monster* m = StageManager::GetInstance().SpawnMonster(entry, at);
        if (!m) throw std::runtime_error("no monster " + type + "_" + size + " (is a level loaded?)");
        return *m;
    }

    /// An enclosable probe at a ground position.
    CirclableProbe& Probe(engine::Vector3 position) {
        return ctx.CreateObject("probe", position).AddComponent<CirclableProbe>();
    }

    TestContext ctx;
    NorkCore::TimerDriver timers{ctx.context()};
    TempDir profileDir;
    std::map<std::string, std::string> tables;
};

/// Table text helpers: a header of field names and types, then data rows.
inline std::string TableText(const std::string& fields, const std::string& types, const std::string& rows) {
    std::string note = "#note";
    for (char c : fields) note += c == ',' ? "," : "";
    return "##," + fields + "\r\n#type," + types + "\r\n" + note + ",\r\n" + rows;
}
