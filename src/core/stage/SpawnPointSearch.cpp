#include "core/stage/SpawnPointSearch.h"

#include <array>

#include "core/level/LevelBase.h"
#include "core/stage/StageManager.h"
#include "core/tools/Tools.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kSpawnClearRadius = 2.9f;
}  // namespace

void SpawnPointSearch::EnsureBronList() {
    Tools::State& s = Tools::GetState();
    LevelBase* current = StageManager::GetInstance().GetLevel();
    if (s.level && s.level.Get() == current) return;
    s.level = current;
    s.sceneSize = current ? current->levelSize : engine::Vector2{26, 26};
    s.bronList = Tools::Shuffle(Tools::BuildBronGrid(s.sceneSize));
    s.bronIndex = Tools::RandomIndex(static_cast<int>(s.bronList.size()));
}

engine::Routine SpawnPointSearch::GetBronPoint(std::function<void(engine::Vector3)> callback) {
    EnsureBronList();
    std::array<engine::Collider*, 2> hits{};
    for (;;) {
        Tools::State& s = Tools::GetState();
        if (s.bronList.empty()) {
            // No grid (an arena smaller than one unit): nothing can ever be free.
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        if (s.bronIndex >= static_cast<int>(s.bronList.size()) || s.bronIndex < 0) s.bronIndex = 0;
        engine::Vector3 p = s.bronList[static_cast<std::size_t>(s.bronIndex)];
        int n = engine::Physics::OverlapSphereNonAlloc(p, kSpawnClearRadius, hits);
        if (n == 1 && hits[0]->CompareTag("Ground")) {
            if (callback) callback(p);
            ++s.bronIndex;
            co_await engine::NextFrame{};
            co_return;
        }
        ++s.bronIndex;
        co_await engine::WaitForEndOfFrame{};
    }
}
