#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Context.h"
#include "engine/ui/GlyphSet.h"
#include "engine/ui/UiFrame.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine::ui {

class Image;
class Text;

/// Draws the UI through Dear ImGui's draw lists and font atlas on the current OpenGL 3.3
/// context: images (colour, sprite, fills), texts (glyphs from a font atlas built for the
/// characters in use; characters met later are added by rebuilding the atlas before the next
/// frame), canvas-group opacity and mask clipping. Window mode only: headless runs never make one.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Needs a current GL context; builds the atlas for `glyphs`. False (logged) on failure.
    bool Init(const GlyphSet& glyphs);
    /// Draws one frame's graphics onto the current framebuffer of `screen` pixels.
    void Render(const UiFrame& frame, Vector2 screen);
    /// Releases the GL objects and the ImGui context (GL context still current).
    void Shutdown();

    /// Draws the context's UI at every Render phase (order 100, after the 3D scene).
    void Install(Context& ctx);

    const GlyphSet& glyphs() const { return _glyphs; }

    /// The PNG file of a sprite name (a resource path, ".png" optional) through
    /// `Resources::Resolve`: nothing, with the reason in `error`, for a name that is absolute or
    /// leaves the assets folder.
    static std::optional<std::filesystem::path> SpriteFile(const std::string& sprite,
                                                           std::string* error = nullptr);
    /// Characters the atlas lacked in the last frames (added at the next rebuild).
    std::size_t pendingGlyphs() const { return _missing.size(); }

private:
    void BuildAtlas();
    void DrawImage(ImDrawList& dl, const UiDrawItem& item, const Image& image, Vector2 screen);
    void DrawText(ImDrawList& dl, const UiDrawItem& item, const Text& text, Vector2 screen);
    std::uintptr_t Texture(const std::string& sprite);

    GlyphSet _glyphs;
    std::set<char32_t> _missing;
    std::set<char32_t> _unavailable;
    std::vector<std::uint16_t> _ranges;
    ImGuiContext* _imgui = nullptr;
    ImFont* _font = nullptr;
    bool _ready = false;
    std::map<std::string, std::uint32_t> _textures;
    std::map<std::string, Vector2> _textureSizes;  // in pixels, for sliced drawing
    Context::HookId _hook = 0;
    Context* _ctx = nullptr;
};

}  // namespace engine::ui
