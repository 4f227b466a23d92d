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
    /// Two posts and two rails along x, standing on y = 0.
    static std::shared_ptr<Mesh> Fence(float length = 2.0f, float height = 1.0f);
    /// A flat slab with its top at y = 0.
    static std::shared_ptr<Mesh> GroundTile(float size = 1.0f, float thickness = 0.1f);
    /// Tufts of thin blades on a `size` square standing on y = 0.
    static std::shared_ptr<Mesh> Grass(float size = 1.0f, int blades = 12, unsigned seed = 1);

    /// The mesh named `kind` ("box", "sphere", "cylinder", "capsule", "quad", "plane", "ring", "polygon",
    /// "germ", "stone", "star", "fence", "groundtile", "grass") with its parameters read from
    /// `fields`; null for an unknown kind.
    static std::shared_ptr<Mesh> FromFields(std::string_view kind, const FieldReader& fields);
};

}  // namespace engine
