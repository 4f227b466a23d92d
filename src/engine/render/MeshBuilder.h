#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

class FieldReader;

/// Builds the game's low-poly procedural meshes. Every mesh is centred on its origin unless said
/// otherwise, faces wind so that the cross product of (b - a, c - a) points outward, and normals
/// are flat.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    /// A quad in the x-y plane facing -z (toward a default camera).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    /// A quad in the x-z plane facing up.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
    /// A flat annulus in the x-z plane facing up (a full disc when `innerRadius` is 0).
    static std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 32);
    /// A flat polygon in the x-z plane at height `y`, facing up. Without `triangles` the outline is
    /// fanned from its first point (right for convex outlines).
    static std::shared_ptr<Mesh> Polygon(const std::vector<Vector2>& outline, float y = 0.0f,
                                         const std::vector<int>& triangles = {});
    /// A round body with `spikes` cones standing out of it (the germ monsters).
    static std::shared_ptr<Mesh> Germ(float radius = 0.5f, int spikes = 14, float spikeLength = 0.35f);
    /// A lumpy low-poly rock; the same seed gives the same rock.
    static std::shared_ptr<Mesh> Stone(float radius = 0.5f, unsigned seed = 1);
    /// A five-pointed star standing in the x-y plane, `thickness` deep.
    static std::shared_ptr<Mesh> Star(float outerRadius = 0.5f, float innerRadius = 0.22f,
                                      float thickness = 0.15f);
    /// Two posts with pointed tops and two rails along x, standing on y = 0; the wood is painted
    /// in vertex colours (darker posts, lighter rail tops).
    static std::shared_ptr<Mesh> Fence(float length = 2.0f, float height = 1.0f);
    /// The arena's sand: a `width` x `depth` plane facing up, cut into `cell` squares whose corners
    /// carry a faint mottling and a vignette darkening toward the fences (vertex colours, smooth).
    static std::shared_ptr<Mesh> Sand(float width = 20.0f, float depth = 20.0f, float cell = 0.5f,
                                      unsigned seed = 1);
    /// The snake's head: a sphere a little flattened and long, with a smiling mouth and two cheeks
    /// on its front (+z). Their vertex colours multiply the material's colour.
    static std::shared_ptr<Mesh> SnakeHead(float radius = 0.5f, Color mouth = Color(0.3f, 0.1f, 0.15f),
                                           Color cheek = Color(1.8f, 0.8f, 1.6f));
    /// The grass outside the arena: a `width` x `depth` plane of patchy greens with tufts of blades
    /// and a few flowers, none inside the `holeWidth` x `holeDepth` rectangle around the origin.
    /// The lawn lies at `lawnY`; when `bankTop` is above it, earth-coloured (`bank`) sides rise
    /// around the hole up to `bankTop` (the arena's raised sand bed).
    static std::shared_ptr<Mesh> Meadow(float width = 80.0f, float depth = 80.0f, float holeWidth = 24.0f,
                                        float holeDepth = 24.0f, unsigned seed = 1, float lawnY = 0.0f,
                                        float bankTop = 0.0f, Color bank = Color(1.6f, 0.75f, 1.3f));
    /// A flat slab with its top at y = 0.
    static std::shared_ptr<Mesh> GroundTile(float size = 1.0f, float thickness = 0.1f);
    /// Tufts of thin blades on a `size` square standing on y = 0.
    static std::shared_ptr<Mesh> Grass(float size = 1.0f, int blades = 12, unsigned seed = 1);

    /// The mesh named `kind` ("box", "sphere", "cylinder", "capsule", "quad", "plane", "ring", "polygon",
    /// "germ", "stone", "star", "fence", "groundtile", "grass", "sand", "meadow", "snakehead") with its
    /// parameters read from `fields`; null for an unknown kind.
    static std::shared_ptr<Mesh> FromFields(std::string_view kind, const FieldReader& fields);
};

}  // namespace engine
