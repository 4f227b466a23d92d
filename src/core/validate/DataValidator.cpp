#include "core/validate/DataValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>

#include "core/stage/StarSupply.h"
#include "core/startup/GameComponents.h"
#include "core/startup/StartupCheck.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataProblem.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/RegularFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRenderer.h"
#include "tables/LevelCount.h"
#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/ModelManager.h"
#include "tables/MonsterSizes.h"
#include "tables/MonsterSkills.h"
#include "tables/StoneModel.h"
#include "tables/TableValidator.h"
#include "tables/WordList.h"
#include "tables/propitemModel.h"
#include "units/AffectBase.h"
#include "units/BaseConfigData.h"

namespace fs = std::filesystem;
using engine::Template;
using engine::TemplateComponent;
using engine::Vector3;

namespace {

// Top folders whose JSON files are records, not object templates.
const std::set<std::string, std::less<>> kNotTemplateFolders = {"Config", "DataTables", "Localization",
                                                                "Materials", "Test"};

constexpr const char* kMonsterFolder = "SceneObject/Monster/MonsterUseing";
constexpr const char* kStarFolder = "SceneObject/Star";
// Start and pass points keep a body's width from the fence.
constexpr float kPointMargin = 1.0f;
// Positions are written in tenths: a gap that reads as the head's width to within this is one.
constexpr float kGapTolerance = 1e-3f;
// Smallest width and depth a level may declare. The test is strict, so exactly 20 passes.
constexpr float kMinArena = 20.0f;

const std::vector<std::string> kStarNames = {"backup",   "star_blue", "star_green", "star_rb",
                                             "star_red", "star",      "white"};
/// Templates the game loads by a fixed path, and who needs them.
const std::vector<std::pair<std::string, std::string>> kRequiredTemplates = {
    {"SceneObject/Stone/normal_stone", "the object pool's stones"},
    {"SceneObject/LevelPassGo/LevelPassGo", "the level-pass gate"},
    {"SceneObject/Snake/snake_body", "the snake's bodies"},
    {"SceneObject/Ground/ground_tile", "the object manager's ground tile"},
    {"Effect/monster_appear01", "the monster birth effect"},
    {"Effect/bomb", "the monster death effect"},
    {"Effect/xijun_zibao2", "the monster explosion effect"},
    {"Effect/get_star", "the star pick-up effect"},
    {"Effect/star_to_ui", "the star-to-coin effect"},
    {"Effect/eat_tail", "the body-collected effect"},
    {"Effect/stone_break", "the stone-break effect"},
    {"Effect/shandian001", "the thunder strike"},
    {"Effect/shandian003", "the thunder warning"},
    {"Effect/invincible", "the invincibility aura"},
};
// Checked by file existence alone: the Materials folder is in kNotTemplateFolders, so these files
// never reach _templates and Find could not see them.
const std::vector<std::string> kMonsterMaterials = {"Materials/xijun_001_1", "Materials/xijun_004",
                                                    "Materials/xijun_001_1T", "Materials/xijun_004_T"};

std::string Where(const std::string& file, int line) {
    return engine::DataProblem::Where(file, line);
}

/// The report's lines; a problem two checks find (a startup template is a template too) is
/// listed once.
struct Problems {
    // Refers to the report's own vector, so each line is in the report as soon as it is added, and
    // the report has to outlive this object.
    std::vector<std::string>& list;
    // Holds whole formatted lines. The same message at two different places therefore counts as
    // two problems.
    std::set<std::string> seen;
    void Add(const std::string& file, int line, const std::string& message) {
        Raw(engine::DataProblem::Format(file, line, message));
    }
    void Raw(std::string line) {
        // The insert copies the line into the set before the move empties it, so the two steps
        // cannot be swapped.
        if (seen.insert(line).second) list.push_back(std::move(line));
    }
};

/// Edits that turn one name into the other (letters added, dropped or changed).
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row stands in for the full distance table: after round i, row[j] is the distance between
    // the first i letters of a and the first j of b. For a = "ab" and b = "b" the row starts as 0,
    // 1, becomes 1, 1 after the "a" and 2, 1 after the "b", so the result is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value has to be saved before the next line overwrites it, because it is the
            // diagonal neighbour for the following column.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The file name keeps its ".json" ending for messages, while the key of the same template in
// _templates has none.
struct LoadedTemplate {
    std::string file;  // relative to the assets folder, for messages
    Template tree;
};

/// An object's placement in its template's root frame (rotation about any axis; scale per axis).
struct Frame {
    Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    Vector3 scale = Vector3::one();

