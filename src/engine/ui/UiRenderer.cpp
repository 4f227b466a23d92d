#include "engine/ui/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/RegularFile.h"
#include "engine/render/Gl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Glyphs are rasterised once at this pixel height and scaled to each text's size when drawn.
constexpr float kAtlasPixelSize = 48.0f;

// Clamping comes first because IM_COL32 only shifts and ors: a channel above 255 would spill into
// its neighbour. For example 0.5 gives 127.5, which rounds to 128.
ImU32 ToImColor(Color c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Screen positions have y up; ImGui's have y down.
ImVec2 Flip(Vector2 p, Vector2 screen) {
    return {p.x, screen.y - p.y};
}

// Packs each code point into one to four bytes, since ImGui takes UTF-8. U+00E9, for example,
// takes the two-byte branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
std::string ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

UiRenderer::UiRenderer() = default;

// The hook's lambda captures `this`, so it must go before the object does. `_ctx` is dereferenced
// here, so the context has to outlive an installed renderer.
UiRenderer::~UiRenderer() {
    if (_ctx && _hook) _ctx->RemoveFrameHook(_hook);
    if (_imgui) {
        // Without a call to Shutdown the GL objects are left to the GL context's end.
        ImGui::DestroyContext(_imgui);
        _imgui = nullptr;
    }
}

bool UiRenderer::Init(const GlyphSet& glyphs) {
    _glyphs = glyphs;
    if (Context::HasCurrent()) _glyphs.Add(UiSystem::Get().registeredGlyphs());
    _imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(_imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    BuildAtlas();
    if (!_font) return false;
    if (!ImGui_ImplOpenGL3_Init(gl::kImGuiGlslVersion)) {
        Log::Error("UI: the OpenGL 3 renderer could not start");
        return false;
    }
    _ready = true;
    return true;
}

// Clearing the atlas invalidates the old `_font`, which is replaced here; a null `_font` is how
// callers learn of a failure. On a rebuild the GL font texture must be recreated afterwards, as
// Render does.
void UiRenderer::BuildAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    _ranges.clear();
    // ImGui keeps the pointer to these ranges instead of copying them, hence a member and not a
    // local. It reads them as pairs ending in a zero, which Ranges() has to supply, and the cast
    // below relies on ImWchar being 16 bits wide.
    for (std::uint32_t v : _glyphs.Ranges()) _ranges.push_back(static_cast<std::uint16_t>(v));
    ImFontConfig cfg;
    cfg.FontNo = 0;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    _font = io.Fonts->AddFontFromFileTTF(Font::kDefaultPath, kAtlasPixelSize, &cfg,
                                         reinterpret_cast<const ImWchar*>(_ranges.data()));
    if (!_font) {
        Log::Error("{}: the UI font could not be loaded into the atlas", Font::kDefaultPath);
        return;
    }
    io.Fonts->Build();
}

// A second call returns at once because `_imgui` is null by then. An installed hook stays
// registered, but its Render calls return early once `_ready` is false.
void UiRenderer::Shutdown() {
    if (!_imgui) return;
    ImGui::SetCurrentContext(_imgui);
    for (auto& [path, tex] : _textures) {
        GLuint t = tex;
        // Zero marks a sprite that failed to load, so there is nothing to delete.
        if (t) glDeleteTextures(1, &t);
    }
    _textures.clear();
    // The backend keeps its state inside the ImGui context, so it shuts down before the context is
    // destroyed. It is skipped when Init never got as far as starting it.
    if (_ready) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_imgui);
    _imgui = nullptr;
    _ready = false;
}

// "icons/star" gets ".png" appended and "icons/star.png" is used unchanged; the match is
// case-sensitive. The length test keeps `size() - 4` from wrapping on short names.
std::optional<std::filesystem::path> UiRenderer::SpriteFile(const std::string& sprite, std::string* error) {
    const bool png = sprite.size() >= 4 && sprite.compare(sprite.size() - 4, 4, ".png") == 0;
    return Resources::Resolve(sprite, png ? "" : ".png", error);
}

// Install once per renderer, since only one hook id is kept for removal. The lambda holds `ctx` by
// reference.
void UiRenderer::Install(Context& ctx) {
    _ctx = &ctx;
    _hook = ctx.AddFrameHook(FramePhase::Render, 100, [this, &ctx] {
        UiSystem& ui = ctx.Service<UiSystem>();
        Render(ui.BuildFrame(), ui.screenSize());
    });
}

