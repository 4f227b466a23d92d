#include "core/tools/Tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/CameraController.h"
#include "profile/PlayerManager.h"
#include "tables/LevelModel.h"
#include "tables/ModelManager.h"

namespace {

// Format "0.0" rounds half away from zero.
std::string OneDecimal(double v, const char* suffix) {
    // Rounding first matters for halves: 1.25 becomes 12.5, then 13, and prints as 1.3, whereas
    // formatting alone would round to the even digit and print 1.2.
    double r = std::round(v * 10.0) / 10.0;
    return fmt::format("{:.1f}{}", r, suffix);
}

}  // namespace

Tools::State& Tools::GetState() {
    return engine::Context::Current().Service<State>();
}

// Gives only the millisecond part of the clock, 0 to 999; it serves as a seed, not as a time to
// measure with.
int Tools::NowMillisecond() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

int Tools::RandomIndex(int size) {
    // An empty list gives index 0, so callers must still check the size before using it.
    if (size <= 0) return 0;
    return engine::Random::NewGenerator(static_cast<std::uint64_t>(NowMillisecond())).Range(0, size);
}

template <typename T>
std::vector<T> Tools::Shuffle(std::vector<T> items) {
    engine::RandomGenerator rng = engine::Random::NewGenerator(static_cast<std::uint64_t>(NowMillisecond()));
    std::vector<T> result;
    result.reserve(items.size());
    // Draws a random item from those left until none remain, so each item, duplicates included,
    // appears exactly once in the result.
    while (!items.empty()) {
        int i = rng.Range(0, static_cast<int>(items.size()));
        result.push_back(std::move(items[static_cast<std::size_t>(i)]));
        items.erase(items.begin() + i);
    }
    return result;
}
// The template's body is in this source file, so each element type used elsewhere needs its
// instantiation here or linking fails.
template std::vector<int> Tools::Shuffle(std::vector<int>);
template std::vector<engine::Vector3> Tools::Shuffle(std::vector<engine::Vector3>);

std::string Tools::CoinsIntToString(float coins) {
    double c = coins;
    if (c < 1000.0) return fmt::format("{}", static_cast<long long>(std::llround(c)));
    if (c < 1e6) return OneDecimal(c / 1000.0, "K");
    if (c < 1e8) return OneDecimal(c / 1e6, "M");
    return OneDecimal(c / 1e8, "B");
}

// Lays out whole-unit points around the origin, with the upper edge left out. A 26 by 26 level
// gives halves of 13, coordinates from -13 to 12 and 676 points; a side shorter than 2 gives none.
std::vector<engine::Vector3> Tools::BuildBronGrid(engine::Vector2 levelSize) {
    int a = static_cast<int>(levelSize.x * 0.5f);
    int b = static_cast<int>(levelSize.y * 0.5f);
    std::vector<engine::Vector3> grid;
    if (a <= 0 || b <= 0) return grid;
    grid.reserve(static_cast<std::size_t>(4 * a * b));
    for (int x = -a; x < a; ++x) {
        for (int z = -b; z < b; ++z) grid.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    }
    return grid;
}

std::vector<int> Tools::GetLevelPropList(int levelId) {
    std::vector<int> list;
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::LevelModel>("Level", levelId);
    if (!row) {
        engine::Log::Error("找不到关卡ID为:{}的道具", levelId);
        return list;
    }
    auto items = row->GetItemAmount();
    if (!items) {
        engine::Log::Error("DataTables/Level: level {}: item_amount \"{}\" cannot be read", levelId,
                           row->item_amount);
        return list;
    }
    for (auto [id, count] : *items) {
        // Turns each id and count into single entries: id 3 with count 2 adds 3, 3. A count of 0
        // or less adds nothing.
        for (int i = 0; i < count; ++i) list.push_back(id);
    }
    list = Shuffle(std::move(list));
    State& s = GetState();
    s.bronIndex = RandomIndex(static_cast<int>(s.bronList.size()));
    return list;
}

std::vector<int> Tools::GetRandonNum(int num, int length) {
    std::vector<int> picked;
    if (num <= 0) return picked;
    if (length < num) {
        engine::Log::Warning("需要的随机数大于给出的范围:随机数量:{}范围:{}", num, length);
        // The loop below needs at least num different values to finish. Asking for 5 out of 3
        // widens the range to 5, so results can then reach 4, beyond the range the caller gave.
        length = num;
    }
    engine::RandomGenerator rng = engine::Random::NewGenerator(static_cast<std::uint64_t>(NowMillisecond()));
    std::vector<bool> seen(static_cast<std::size_t>(length), false);
    while (static_cast<int>(picked.size()) < num) {
        int v = rng.Range(0, length);
        // A repeated value is drawn again, which keeps the picks distinct.
        if (seen[static_cast<std::size_t>(v)]) continue;
        seen[static_cast<std::size_t>(v)] = true;
        picked.push_back(v);
    }
    return picked;
}

void Tools::StartVibrator() {
    State& s = GetState();
    // The controller is searched for once and then reused; if the Ref is empty, the next call
    // searches again.
    if (!s.cameraController) {
        s.cameraController =
            engine::Context::Current().scene().FindObjectOfType<NorkCore::CameraController>();
    }
    if (NorkCore::CameraController* cc = s.cameraController.Get()) {
        // A shake in progress runs to its end and is not restarted by further hits.
        if (!cc->isShake) {
            cc->shakeTime = ConfigManager::GetInstance().GetGameConfig().shakeTime;
            cc->StartShake();
        }
    }
    // Only the device vibration obeys the profile's setting; the camera shake above happens
    // regardless.
    if (PlayerManager::GetInstance().GetIsVib() && s.vibrate) {
        const GameConfig& config = ConfigManager::GetInstance().GetGameConfig();
        s.vibrate(config.vibratorTime, config.vibratorRange);
    }
}

float Tools::CalDoubleHitAudioSpeed(int combo) {
    float pitch = 1.0f;
    // Each step after the first adds 0.05: combo 5 gives 1.2, and from combo 15 on the pitch stays
    // at 1.7.
    if (combo > 1) pitch = std::min(1.7f, 1.0f + static_cast<float>(combo - 1) * 0.05f);
    GetState().speed = pitch;
    return pitch;
}

float Tools::CalDoubleHitAudioSpeed() {
    State& s = GetState();
    // Without a combo source the combo counts as 0, which gives the normal pitch of 1.
    return CalDoubleHitAudioSpeed(s.comboSource ? s.comboSource() : 0);
}

engine::Vector2 Tools::World2UI(engine::Vector3 worldPos, const engine::Camera& worldCamera,
                                const engine::Camera*, const engine::ui::RectTransform& rect) {
    engine::Vector3 screen = worldCamera.WorldToScreenPoint(worldPos);
    engine::Vector2 local;
    rect.ScreenPointToLocal({screen.x, screen.y}, local);
    return local;
}

// Carries a world position through the game camera to the screen and from there into the UI
// camera's world. If the game camera is missing, the position itself is taken as the screen point;
// if the UI camera is missing, the screen point is the result. Both values also stay in the State.
engine::Vector3 Tools::CalculateDesPoint(engine::Vector3 pos) {
    State& s = GetState();
    engine::Camera* game = s.gameCamera ? s.gameCamera() : engine::Camera::main();
    engine::Camera* ui = s.uiCamera ? s.uiCamera() : nullptr;
    s.screenPoint = game ? game->WorldToScreenPoint(pos) : pos;
    s.des = ui ? ui->ScreenToWorldPoint(s.screenPoint) : s.screenPoint;
    return s.des;
}