    Frame Child(const Template& t) const {
        Frame f;
        Vector3 p = t.position();
        // The child's offset is first scaled by the parent, then rotated, then moved. With the
        // parent at (10, 0, 0), scale (2, 1, 1) and no rotation, a child at (3, 0, 1) lands at
        // (16, 0, 1).
        f.position = position + rotation * Vector3{p.x * scale.x, p.y * scale.y, p.z * scale.z};
        f.rotation = rotation * t.rotation();
        Vector3 s = t.scale();
        f.scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
        return f;
    }
    /// A root-frame point in this object's local frame.
    Vector3 ToLocal(Vector3 p) const {
        // Undoes the steps of Child in reverse order: move back, rotate back, then divide by the
        // scale. Dividing before the inverse rotation would scale along the wrong axes for a
        // turned object.
        Vector3 q = engine::Quaternion::Inverse(rotation) * (p - position);
        // An axis scaled to zero gives 0 instead of a division by zero, so every point counts as
        // lying at the object's origin along that axis.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        return {div(q.x, scale.x), div(q.y, scale.y), div(q.z, scale.z)};
    }
};

/// A box collider of an obstacle ("Fence") inside a level template.
struct Obstacle {
    std::string name;
    int line = 0;
    Frame frame;
    // Center and size stay in the collider's unscaled local units. Touches therefore brings the
    // point into the box's frame rather than the box into the root frame, which also handles
    // rotated fences.
    Vector3 center;
    Vector3 size;

    /// Ground distance from (x, z) to the box (height ignored; 0 inside).
    float Distance(float x, float z) const {
        Vector3 local = frame.ToLocal({x, frame.position.y, z});
        float dx = std::max(std::fabs(local.x - center.x) - size.x * 0.5f, 0.0f) * std::fabs(frame.scale.x);
        float dz = std::max(std::fabs(local.z - center.z) - size.z * 0.5f, 0.0f) * std::fabs(frame.scale.z);
        return std::hypot(dx, dz);
    }
    /// Whether the ground point (x, z) comes within `margin` of the box (height ignored).
    bool Touches(float x, float z, float margin) const {
        Vector3 local = frame.ToLocal({x, frame.position.y, z});
        float mx = frame.scale.x != 0.0f ? margin / std::fabs(frame.scale.x) : margin;
        float mz = frame.scale.z != 0.0f ? margin / std::fabs(frame.scale.z) : margin;
        return std::fabs(local.x - center.x) < size.x * 0.5f + mx &&
               std::fabs(local.z - center.z) < size.z * 0.5f + mz;
    }
};

/// What a level template holds that the checks need.
struct LevelInfo {
    // Both pointers borrow from the checker's _templates, which is no longer changed once the
    // levels are checked.
    const LoadedTemplate* source = nullptr;
    const TemplateComponent* level = nullptr;
    // The arena size used when the level gives no readable levelSize.
    float width = 26, depth = 26;
    std::vector<Obstacle> obstacles;
    // Stars from flowers placed in the template. CheckLevels starts its total from this and adds
    // the monsters.
    int flowerStars = 0;
    bool hasGround = false;
};

// Takes whole and fractional numbers alike and rounds halves away from zero, so 2.5 becomes 3. A
// missing key or a value of another type gives the fallback without a report.
int FieldInt(const nlohmann::json& fields, const char* key, int fallback) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? static_cast<int>(std::lround(it->get<double>()))
                                                 : fallback;
}

