#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

/// The HUD's corner map of the arena: the fences as its frame, the gate, the germs, the stars
/// and the snake's head with a dot ahead of it for its heading. The marks differ in shape and size
/// as well as colour (stars small squares, germs dots, the gate a ring, the head the largest
/// dot), so they need no colour vision. Nothing on it takes the pointer: the steering stick can
/// be taken over it. It moves its marks only where the HUD is drawn; `Refresh` places them on
/// demand.
class UIMiniMap : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIMiniMap"; }

    /// What a mark stands for; also the order they are drawn in (later on top).
    enum class Mark { Star, Germ, Gate, Heading, Head };
    static constexpr int kMarks = 5;
    /// One mark as placed: canvas units from the middle of the arena's square.
    struct Dot {
        Mark mark;
        engine::Vector2 position;
    };

    /// Designer-set: the child whose square stands for the arena (its marks are made under it)
    /// and the side of that square, in canvas units, for the arena's longer side.
    std::string ArenaPath = "Arena";
    float ArenaSide = 270;
    /// Size (canvas units) and colour of each kind of mark, in `Mark` order.
    std::array<float, kMarks> sizes{16, 26, 50, 14, 36};
    std::array<engine::Color, kMarks> colors{
        engine::Color{1.0f, 0.85f, 0.2f, 1.0f}, engine::Color{1.0f, 0.33f, 0.3f, 1.0f},
        engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f},
        engine::Color{0.53f, 0.9f, 0.31f, 1.0f}};

    /// Places every mark for the stage as it is now (nothing while no level is loaded; at most
    /// 40 stars and 24 germs).
    void Refresh();
    /// The marks placed by the last `Refresh`, in drawing order.
    const std::vector<Dot>& Dots() const { return _dots; }
    /// Where a point of the arena lies on the map, clamped to its frame; (0, 0) without a level.
    engine::Vector2 ToMap(engine::Vector3 world) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override { Refresh(); }

private:
    void Place(Mark mark, engine::Vector3 world);
    /// Shows this refresh's marks and hides the images left over from the last one.
    void Apply();
    void MakeImage(Mark mark);

    engine::Ref<engine::ui::RectTransform> _arena;
    /// One container per kind, in drawing order, each with its pooled images.
    std::array<engine::Ref<engine::ui::RectTransform>, kMarks> _layers;
    std::array<std::vector<engine::Ref<engine::ui::Image>>, kMarks> _images;
    std::array<std::size_t, kMarks> _shown{};
    std::array<std::size_t, kMarks> _placed{};
    std::vector<Dot> _dots;
    engine::Vector3 _centre;
    float _scale = 0;
};
