#include "screens/hud/UIMiniMap.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>

#include "core/level/LevelBase.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "elements/stars/Star.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"

namespace {
constexpr const char* kLayerNames[UIMiniMap::kMarks] = {"Stars", "Germs", "Gate", "Heading", "Head"};
// Stars are plain squares; the round marks share the stick's knob (a white disc with a dark
// rim, which keeps them apart on the sand); the gate is a ring.
constexpr const char* kSprites[UIMiniMap::kMarks] = {"", "UI/Sprites/joystick_thumb", "UI/Sprites/ring",
                                                     "UI/Sprites/joystick_thumb",
                                                     "UI/Sprites/joystick_thumb"};
// How far ahead of the head its heading dot sits, in world units.
constexpr float kHeadingReach = 2.2f;
// The images of each kind are all made with the map, in a window and headless alike, so a run's
// objects are the same whether it is drawn or not (a window session replays headless to the same
// state). Marks beyond these are left off: more than this many stars or germs at once is rare.
constexpr std::size_t kCapacity[UIMiniMap::kMarks] = {40, 24, 1, 1, 1};
}  // namespace

void UIMiniMap::Awake() {
    engine::Transform* arena = transform().Find(ArenaPath);
    _arena = arena ? engine::ui::AsRect(*arena) : nullptr;
    if (!_arena) return;
    for (int k = 0; k < kMarks; ++k) {
        auto& go = gameObject().scene().CreateGameObject(
            kLayerNames[k], std::make_unique<engine::ui::RectTransform>(), _arena.Get());
        go.SetLayer(engine::LayerMask::UI);
        auto* rect = engine::ui::AsRect(go.transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        _layers[k] = rect;
        for (std::size_t i = 0; i < kCapacity[k]; ++i) MakeImage(static_cast<Mark>(k));
    }
    _dots.reserve(std::accumulate(std::begin(kCapacity), std::end(kCapacity), std::size_t{0}));
}

void UIMiniMap::Start() {
    // Headless nothing draws the marks, so nothing moves them each frame; Refresh still works.
    if (!engine::Window::Exists()) SetEnabled(false);
}

engine::Vector2 UIMiniMap::ToMap(engine::Vector3 world) const {
    if (_scale <= 0 || !_arena) return {};
    const engine::Vector2 half = _arena->sizeDelta() * 0.5f;
    return {std::clamp((world.x - _centre.x) * _scale, -half.x, half.x),
            std::clamp((world.z - _centre.z) * _scale, -half.y, half.y)};
}

void UIMiniMap::Place(Mark mark, engine::Vector3 world) {
    const int k = static_cast<int>(mark);
    if (_placed[k] >= _images[k].size()) return;
    ++_placed[k];
    _dots.push_back({mark, ToMap(world)});
}

void UIMiniMap::Refresh() {
    _dots.clear();
    _placed = {};
    StageManager& stage = StageManager::GetInstance();
    LevelBase* level = stage.GetLevel();
    if (level && _arena) {
        const engine::Vector2 size = level->levelSize;
        _scale = ArenaSide / std::max({size.x, size.y, 1.0f});
        _centre = level->transform().position();
        if (const engine::Vector2 side = size * _scale; side != _arena->sizeDelta())
            _arena->SetSizeDelta(side);
        for (const auto& ref : SpawnManager::Instance().allStar) {
            if (Star* star = ref.Get(); star && star->gameObject().activeInHierarchy())
                Place(Mark::Star, star->transform().position());
        }
        for (const auto& ref : stage.Monsters()) {
            if (Monster* m = ref.Get(); m && m->gameObject().activeInHierarchy())
                Place(Mark::Germ, m->transform().position());
        }
        if (stage.GateShown()) Place(Mark::Gate, stage.levelPassGo->transform().position());
        Snake* snake = stage.GetSnake();
        SnakeHead* head = snake ? snake->GetSnakeHead() : nullptr;
        if (head && head->gameObject().activeInHierarchy()) {
            const engine::Vector3 p = head->transform().position();
            Place(Mark::Heading, p + head->transform().forward() * kHeadingReach);
            Place(Mark::Head, p);
        }
    } else {
        _scale = 0;
    }
    Apply();
}

void UIMiniMap::MakeImage(Mark mark) {
    const int k = static_cast<int>(mark);
    auto& go = gameObject().scene().CreateGameObject("Mark", std::make_unique<engine::ui::RectTransform>(),
                                                     _layers[k].Get());
    go.SetLayer(engine::LayerMask::UI);
    go.SetActive(false);
    auto* rect = engine::ui::AsRect(go.transform());
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({sizes[k], sizes[k]});
    auto& image = go.AddComponent<engine::ui::Image>();
    image.SetSprite(kSprites[k]);
    image.SetColor(colors[k]);
    image.SetRaycastTarget(false);
    _images[k].emplace_back(&image);
}

void UIMiniMap::Apply() {
    if (!_arena) return;
    std::array<std::size_t, kMarks> used{};
    for (const Dot& dot : _dots) {
        const int k = static_cast<int>(dot.mark);
        engine::ui::Image* image = _images[k][used[k]++].Get();
        if (!image) continue;
        image->rectTransform()->SetAnchoredPosition(dot.position);
        if (!image->gameObject().activeSelf()) image->gameObject().SetActive(true);
    }
    for (int k = 0; k < kMarks; ++k) {
        for (std::size_t i = used[k]; i < _shown[k]; ++i) {
            if (engine::ui::Image* image = _images[k][i].Get()) image->gameObject().SetActive(false);
        }
        _shown[k] = used[k];
    }
}