// Two numbers are enough and leave z at 0, so a levelSize of [26, 30] comes back as (26, 30, 0)
// and its depth is read from y. A single entry that is not a number rejects the whole array.
std::optional<Vector3> FieldVec3(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() < 2) return std::nullopt;
    for (const auto& v : *it) {
        if (!v.is_number()) return std::nullopt;
    }
    Vector3 v{(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
    return v;
}

/// The radius of a template's sphere collider (scaled by its largest axis, as the engine does),
/// or 0 when it has none or a negative one (reported as a bad field).
float SphereRadius(const Template& t) {
    const TemplateComponent* sphere = t.FindComponent("SphereCollider");
    if (!sphere) return 0.0f;
    auto it = sphere->fields.find("radius");
    float radius = it != sphere->fields.end() && it->is_number() ? std::max(0.0f, it->get<float>()) : 0.5f;
    Vector3 s = t.scale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

class Checker {
public:
    Checker(const fs::path& dir, DataValidator::Report& report)
        : _dir(dir), _report(report), _p{report.problems, {}} {}

    void Run() {
        // What startup requires comes first; every later check skips what failed to load here.
        _tables.SetAssetsDir(_dir);
        // CheckTables counts what this call left loaded in _tables, so the startup check has to
        // come before it.
        for (auto& line : StartupCheck::Run(_tables, false)) _p.Raw(std::move(line));
        CheckTables();
        LoadTemplates();
        CheckRequired();
        CheckMonsters();
        CheckStars();
        CheckLevels();
        CheckProps();
        CheckPanels();
    }

private:
    // ---- loading ---------------------------------------------------------------------------

    void CheckTables() {
        for (const auto& name : Tables::ModelManager::fileList()) {
            if (_tables.IsLoaded(name)) ++_report.tablesLoaded;
        }
        for (auto& line : Tables::TableValidator(_tables).Validate()) _p.Raw(std::move(line));
    }

    void LoadTemplates() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(_dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Anything but a folder is read, so a template that is not a regular file (a FIFO, a
            // link to a device) is reported as such rather than missed.
            if (std::error_code kind; it->is_directory(kind) || it->path().extension() != ".json") continue;
            const fs::path rel = fs::relative(it->path(), _dir);
            if (kNotTemplateFolders.count(rel.begin()->string())) continue;
            files.push_back(rel);
        }
        std::sort(files.begin(), files.end());
        engine::Scene& scene = engine::Context::Current().scene();
        for (const fs::path& rel : files) {
            const std::string file = rel.generic_string();
            std::string text;
            ++_report.templatesChecked;
            if (const std::error_code ec = engine::RegularFile::Read(_dir / rel, text)) {
                _broken.insert(file.substr(0, file.size() - 5));
                _p.Add(file, 0, engine::RegularFile::Describe(ec));
                continue;
            }
            try {
                std::string path = file.substr(0, file.size() - 5);
                auto [it, added] = _templates.emplace(
                    path, LoadedTemplate{file, Template::Parse(text, file, rel.stem().string())});
                CheckFields(it->second.tree, scene);
            } catch (const engine::TemplateError& e) {
                _broken.insert(file.substr(0, file.size() - 5));
                _p.Raw(e.what());
            }
        }
    }

    /// Reads every registered component's fields the way instantiating does, on an inactive
    /// object so nothing wakes; errors thrown or logged while reading are problems.
    void CheckFields(const Template& t, engine::Scene& scene) {
        // Checks one template object and then its children. The two pairings at the start look
        // across the whole object, while the loop below reads each component by itself.
        const auto& registry = engine::ComponentRegistry::Instance();
        if (const TemplateComponent* analyze = t.FindComponent("UnitAnalyze");
            analyze && !t.FindComponent("Rigidbody")) {
            _p.Add(t.source(), analyze->line,
                   fmt::format("\"{}\" becomes a unit but has no Rigidbody to move", t.name()));
        }
        if (const TemplateComponent* sound = t.FindComponent("SoundHelp");
            sound && !t.FindComponent("AudioSource")) {
            _p.Add(t.source(), sound->line,
                   fmt::format("\"{}\" has a SoundHelp but no AudioSource to play it", t.name()));
        }
        for (const TemplateComponent& entry : t.components()) {
            const std::string at = Where(t.source(), entry.line);
            if (!registry.Has(entry.type)) {
                CheckUnknownType(entry, at);
                continue;
            }
            CheckSprites(entry, at);
            // Each component gets an object of its own, so a failed read leaves nothing behind for
            // the next entry. The object is removed after the catch block and thus also goes away
            // when reading threw.
            engine::GameObject& go =
                scene.CreateGameObject(t.name(), std::make_unique<engine::Transform>(), nullptr, false);
            // Reading can fail by throwing or by logging. The difference between this count and
            // the one taken afterwards tells how many errors this component logged.
            const std::size_t errorsBefore = engine::Log::ErrorCount();
            try {
                engine::Component& c = go.AddComponent(registry.Make(entry.type));
                engine::FieldReader fields(entry.fields, at, fmt::format("{} {}", t.name(), entry.type));
                registry.Read(entry.type, c, fields);
                // A unit builds nothing from a configuration whose affect type does not exist.
                if (const auto* cd = dynamic_cast<const BaseConfigData*>(&c);
                    cd && !dynamic_cast<AffectBase*>(registry.Make(cd->typeName).get())) {
                    _p.Add(t.source(), entry.line,
                           fmt::format("{}: typeName \"{}\" names no affect type", entry.type, cd->typeName));
                }
            } catch (const std::exception& e) {
                _p.Raw(e.what());
            }
            const std::size_t logged = engine::Log::ErrorCount() - errorsBefore;
            const auto& recent = engine::Log::RecentErrors();
            // The newest errors are at the end of the list. With 10 kept and 2 newly logged, the
            // loop starts at 8; with 12 newly logged, min holds the start at 0 instead of letting
            // the unsigned subtraction wrap around.
            for (std::size_t i = recent.size() - std::min(logged, recent.size()); i < recent.size(); ++i) {
                _p.Raw(fmt::format("{}: {}: {}", at, entry.type, recent[i]));
            }
            scene.DestroyImmediate(&go);
        }
        for (const Template& child : t.children()) CheckFields(child, scene);
    }

    /// A type nobody registered is kept as data and does nothing: a typo unless it is one of the
    /// types designers place before the game reads them.
    void CheckUnknownType(const TemplateComponent& entry, const std::string& at) {
        const auto& planned = DataValidator::PlannedComponentTypes();
        if (planned.count(entry.type)) return;
        std::string closest;
        // Starting at 3 with a strict comparison limits suggestions to names at most two edits
        // away. Among equally close names the first one wins.
        std::size_t best = 3;
        std::vector<std::string> known = engine::ComponentRegistry::Instance().Names();
        // Planned names join the candidates, so a misspelt planned type gets a suggestion as well.
        known.insert(known.end(), planned.begin(), planned.end());
        for (const std::string& name : known) {
            if (std::size_t d = EditDistance(entry.type, name); d < best) best = d, closest = name;
        }
        _p.Raw(fmt::format("{}: unknown component type \"{}\"{}", at, entry.type,
                           closest.empty() ? "" : fmt::format(" (did you mean \"{}\"?)", closest)));
    }

    /// Every sprite a component names (an image's sprite, an animation's frames) must be a PNG
    /// inside the assets, resolved as the UI draws it.
    void CheckSprites(const TemplateComponent& entry, const std::string& at) {
        std::vector<std::string> sprites;
        const auto& f = entry.fields;
        // The "sprite" key counts only on an Image, whereas "SpriteFrames" is read on whatever
        // component carries it.
        if (auto it = f.find("sprite"); entry.type == "Image" && it != f.end() && it->is_string()) {
            sprites.push_back(it->get<std::string>());
        }
        if (auto it = f.find("SpriteFrames"); it != f.end() && it->is_array()) {
            for (const auto& frame : *it) {
                if (frame.is_string()) sprites.push_back(frame.get<std::string>());
            }
        }
        for (const std::string& sprite : sprites) {
            if (sprite.empty()) continue;
            std::string error;
            auto file = engine::ui::UiRenderer::SpriteFile(sprite, &error);
            // No result means the name itself could not be resolved, and the error text says why.
            // A result is only a path, so whether the picture exists is tested separately.
            if (!file) {
                _p.Raw(fmt::format("{}: {} sprite: {}", at, entry.type, error));
            } else if (std::error_code ec; !fs::is_regular_file(*file, ec)) {
                _p.Raw(fmt::format("{}: {} sprite \"{}\" has no picture ({} is missing)", at, entry.type,
                                   sprite, fs::relative(*file, _dir, ec).generic_string()));
            }
        }
    }

    /// Whether a template file exists but did not load (its error is reported already).
    bool Broken(const std::string& path) const { return _broken.count(path) > 0; }

    /// Whether a table of the load list failed to load (its error is reported already).
    bool Failed(const std::string& table) const {
        const auto& all = Tables::ModelManager::fileList();
        // A table outside the load list gives false, so Failed means "should have loaded but did
        // not" and not merely "absent".
        return !_tables.IsLoaded(table) && std::find(all.begin(), all.end(), table) != all.end();
    }

    // Returns null when nothing loaded under that path. The pointer borrows from _templates, whose
    // map nodes stay in place when other entries are added.
    const LoadedTemplate* Find(const std::string& path) const {
        auto it = _templates.find(path);
        return it == _templates.end() ? nullptr : &it->second;
    }

    /// Templates directly inside `folder`, keyed by their object name (the first of equal names
    /// wins, in file order, as the object pool keys them).
    std::map<std::string, const LoadedTemplate*> ByName(const std::string& folder) const {
        std::map<std::string, const LoadedTemplate*> out;
        const std::string prefix = folder + "/";
        for (const auto& [path, t] : _templates) {
            // The slash at the end of the prefix keeps a sibling folder with a longer name from
            // matching, and a further slash after it marks a subfolder. "SceneObject/Star/a" is
            // kept, "SceneObject/Star/x/a" is not.
            if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
            out.emplace(t.tree.name(), &t);
        }
        return out;
    }

    // ---- fixed paths -------------------------------------------------------------------------

    void CheckRequired() {
        for (const auto& [path, user] : kRequiredTemplates) {
            if (!Find(path) && !Broken(path))
                _p.Add(path + ".json", 0, fmt::format("no template here ({} loads it)", user));
        }
        for (const auto& path : kMonsterMaterials) {
            if (!fs::exists(_dir / (path + ".json")))
                _p.Add(path + ".json", 0, "no material here (monsters load it)");
        }
    }

    // ---- monsters and stars --------------------------------------------------------------------

    void CheckMonsters() {
        _monsters = ByName(kMonsterFolder);
        if (_monsters.empty()) _p.Add(kMonsterFolder, 0, "no monster templates");
        for (const auto& [name, t] : _monsters) {
            const Template& tree = t->tree;
            if (!tree.FindComponent("Monster"))
                _p.Add(t->file, tree.line(), fmt::format("{} has no Monster", name));
            if (!tree.FindComponent("AwardStar")) {
                _p.Add(t->file, tree.line(), fmt::format("{} has no AwardStar", name));
            }
            const std::string skill = StarSupply::SkillWord(tree);
            const auto& skills = Tables::kMonsterSkills;
            if (std::find(skills.begin(), skills.end(), skill) == skills.end()) {
                _p.Add(t->file, tree.FindComponent("MonsterSkill")->line,
                       fmt::format("skill \"{}\" is not {}", skill, Tables::OrList(skills)));
            }
            if (skill != "split") continue;
            auto parts = SplitName(name);
            if (!parts) {
                _p.Add(t->file, tree.line(),
                       fmt::format("{} splits but its name is not monster_<type>_<size>", name));
                continue;
            }
            if (auto smaller = Tables::SmallerSize(parts->second)) {
                const std::string target = "monster_" + parts->first + "_" + *smaller;
                if (!_monsters.count(target)) {
                    _p.Add(t->file, tree.FindComponent("MonsterSkill")->line,
                           fmt::format("{} splits into {}, which has no template", name, target));
                }
            }
        }
    }

    static std::optional<std::pair<std::string, std::string>> SplitName(const std::string& name) {
        if (name.rfind("monster_", 0) != 0) return std::nullopt;
        // Searching from the end lets the type contain underscores. For "monster_red_big" the last
        // underscore is at 11, giving "red" from position 8 and "big" from 12. In "monster_big" it
        // is at 7, so there is no type and the name is rejected.
        auto last = name.rfind('_');
        if (last <= 8) return std::nullopt;
        return std::make_pair(name.substr(8, last - 8), name.substr(last + 1));
    }

    /// Stars a monster scatters in the end: its own, or for a splitter two of each smaller piece.
    int StarsOf(const std::string& name) const {
        return StarSupply::MonsterStars(
            name, [this](const std::string& n) -> std::shared_ptr<const Template> {
                auto it = _monsters.find(n);
                // Not owned: the checker keeps every loaded template for its whole run.
                return it == _monsters.end() ? nullptr
                                             : std::shared_ptr<const Template>(
                                                   std::shared_ptr<const Template>{}, &it->second->tree);
            });
    }

    void CheckStars() {
        auto stars = ByName(kStarFolder);
        for (const auto& name : kStarNames) {
            if (!stars.count(name)) {
                _p.Add(std::string(kStarFolder) + "/" + name + ".json", 0,
                       fmt::format("no star template named \"{}\" (AwardStar scatters it)", name));
            }
        }
        for (const auto& [name, t] : stars) {
            if (!t->tree.FindComponent("Star"))
                _p.Add(t->file, t->tree.line(), fmt::format("{} has no Star", name));
        }
    }

    // ---- levels --------------------------------------------------------------------------------

    void CollectLevel(const Template& t, const Frame& frame, LevelInfo& info) {
        if (t.tag() == "Fence") {
            if (t.layerName() != "Wall") {
                _p.Add(info.source->file, t.line(),
                       fmt::format("fence \"{}\" is on layer {}, not Wall", t.name(), t.layerName()));
            }
            bool collider = false;
            for (const TemplateComponent& c : t.components()) {
                if (c.type != "BoxCollider") continue;
                collider = true;
                Obstacle o{t.name(), t.line(), frame, FieldVec3(c.fields, "center").value_or(Vector3::zero()),
                           FieldVec3(c.fields, "size").value_or(Vector3::one())};
                info.obstacles.push_back(o);
            }
            if (!collider && !t.FindComponent("SphereCollider") && !t.FindComponent("CapsuleCollider")) {
                _p.Add(info.source->file, t.line(), fmt::format("fence \"{}\" has no collider", t.name()));
            }
        }
        if (t.tag() == "Ground" && t.layerName() == "GroundElement" && t.FindComponent("BoxCollider")) {
            info.hasGround = true;
        }
        if (t.FindComponent("Flower")) info.flowerStars += StarSupply::AwardStarCount(t);
        for (const Template& child : t.children()) CollectLevel(child, frame.Child(child), info);
        if (t.FindComponent("Flower") || t.FindComponent("GroundTile") || t.FindComponent("SnakeBody")) {
            CheckPoint(info, frame.position.x, frame.position.z, t.line(), fmt::format("\"{}\"", t.name()),
                       0.3f);
        }
    }

    /// Reports a ground point outside the arena or inside an obstacle.
    void CheckPoint(const LevelInfo& info, float x, float z, int line, const std::string& what,
                    float margin) {
        // The arena is centred on the origin. With width 26 and margin 1 the limit is 12: x = 12
        // passes and x = 12.1 is reported. The returns here and in the loop keep it to one problem
        // per point.
        if (std::fabs(x) > info.width * 0.5f - margin || std::fabs(z) > info.depth * 0.5f - margin) {
            _p.Add(info.source->file, line,
                   fmt::format("{} at ({}, {}) lies outside the {} x {} arena", what, x, z, info.width,
                               info.depth));
            return;
        }
        for (const Obstacle& o : info.obstacles) {
            if (o.Touches(x, z, margin)) {
                _p.Add(info.source->file, line,
                       fmt::format("{} at ({}, {}) lies in \"{}\" (line {})", what, x, z, o.name, o.line));
                return;
            }
        }
    }

    void CheckLevels() {
        const Tables::ModelContainer* levelRows = _tables.GetContainer("Level");
        if (!levelRows) return;
        // The sizes the spacing of stones depends on; a missing template is reported on its own.
        const LoadedTemplate* stoneTemplate = Find("SceneObject/Stone/normal_stone");
        const LoadedTemplate* head = Find("SceneObject/Snake/head");
        _stoneRadius = stoneTemplate ? SphereRadius(stoneTemplate->tree) : 0.0f;
        _headWidth = head ? 2 * SphereRadius(head->tree) : 0.0f;
        if (levelRows->Count() != static_cast<std::size_t>(Tables::kLevelCount)) {
            _p.Add("DataTables/Level.csv", levelRows->LineCount(),
                   fmt::format("{} levels where the game has {} (Tables::kLevelCount)", levelRows->Count(),
                               Tables::kLevelCount));
        }
        const Tables::ModelContainer* stoneRows = _tables.GetContainer("Stone");
        for (std::int32_t level : levelRows->Keys()) {
            const std::string path = "Levels/" + std::to_string(level);
            const LoadedTemplate* t = Find(path);
            // A level whose template or waves did not load has its error; its counts would be wrong.
            if (Broken(path) || Failed("Level_" + std::to_string(level))) continue;
            if (!t) {
                _p.Add(path + ".json", 0, fmt::format("no template for level {}", level));
                continue;
            }
            LevelInfo info;
            info.source = t;
            info.level = t->tree.FindComponent("LevelNormal");
            if (!info.level) {
                _p.Add(t->file, t->tree.line(), "the root carries no LevelNormal");
                continue;
            }
            const nlohmann::json& f = info.level->fields;
            if (auto size = FieldVec3(f, "levelSize")) info.width = size->x, info.depth = size->y;
            if (info.width < kMinArena || info.depth < kMinArena) {
                _p.Add(t->file, info.level->line,
                       fmt::format("arena {} x {} is smaller than {} x {}", info.width, info.depth, kMinArena,
                                   kMinArena));
            }
            CollectLevel(t->tree, Frame{}, info);
            if (!info.hasGround)
                _p.Add(t->file, t->tree.line(),
                       "no ground: an object tagged Ground on layer GroundElement with a BoxCollider");
            for (const char* key : {"bronPoint", "passPoint"}) {
                Vector3 p = FieldVec3(f, key).value_or(Vector3::zero());
                CheckPoint(info, p.x, p.z, info.level->line, key, kPointMargin);
            }

            int stars = info.flowerStars;
            for (const auto& [index, row] :
                 _tables.getModels<Tables::Level_1Model>("Level_" + std::to_string(level))) {
                if (!row) continue;
                const std::string name = "monster_" + row->enemtType + "_" + row->enemySize;
                if (!_monsters.count(name)) {
                    const auto* waves = _tables.GetContainer("Level_" + std::to_string(level));
                    _p.Add(
                        fmt::format("DataTables/Level_{}.csv", level), waves->GetLine(index),
                        fmt::format("monster {} names template \"{}\", which does not exist", index, name));
                }
                stars += StarsOf(name);
            }
            if (Failed("Stone")) continue;
            if (const auto* stone = _tables.getModel<Tables::StoneModel>("Stone", level)) {
                const int line = stoneRows->GetLine(level);
                if (auto entries = stone->GetEntries()) {
                    for (std::size_t i = 0; i < entries->size(); ++i) {
                        const auto& e = (*entries)[i];
                        const std::string what = fmt::format("level {} stone {}", level, i + 1);
                        CheckStone(info, e.x, e.z, line, what);
                        for (std::size_t j = 0; j < i; ++j) {
                            const auto& o = (*entries)[j];
                            const float gap = std::hypot(e.x - o.x, e.z - o.z) - 2 * _stoneRadius;
                            if (gap < _headWidth - kGapTolerance) {
                                _p.Add("DataTables/Stone.csv", line,
                                       fmt::format(
                                           "{} at ({}, {}) and stone {} at ({}, {}) leave a gap of {:.2f}, "
                                           "narrower than the snake's head ({}): it wedges there",
                                           what, e.x, e.z, j + 1, o.x, o.z, gap, _headWidth));
                            }
                        }
                        if (e.enemtType.empty()) continue;
                        const std::string name = "monster_" + e.enemtType + "_" + e.enemySize;
                        if (!_monsters.count(name)) {
                            _p.Add("DataTables/Stone.csv", line,
                                   fmt::format("{} hides \"{}\", which has no template", what, name));
                        }
                        stars += StarsOf(name);
                    }
                }
            }
            const int pass = FieldInt(f, "PassStartCount", 1);
            if (pass < 1)
                _p.Add(t->file, info.level->line,
                       fmt::format("PassStartCount {} opens the gate at once", pass));
            if (pass > stars) {
                _p.Add(
                    t->file, info.level->line,
                    fmt::format(
                        "PassStartCount {} needs more stars than the level's monsters and flowers give ({})",
                        pass, stars));
            }
        }
    }

    /// A stone is reported in the stone table, pointing at the level template's obstacle. Its
    /// whole collider lies inside the arena and out of every obstacle, and the ground it leaves
    /// to a fence is either none or at least the head's width: the head gets into a narrower
    /// gap and cannot get through.
    void CheckStone(const LevelInfo& info, float x, float z, int line, const std::string& what) {
        const std::string file = "DataTables/Stone.csv";
        if (std::fabs(x) > info.width * 0.5f - _stoneRadius ||
            std::fabs(z) > info.depth * 0.5f - _stoneRadius) {
            _p.Add(file, line,
                   fmt::format("{} at ({}, {}) lies outside the {} x {} arena of {}", what, x, z, info.width,
                               info.depth, info.source->file));
            return;
        }
        for (const Obstacle& o : info.obstacles) {
            const float gap = o.Distance(x, z) - _stoneRadius;
            if (gap <= 0.0f) {
                _p.Add(file, line,
                       fmt::format("{} at ({}, {}) lies in \"{}\" ({})", what, x, z, o.name,
                                   Where(info.source->file, o.line)));
                return;
            }
            if (gap < _headWidth - kGapTolerance) {
                _p.Add(file, line,
                       fmt::format("{} at ({}, {}) leaves a gap of {:.2f} to \"{}\" ({}), narrower than the "
                                   "snake's head ({}): it wedges there",
                                   what, x, z, gap, o.name, Where(info.source->file, o.line), _headWidth));
                return;
            }
        }
    }

    // ---- props and panels ------------------------------------------------------------------------

    void CheckProps() {
        const Tables::ModelContainer* c = _tables.GetContainer("propitem");
        if (!c) return;
        for (const auto& [id, row] : _tables.getModels<Tables::propitemModel>("propitem")) {
            if (!row) continue;
            const int line = c->GetLine(id);
            // The row's path is looked up as it stands, so it has to be relative to the assets
            // folder and without ".json", like the keys of _templates.
            if (!Find(row->path) && !Broken(row->path)) {
                _p.Add("DataTables/propitem.csv", line,
                       fmt::format("prop {} pick-up \"{}\" has no template", id, row->path));
            }
            std::string error;
            auto icon = engine::Resources::Resolve(row->UIItemPath, ".png", &error);
            // Either a PNG file or a template of the same path will do as the icon. A path that
            // cannot be resolved is reported in any case.
            if (!icon || (!fs::exists(*icon) && !Find(row->UIItemPath))) {
                _p.Add("DataTables/propitem.csv", line,
                       fmt::format("prop {} icon \"{}\" has no image", id, row->UIItemPath));
            }
        }
    }

    void CheckPanels() {
        const std::string file = "Config/ui_list_data.json";
        std::string text;
        if (const std::error_code ec = engine::RegularFile::Read(_dir / file, text)) {
            _p.Add(file, 0,
                   ec == std::errc::no_such_file_or_directory ? std::string("missing (the UI list)")
                                                              : engine::RegularFile::Describe(ec));
            return;
        }
        auto json = nlohmann::json::parse(text, nullptr, false);
        // Text that does not parse is the startup check's problem, named with its line there.
        if (json.is_discarded()) return;
        auto list = json.is_object() ? json.find("UiResourceItemDatas") : json.end();
        if (!json.is_object() || list == json.end() || !list->is_array()) {
            _p.Add(file, 0, "not a JSON object with a \"UiResourceItemDatas\" list");
            return;
        }
        // Entry i's line: where its i-th "Id" key stands.
        std::vector<int> idLines;
        int line = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') ++line;
            if (text.compare(i, 4, "\"Id\"") == 0) idLines.push_back(line);
        }
        std::map<long long, int> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            const int at = i < idLines.size() ? idLines[i] : 0;
            auto id = entry.is_object() ? entry.find("Id") : entry.end();
            if (!entry.is_object() || id == entry.end() || !id->is_number_integer()) {
                _p.Add(file, at, fmt::format("panel entry {} has no whole-number \"Id\"", i + 1));
                continue;
            }
            auto [it, fresh] = seen.emplace(id->get<long long>(), at);
            if (!fresh)
                _p.Add(file, at,
                       fmt::format("panel id {} repeats the entry on line {}", it->first, it->second));
        }
    }

    fs::path _dir;
    DataValidator::Report& _report;
    Problems _p;
    Tables::ModelManager _tables;
    std::map<std::string, LoadedTemplate> _templates;
    std::set<std::string> _broken;
    std::map<std::string, const LoadedTemplate*> _monsters;
    float _stoneRadius = 0.0f;
    float _headWidth = 0.0f;
};

}  // namespace