std::uintptr_t UiRenderer::Texture(const std::string& sprite) {
    auto it = _textures.find(sprite);
    if (it != _textures.end()) return it->second;
    std::string error;
    const auto file = SpriteFile(sprite, &error);
    int w = 0, h = 0, n = 0;
    std::string bytes;
    const std::error_code read = file ? RegularFile::Read(*file, bytes) : std::error_code();
    unsigned char* pixels = file && !read
                                ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                        static_cast<int>(bytes.size()), &w, &h, &n, 4)
                                : nullptr;
    GLuint tex = 0;
    if (!file) {
        Log::Error("sprite cannot be drawn: {}", error);
    } else if (read) {
        Log::Error("{}: sprite cannot be read ({})", file->string(), RegularFile::Describe(read));
    } else if (!pixels) {
        Log::Error("{}: sprite cannot be read ({})", file->string(), stbi_failure_reason());
    } else {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
        _textureSizes[sprite] = Vector2{static_cast<float>(w), static_cast<float>(h)};
    }
    _textures[sprite] = tex;
    return tex;
}

// Picks one of three shapes: nine patches for a sliced sprite with a known size, a triangle fan
// for radial fills, and a single rectangle for the rest. Images with no opacity are dropped here,
// including mask graphics that UiSystem hides with a group alpha of 0.
void UiRenderer::DrawImage(ImDrawList& dl, const UiDrawItem& item, const Image& image, Vector2 screen) {
    Color c = image.color() * image.tint();
    c.a *= item.groupAlpha;
    if (c.a <= 0.0f) return;
    ImU32 col = ToImColor(c);
    ImTextureID tex = nullptr;
    if (!image.sprite().empty()) tex = reinterpret_cast<ImTextureID>(Texture(image.sprite()));
    ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    // An image with no sprite, or with one that failed to load, samples the white pixel of the
    // font atlas and so appears as a plain coloured shape.
    if (!tex) tex = ImGui::GetIO().Fonts->TexID;
    const Rect& r = item.screenRect;
    bool textured = tex != ImGui::GetIO().Fonts->TexID;
    // UV of a screen point: v runs down the picture, screen y runs up.
    auto uv = [&](Vector2 p) -> ImVec2 {
        if (!textured) return white;
        // Coordinates are relative to the whole rect, so a partial fill crops the picture and does
        // not squeeze it. With y = 100 and height 200, a point at y = 300 gets v = 0, the top row.
        // A zero-sized side yields 0 instead of a division by zero.
        return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? 1 - (p.y - r.y) / r.height : 0};
    };
    dl.PushTextureID(tex);
    auto tri = [&](Vector2 a, Vector2 b, Vector2 d) {
        // PrimVtx writes one vertex and one index, so the reserved counts must equal the number of
        // PrimVtx calls that follow.
        dl.PrimReserve(3, 3);
        dl.PrimVtx(Flip(a, screen), uv(a), col);
        dl.PrimVtx(Flip(b, screen), uv(b), col);
        dl.PrimVtx(Flip(d, screen), uv(d), col);
    };
    auto quad = [&](const Rect& q) {
        tri(q.min(), {q.xMax(), q.y}, q.max());
        tri(q.min(), q.max(), {q.x, q.yMax()});
    };
    bool radial = image.type() == Image::Type::Filled &&
                  image.fillMethod() != Image::FillMethod::Horizontal &&
                  image.fillMethod() != Image::FillMethod::Vertical;
    // An untextured image gets the end iterator, which rules out slicing below.
    const auto size = textured ? _textureSizes.find(image.sprite()) : _textureSizes.end();
    const bool sliced = image.type() == Image::Type::Sliced && image.spriteBorder() > 0 &&
                        size != _textureSizes.end() && size->second.x > 0 && size->second.y > 0;
    if (sliced) {
        // Nine patches: the corners keep their size, the edges stretch one way, the middle both.
        const float b = image.spriteBorder();
        // A border of 20 at scale 0.5 covers 10 screen pixels. In a rect only 12 wide it is capped
        // at 6, so opposite corners meet and never overlap. The absolute value covers mirrored
        // scales.
        const float bx = std::min(b * std::fabs(item.scale.x), r.width * 0.5f);
        const float by = std::min(b * std::fabs(item.scale.y), r.height * 0.5f);
        // Texture borders ignore the screen scale: 20 of 64 pixels is 0.3125. The cap of 0.5 keeps
        // the two borders from crossing in a small picture.
        const float ub = std::min(0.5f, b / size->second.x), vb = std::min(0.5f, b / size->second.y);
        const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
        const float us[4] = {0, ub, 1 - ub, 1};
        const float ys[4] = {r.y, r.y + by, r.yMax() - by, r.yMax()};  // screen y up, v down
        const float vs[4] = {1, 1 - vb, vb, 0};
        auto vtx = [&](int i, int j) { dl.PrimVtx(Flip({xs[i], ys[j]}, screen), ImVec2{us[i], vs[j]}, col); };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // When the borders use up the whole rect the middle strip has no width or height
                // and is skipped.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                dl.PrimReserve(6, 6);
                vtx(i, j);
                vtx(i + 1, j);
                vtx(i + 1, j + 1);
                vtx(i, j);
                vtx(i + 1, j + 1);
                vtx(i, j + 1);
            }
    } else if (!radial) {
        Rect q = image.FilledRect(r);
        if (!q.empty()) quad(q);
    } else if (image.fillAmount() > 0) {
        // The origin indexes the four-entry tables below, so it must stay within 0 to 3.
        int o = std::clamp(image.fillOrigin(), 0, 3);
        bool cw = image.fillClockwise();
        Vector2 centre;
        // Angles are in degrees, counter-clockwise from the right with y up, so a clockwise fill
        // has a negative sweep.
        float total = 360, start = 0;
        switch (image.fillMethod()) {
            case Image::FillMethod::Radial90: {
                const Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
                // Start angles for a clockwise quarter turn about each corner. At the bottom-left
                // one it runs from 90 (up) to 0 (right); counter-clockwise begins at the other
                // end, 90 - 90 = 0.
                const float cwStart[4] = {90, 0, -90, 180};
                centre = corners[o];
                total = 90;
                start = cw ? cwStart[o] : cwStart[o] - 90;
                break;
            }
            case Image::FillMethod::Radial180: {
                Vector2 m = r.center();
                const Vector2 edges[4] = {{m.x, r.y}, {r.x, m.y}, {m.x, r.yMax()}, {r.xMax(), m.y}};
                // The same scheme over half a turn: from the middle of the bottom edge, clockwise
                // runs from 180 over 90 to 0.
                const float cwStart[4] = {180, 90, 0, -90};
                centre = edges[o];
                total = 180;
                start = cw ? cwStart[o] : cwStart[o] - 180;
                break;
            }
            default: {
                // A full turn starts at the bottom, right, top or left, whichever the direction.
                const float starts[4] = {-90, 0, 90, 180};
                centre = r.center();
                start = starts[o];
                break;
            }
        }
        // The fill amount is above zero in this branch, so the sweep is not zero and can be
        // divided by below.
        float sweep = total * image.fillAmount() * (cw ? -1.0f : 1.0f);
        // One step per 6 degrees: half of a full turn sweeps 180 degrees in 30 steps.
        int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
        // Casts a ray from the centre and stops at the nearest side. In a 100 × 50 rect at 45
        // degrees the right side is 50 / 0.707 = 70.7 away and the top 25 / 0.707 = 35.4, so the
        // ray ends on the top.
        auto edgePoint = [&](float deg) {
            float a = deg * Mathf::Deg2Rad;
            Vector2 d{std::cos(a), std::sin(a)};
            float t = INFINITY;
            // Cosine and sine are not exactly 0 at right angles. Without the threshold, a centre
            // lying on a side would divide 0 by a tiny number, get a distance of 0 and collapse
            // the triangle.
            if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
            if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
            if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
            if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
            return centre + d * (std::isfinite(t) ? t : 0.0f);
        };
        // Samples along the sweep plus the rect's corners inside it, so corners are not cut.
        std::vector<float> angles;
        for (int i = 0; i <= steps; ++i)
            angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
        for (Vector2 k : corners) {
            Vector2 d = k - centre;
            // For a quarter fill the centre is itself a corner and has no direction from there.
            if (d.sqrMagnitude() < 1e-6f) continue;
            float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
            // atan2 stays within -180 to 180 but the sweep may not. Counter-clockwise from 180 it
            // runs to 540, so a square's bottom-left corner at -135 only falls inside as 225, at
            // fraction 45 / 360 = 0.125. The strict bounds below keep out corners that match the
            // end samples.
            for (float turn : {-720.0f, -360.0f, 0.0f, 360.0f, 720.0f}) {
                float u = (a + turn - start) / sweep;
                if (u > 0 && u < 1) angles.push_back(a + turn);
            }
        }
        // Ordering by fraction of the sweep works for both directions, whereas raw angles would
        // run backwards for clockwise fills.
        std::sort(angles.begin(), angles.end(),
                  [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
        Vector2 prev = edgePoint(angles.front());
        for (std::size_t i = 1; i < angles.size(); ++i) {
            Vector2 next = edgePoint(angles[i]);
            tri(centre, prev, next);
            prev = next;
        }
    }
    dl.PopTextureID();
}

void UiRenderer::DrawText(ImDrawList& dl, const UiDrawItem& item, const Text& text, Vector2 screen) {
    Color c = text.color() * text.tint();
    c.a *= item.groupAlpha;
    if (c.a <= 0.0f || text.text().empty()) return;
    float em = text.DrawnFontSize() * std::fabs(item.scale.y);
    auto metrics = text.font();
    // ImGui sizes fonts by ascent minus descent; the UI sizes them by the em.
    float px = metrics ? metrics->PixelHeightForSize(em) : em;
    if (px < 1.0f) return;
    float lineHeight = px * (_font->Ascent - _font->Descent) / _font->FontSize * text.lineSpacing();
    const auto& lines = text.lines();
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    Vector2 align = AnchorFraction(text.alignment());
    const Rect& r = item.screenRect;
    // Top of the block in ImGui's y-down coordinates.
    float top = (screen.y - r.yMax()) + (r.height - blockHeight) * (1 - align.y);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (char32_t ch : lines[i]) {
            if (ch > 0xFFFF || _unavailable.count(ch)) continue;
            if (!_font->FindGlyphNoFallback(static_cast<ImWchar>(ch))) _missing.insert(ch);
        }
        std::string utf8 = ToUtf8(lines[i]);
        ImVec2 size = _font->CalcTextSizeA(px, FLT_MAX, 0, utf8.c_str());
        float x = r.x + (r.width - size.x) * align.x;
        dl.AddText(_font, px, {x, top + lineHeight * static_cast<float>(i)}, ToImColor(c), utf8.c_str());
    }
}

