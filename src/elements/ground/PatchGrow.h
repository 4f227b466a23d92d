#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Mesh;
class ParticleSystem;
}  // namespace engine

/// The fill moment of a closed loop, on the green patch: the patch's flat polygon is rebuilt as
/// fresh grass (mottled greens, a soft rim fading into the sand), the grass spreads in from the
/// loop's edge to its middle over `growTime`, leaves burst up along the edge and the camera
/// gets a short punch. Only what is drawn changes; without a window it does nothing at all.
class PatchGrow : public engine::Component {
public:
    std::string_view TypeName() const override { return "PatchGrow"; }

    /// Seconds the grass takes to reach the middle of the loop.
    float growTime = 0.45f;
    /// Width of the soft rim outside the loop, in world units.
    float edgeWidth = 0.35f;
    /// Camera punch: distance and seconds (0 distance: none).
    float punchDistance = 0.35f;
    float punchTime = 0.35f;
    /// The burst's template ("" for none) and particles per point along the edge.
    std::string burstEffect = "Effect/fill_burst";
    int burstPerPoint = 3;

    /// How far in the grass has grown, 0 (just closed) to 1 (done).
    float progress() const;

    /// Rebuilds `mesh` (a triangulated polygon in the patch's local units, scaled to world units
    /// by `scale`) as the grass patch: subdivided so the grass can spread from the edge, plus the
    /// soft rim. Returns each new vertex's distance from the edge (negative on the rim's outer
    /// side). Kept apart from the component so a test can look at the geometry.
    static std::vector<float> BuildGrass(engine::Mesh& mesh, engine::Vector2 scale, float edgeWidth);
    /// Vertex colours for the grass at `progress` (0..1) given the distances from the edge.
    static void Paint(engine::Mesh& mesh, const std::vector<float>& distance, float maxDistance,
                      float progress);

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void Burst();

    std::vector<float> _distance;
    float _maxDistance = 0.0f;
    float _elapsed = 0.0f;
    bool _growing = false;
    bool _begun = false;
};