// CheckUnknownType accepts these names without a report although nothing is registered for them.
// Once a type is registered, CheckFields reads its fields and no longer gets as far as this list.
const std::set<std::string, std::less<>>& DataValidator::PlannedComponentTypes() {
    static const std::set<std::string, std::less<>> types = {"StarFallComponent", "LevelPassGoLogic",
                                                             "SpriteFrameAnimation"};
    return types;
}

DataValidator::Report DataValidator::Check() const {
    Report report;
    // The caller's setting is remembered so that it can be put back after the run instead of
    // always switching the log on.
    const bool logWasOn = engine::Log::IsEnabled();
    {
        // A private context: its root, tables and cache go with it, the caller's stay as they were.
        engine::Context context;
        context.SetHeadless(true);
        engine::Resources::SetRoot(_assetsDir);
        // Problems are reported as lines of their own; the log would only repeat them.
        engine::Log::SetEnabled(false);
        // Registration must come before the Checker, because CheckFields treats every type missing
        // from the registry as unknown.
        RegisterGameComponents();
        // A path that is not a folder gives a single problem and leaves both counters untouched,
        // since no Checker runs.
        if (!fs::is_directory(_assetsDir)) {
            report.problems.push_back(fmt::format("{}: not an assets folder", _assetsDir.string()));
        } else {
            Checker(_assetsDir, report).Run();
        }
        engine::Log::SetEnabled(logWasOn);
    }
    return report;
}

// Prints the problems in the order they were found, followed by a line of totals even when there
// are none. The result is 0 without problems and 1 otherwise, whatever their number.
int DataValidator::Run(const fs::path& assetsDir, std::ostream& out) {
    Report report = DataValidator(assetsDir).Check();
    for (const auto& line : report.problems) out << line << '\n';
    out << report.tablesLoaded << " tables loaded, " << report.templatesChecked << " templates checked, "
        << report.problems.size() << " problems\n";
    return report.problems.empty() ? 0 : 1;
}