void UiRenderer::DrawFocus(ImDrawList& dl, Vector2 screen) {
    const FocusNavigator* nav = FocusNavigator::Find();
    GameObject* focused = nav && nav->IsActive() && nav->FocusShown() ? nav->focused() : nullptr;
    auto* rt = focused ? AsRect(focused->transform()) : nullptr;
    if (!rt) return;
    // Read at draw time: the element may have moved since the input phase (a panel sliding in).
    const Rect r = rt->ScreenRect();
    // A plain frame: white on a dark rim, so it shows on light and dark panels alike.
    constexpr float kGap = 4.0f;
    const ImVec2 lo = Flip({r.x - kGap, r.yMax() + kGap}, screen);
    const ImVec2 hi = Flip({r.xMax() + kGap, r.y - kGap}, screen);
    dl.AddRect(lo, hi, IM_COL32(20, 20, 30, 230), 0.0f, 0, 8.0f);
    dl.AddRect(lo, hi, IM_COL32(255, 255, 255, 255), 0.0f, 0, 4.0f);
}

void UiRenderer::Render(const UiFrame& frame, Vector2 screen) {
    if (!_ready || screen.x <= 0 || screen.y <= 0) return;
    ImGui::SetCurrentContext(_imgui);
    if (!_missing.empty()) {
        // Characters first met on screen: add the ones the font has and rebuild the atlas.
        auto font = Font::Default();
        std::size_t added = 0;
        for (char32_t ch : _missing) {
            if (font && font->HasGlyph(ch)) {
                _glyphs.AddCodepoint(ch);
                ++added;
            } else {
                _unavailable.insert(ch);
            }
        }
        _missing.clear();
        if (added) {
            Log::Info("UI: adding {} characters to the font atlas", added);
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            BuildAtlas();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // Fill triangles are drawn edge to edge; anti-aliased fringes would show seams between them.
    dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (const UiDrawItem& item : frame.items) {
        bool clip = item.clipped;
        if (clip) {
            dl.PushClipRect(Flip({item.clip.x, item.clip.yMax()}, screen),
                            Flip({item.clip.xMax(), item.clip.y}, screen), true);
        }
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(dl, item, *image, screen);
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(dl, item, *text, screen);
        }
        if (clip) dl.PopClipRect();
    }
    DrawFocus(dl, screen);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::ui
