#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class LevelBase;
namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine
namespace NorkCore {
class CameraController;
}

/// Gameplay helpers with a little per-run state: coin texts, the level's props, distinct random
/// picks, shake-and-vibrate feedback, the star-sound pitch and conversions between the game camera
/// and the UI. The arena's spawn-point search (`SpawnPointSearch`, in the stage) keeps its grid
/// and cursor here, since the level's prop list moves that cursor too.
class Tools {
public:
    /// The per-run state behind the helpers (kept in the current context).
    struct State {
        engine::Vector2 sceneSize;
        /// The spawn grid of the current level, shuffled.
        std::vector<engine::Vector3> bronList;
        engine::Ref<LevelBase> level;
        int bronIndex = 0;
        engine::Ref<NorkCore::CameraController> cameraController;
        float speed = 1;
        engine::Vector3 screenPoint;
        engine::Vector3 des;
        /// The current star-pickup combo; the reward counter installs its own.
        std::function<int()> comboSource;
        /// The device vibration request (time, range); the ad facade installs its own.
        std::function<void(const std::string&, const std::string&)> vibrate;
        /// The cameras `CalculateDesPoint` converts between; the camera and UI modules install
        /// their own (default: the main camera, and no UI camera).
        std::function<engine::Camera*()> gameCamera;
        std::function<engine::Camera*()> uiCamera;
    };
    static State& GetState();

    /// The coin amount as shown in the UI: "999", "1.5K", "2.0M", "2.5B" (the "B" step is 10^8).
    static std::string CoinsIntToString(float coins);
    /// The level's prop ids (from the "Level" row's item_amount), shuffled; empty (logged)
    /// when the level has no row or the entry cannot be read.
    static std::vector<int> GetLevelPropList(int levelId);
    /// `num` distinct random integers in [0, length), in the order drawn; when length < num it
    /// warns and draws from [0, num) instead.
    static std::vector<int> GetRandonNum(int num, int length);
    /// Camera shake (unless one runs) and, with the vibration switch on, a device vibration.
    static void StartVibrator();
    /// The star-pickup sound pitch for the current combo.
    static float CalDoubleHitAudioSpeed();
    /// The pitch for `combo`: 1 + (combo - 1) x 0.05 above 1, at most 1.7; else 1.
    static float CalDoubleHitAudioSpeed(int combo);
    /// The point local to `rect` under which `worldPos` is seen by `worldCamera`. The UI is
    /// drawn in screen space, so `uiCamera` is not needed for the conversion.
    static engine::Vector2 World2UI(engine::Vector3 worldPos, const engine::Camera& worldCamera,
                                    const engine::Camera* uiCamera, const engine::ui::RectTransform& rect);
    /// The world point on the UI canvas over `pos` as the game camera sees it.
    static engine::Vector3 CalculateDesPoint(engine::Vector3 pos);

    /// The spawn grid of an arena: every whole (x, 0, z) with -a <= x < a and -b <= z < b, where
    /// a and b are half the size, truncated; in row order (not shuffled).
    static std::vector<engine::Vector3> BuildBronGrid(engine::Vector2 levelSize);
    /// Moves entries drawn uniformly among the remaining ones to the end of the result, with a
    /// generator seeded from the current millisecond.
    template <typename T>
    static std::vector<T> Shuffle(std::vector<T> items);
    /// A random integer in [0, size) from a generator seeded with the current millisecond (0 for
    /// an empty range).
    static int RandomIndex(int size);

private:
    static int NowMillisecond();
};
