#include "PlayerView.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace autoplay {
namespace {

/// How far from a segment a germ that bites it is seen.
constexpr float kBiteReach = 1.2f;

bool StartsWith(const std::string& s, std::string_view prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

/// A copied template carries "(Clone)" after its template's name.
bool NameIs(const std::string& name, std::string_view wanted) {
    // The 7 is the length of "(Clone)": "normal_stone(Clone)" matches "normal_stone" at 12 + 7
    // characters, while "normal_stone2" does not.
    return name == wanted || (name.size() == wanted.size() + 7 && StartsWith(name, wanted) &&
                              name.compare(wanted.size(), 7, "(Clone)") == 0);
}

/// How big a germ looks, by the size word of its model.
float MonsterSize(const std::string& name) {
    // The planner widens its circle by a quarter of the size above 1, so 2.4 turns its 1.2 radius
    // into 1.55.
    if (name.find("_huge") != std::string::npos) return 2.4f;
    if (name.find("_big") != std::string::npos) return 1.8f;
    if (name.find("_middle") != std::string::npos) return 1.3f;
    return 1.0f;
}

bool IsStar(const std::string& name) {
    return StartsWith(name, "star");
}

/// Faded out by a canvas group on the way up: not visible, whatever its active flag says.
bool FadedOut(const engine::Transform* t) {
    // The walk starts at the object itself, and one nearly transparent group anywhere above is
    // enough to hide it.
    for (; t; t = t->parent()) {
        if (auto* g = t->gameObject().GetComponent<engine::ui::CanvasGroup>(); g && g->alpha() <= 0.01f)
            return true;
    }
    return false;
}

/// The shown object at "<panel>/<child path>": the panel found by name anywhere, active first.
engine::GameObject* FindShown(engine::Scene& scene, std::string_view path) {
    const std::string_view panel = path.substr(0, path.find('/'));
    const std::string_view rest =
        panel.size() < path.size() ? path.substr(panel.size() + 1) : std::string_view{};
    engine::GameObject* shown = nullptr;
    scene.FindObject([&](engine::GameObject& go) {
        if (!go.activeInHierarchy() || !NameIs(go.name(), panel)) return false;
        engine::Transform* t = rest.empty() ? &go.transform() : go.transform().Find(rest);
        if (!t || !t->gameObject().activeInHierarchy() || FadedOut(t)) return false;
        shown = &t->gameObject();
        return true;
    });
    return shown;
}

}  // namespace

SceneGlance PlayerView::LookAtArena() const {
    SceneGlance g;
    std::vector<engine::GameObject*> visible;
    for (engine::GameObject* go : _scene.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        const std::string& tag = go->tag();
        if (tag == "Fence") {
            const engine::Vector3 p = go->transform().position();
            // The first fence sets the bounds, so the initial zeros never stretch the arena
            // towards the origin.
            if (!g.hasArena) {
                g.minX = g.maxX = p.x;
                g.minZ = g.maxZ = p.z;
                g.hasArena = true;
            }
            g.minX = std::min(g.minX, p.x);
            g.maxX = std::max(g.maxX, p.x);
            g.minZ = std::min(g.minZ, p.z);
            g.maxZ = std::max(g.maxZ, p.z);
            continue;
        }
        // Sorting waits until every fence has been read, because the arena test needs the final
        // bounds.
        visible.push_back(go);
    }
    // Pooled models are parked far outside the arena; only what stands on it is seen.
    auto onArena = [&g](engine::Vector3 p) {
        // One unit of slack is allowed: fences at x = -10 and 10 accept anything strictly between
        // -11 and 11. With no fence nothing passes.
        return g.hasArena && p.x > g.minX - 1 && p.x < g.maxX + 1 && p.z > g.minZ - 1 && p.z < g.maxZ + 1;
    };
    for (engine::GameObject* go : visible) {
        const std::string& name = go->name();
        const engine::Vector3 p = go->transform().position();
        if (go->tag() == "Head") {
            g.head = p;
            g.heading = go->transform().forward();
        } else if (go->tag() == "Body") {
            if (onArena(p)) g.body.push_back(p);
        } else if (StartsWith(name, "monster_")) {
            if (onArena(p)) g.monsters.push_back({p, MonsterSize(name)});
        } else if (IsStar(name)) {
            if (onArena(p)) g.stars.push_back(p);
        } else if (NameIs(name, "normal_stone")) {
            if (onArena(p)) g.stones.push_back(p);
        } else if (StartsWith(name, "prop_")) {
            if (onArena(p)) g.props.push_back(p);
        } else if (NameIs(name, "LevelPassGo")) {
            if (onArena(p)) g.gate = p;
        } else if (NameIs(name, "shandian003")) {
            if (onArena(p)) g.strikeWarning = p;
        } else if (NameIs(name, "green_patch")) {
            // Counted without the arena test; the planner takes a rise in this number as a loop
            // having closed.
            ++g.patches;
        }
    }
    if (g.head && !onArena(*g.head)) g.head.reset();
    // A biting germ sits one unit beside the segment it holds.
    for (SeenThing& m : g.monsters) {
        auto near = [&m](engine::Vector3 p) {
            const float dx = p.x - m.position.x, dz = p.z - m.position.z;
            // Squared distances avoid a root: a germ one unit away gives 1, under 1.2 * 1.2 =
            // 1.44. Height is ignored.
            return dx * dx + dz * dz < kBiteReach * kBiteReach;
        };
        m.onSnake = (g.head && near(*g.head)) || std::any_of(g.body.begin(), g.body.end(), near);
    }
    return g;
}

bool PlayerView::PanelShown(std::string_view panel) const {
    return FindShown(_scene, panel) != nullptr;
}

std::optional<std::string> PlayerView::TextAt(std::string_view path) const {
    engine::GameObject* go = FindShown(_scene, path);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    if (!text || !text->enabled()) return std::nullopt;
    return text->text();
}

std::optional<long> PlayerView::NumberAt(std::string_view path) const {
    const auto text = TextAt(path);
    if (!text) return std::nullopt;
    long n = 0;
    bool any = false;
    for (char c : *text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            n = n * 10 + (c - '0');
            // Once a digit is found, commas are skipped and any other character ends the number,
            // so "12/30" gives 12.
            any = true;
        } else if (any && c != ',') {
            break;
        }
    }
    if (!any) return std::nullopt;
    return n;
}

std::optional<std::string> PlayerView::TextColourAt(std::string_view path) const {
    engine::GameObject* go = FindShown(_scene, path);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    if (!text || !text->enabled()) return std::nullopt;
    // Keeps "#" and six digits, since the shop driver compares the whole string with "#FFFFFF".
    return text->color().ToHtml().substr(0, 7);
}

bool PlayerView::OnScreen(std::string_view path) const {
    auto* events = engine::ui::EventSystem::current();
    if (!events) return false;
    const auto check = events->CheckPath(path);
    // Being covered is told apart from other refusals only by this wording in the reason.
    return check.ok || check.reason.find("is blocked by") != std::string::npos;
}

bool PlayerView::ButtonShown(std::string_view path) const {
    // Shown, on screen, not covered and pressable: what a press of the finger would find.
    auto* events = engine::ui::EventSystem::current();
    return events && events->CheckPath(path).ok;
}

}  // namespace autoplay
