#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Camera;
class Context;
class Material;
class Mesh;
class RendererComponent;
class RenderTexture;
class Texture;

/// Vertex of the streamed geometry (sprites, particles, trails).
struct StreamVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

/// One camera's view of the scene, built on the CPU and then submitted to GL.
struct FrameList {
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float depth;
        bool outline;
        int order;
        Color tint;
    };
    struct StreamDraw {
        const Material* material;
        const Texture* texture;
        int first;
        int count;
        float depth;
    };
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    std::vector<MeshDraw> opaque;
    /// Transparent meshes; the decals (no depth writes: ground patches) come first, in their
    /// sorting order, then the rest back to front.
    std::vector<MeshDraw> transparent;
    int decalCount = 0;
    /// Blob shadows: flat quads on the ground, drawn after the decals and before the other
    /// transparent things.
    std::vector<StreamVertex> shadowVertices;
    std::vector<StreamDraw> streams;
    std::vector<StreamVertex> streamVertices;
    void Clear();
};

/// The forward renderer: after the frame's logic (Render phase, order 0) it culls every
/// renderer against every camera, raises visibility changes, builds each camera's draw list and
/// draws it with GL 3.3 core. It exists only while a window is open; headless runs get the
/// culling and visibility notices (`CullAndNotify`) and no GL at all.
class Renderer {
public:
    /// Needs a current GL context (the window makes the renderer).
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The current context's renderer, or null when no window is open.
    static Renderer* Get();
    /// Adds the Render-phase hook to `context` (once): draws when a renderer exists, else only
    /// culls and raises visibility changes.
    static void InstallFrameHook(Context& context);
    /// Culls every renderer against every camera and raises OnBecameVisible/Invisible changes.
    static void CullAndNotify();

    /// Draws every camera (the screen ones to the window's back buffer).
    void RenderFrame();
    /// Waits until GL has finished every command given so far (benchmarks time whole frames with
    /// a software rasteriser this way).
    void Finish();
    /// Draws one camera now, into its target texture when it has one.
    void RenderCamera(Camera& camera);
    /// Builds a camera's draw list (CPU only; the benchmark times this on its own).
    static void BuildFrame(const Camera& camera, FrameList& out);

    /// Writes the current back buffer (the frame drawn so far) to a PNG; false with a one-line
    /// reason in `error`.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    /// Reads the back buffer as RGBA8 rows, top row first.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height);

    struct Stats {
        int drawCalls = 0;
        /// Meshes drawn (an instanced draw call draws several).
        int meshes = 0;
        int triangles = 0;
        int particles = 0;
    };
    const Stats& stats() const { return _stats; }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct GpuTarget;
    /// Consecutive draws of one list that one instanced draw takes: `count` instances from `first`.
    struct MeshBatch {
        const FrameList::MeshDraw* draw;
        std::size_t first;
        int count;
    };
    void Submit(const Camera& camera, const FrameList& list, int width, int height);
    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    GpuTarget& TargetFor(const RenderTexture& target);
    void CollectGarbage();
    struct MeshProgram;
    /// The mesh program of `pass` (0 lit, 1 unlit, 2 outline), linked on first use.
    MeshProgram& MeshProgramFor(int pass, bool batched);

    /// A mesh program and its uniforms' locations (-1 for those its variant lacks).
    struct MeshProgram {
        unsigned id = 0;
        int viewProj = -1, toLight = -1, lightColor = -1, ambient = -1, fillDir = -1, fillColor = -1,
            toCamera = -1, rim = -1, tex = -1;
        int emission = -1, outline = -1, center = -1, outlineColor = -1, models = -1, normalMats = -1,
            mains = -1;
    };
    /// Lit, unlit and outline; each for one instance and for a batch.
    static constexpr int kMeshPasses = 3;
    MeshProgram _meshPrograms[kMeshPasses][2];
    unsigned _streamProgram = 0;
    unsigned _streamVao = 0;
    unsigned _streamVbo = 0;
    unsigned _shadowVao = 0;
    unsigned _shadowVbo = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> _textures;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTarget>> _targets;
    std::shared_ptr<Texture> _white;
    std::shared_ptr<Texture> _dot;
    std::shared_ptr<Texture> _shadowDot;
    FrameList _list;
    /// The camera's instances: model and normal matrices and main colours, batch after batch.
    std::vector<glm::mat4> _models;
    std::vector<glm::mat3> _normalMats;
    std::vector<glm::vec4> _mains;
    std::vector<MeshBatch> _batches;
    Stats _stats;
    long _frame = 0;
};

}  // namespace engine
