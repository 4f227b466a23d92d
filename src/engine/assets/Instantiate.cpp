#include "engine/assets/Instantiate.h"

#include <fmt/format.h>

#include <exception>
#include <set>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataLimits.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/UnknownComponent.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Clone.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Component type names already warned about in this context.
struct UnknownTypeWarnings {
    std::set<std::string, std::less<>> seen;
};

// Per loaded template, the first copy read from each of its component entries, for types that
// allow copies: the pool's pre-warm makes hundreds of copies of the same few templates. The
// template is kept as a weak handle; the prototypes of one that is gone are dropped when the next
// template is first built, so a run that loads a new level template per level (and the same
// files again after each `Resources::ClearCache`) keeps only those of the templates still alive.
struct TemplatePrototypes {
    struct Kept {
        std::weak_ptr<const Template> owner;
        std::unordered_map<const TemplateComponent*, std::unique_ptr<Component>> components;

        const Component* Find(const TemplateComponent& entry) const {
            auto it = components.find(&entry);
            return it == components.end() ? nullptr : it->second.get();
        }
    };
    std::unordered_map<const Template*, Kept> byTemplate;

    /// The prototypes of `owner`; a template first built here (or a new one at the address of
    /// one that is gone) starts with none.
    Kept& For(const std::shared_ptr<const Template>& owner) {
        auto it = byTemplate.find(owner.get());
        if (it != byTemplate.end() && it->second.owner.lock() == owner) return it->second;
        std::erase_if(byTemplate, [](const auto& e) { return e.second.owner.expired(); });
        Kept& kept = byTemplate[owner.get()];
        kept.owner = owner;
        kept.components.clear();
        return kept;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& [t, kept] : byTemplate) n += kept.components.size();
        return n;
    }
};

std::string At(const Template& t, int line) {
    return line > 0 ? fmt::format("{}:{}", t.source(), line) : t.source();
}

struct Built {
    GameObject* object;
    const Template* from;
};

GameObject& BuildTree(Scene& scene, const Template& t, Transform* parent, std::vector<Built>& built,
                      TemplatePrototypes::Kept* prototypes) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // A component entry of a transform type (a rect transform) becomes the object's transform.
    const TemplateComponent* transformEntry = nullptr;
    std::unique_ptr<Transform> transform;
    for (const TemplateComponent& entry : t.components()) {
        if (!registry.IsTransform(entry.type)) continue;
        transformEntry = &entry;
        transform.reset(static_cast<Transform*>(registry.Make(entry.type).release()));
        break;
    }
    if (!transform) transform = std::make_unique<Transform>();
    const std::size_t most = DataLimits::Current().maxInstantiateObjects;
    if (built.size() >= most) {
        throw TemplateError(
            fmt::format("{}: \"{}\" holds more than {} objects", At(t, t.line()), t.name(), most));
    }
    GameObject& go = scene.CreateGameObject(t.name(), std::move(transform), parent, false);
    built.push_back({&go, &t});
    go.SetTag(t.tag());
    go.SetLayer(t.layer());
    Transform& tr = go.transform();
    tr.SetLocalPosition(t.position());
    tr.SetLocalRotation(t.rotation());
    tr.SetLocalScale(t.scale());
    if (transformEntry) {
        const FieldReader::Origin origin{t.source(), transformEntry->line, t.name(), transformEntry->type};
        registry.Read(transformEntry->type, tr, FieldReader(transformEntry->fields, origin));
    }

    for (const TemplateComponent& entry : t.components()) {
        if (&entry == transformEntry) continue;
        if (prototypes) {
            if (const Component* prototype = prototypes->Find(entry)) {
                go.AddComponent(registry.Copy(entry.type, *prototype));
                continue;
            }
        }
        std::unique_ptr<Component> made = registry.Make(entry.type);
        if (!made) {
            auto& warned = Context::Current().Service<UnknownTypeWarnings>().seen;
            if (warned.insert(entry.type).second) {
                Log::Warning("{}: component type \"{}\" is not known yet; kept as data", At(t, entry.line),
                             entry.type);
            }
            go.AddComponent(std::make_unique<UnknownComponent>(entry.type, entry.fields));
            continue;
        }
        // The object is still inactive, so attaching does not wake the component before it is read.
        Component& c = go.AddComponent(std::move(made));
        const FieldReader::Origin origin{t.source(), entry.line, t.name(), entry.type};
        const std::size_t errors = Log::ErrorCount(), warnings = Log::WarningCount();
        registry.Read(entry.type, c, FieldReader(entry.fields, origin));
        // A read that logged something is read again next time, so every copy logs it.
        if (prototypes && registry.CanCopy(entry.type) && errors == Log::ErrorCount() &&
            warnings == Log::WarningCount()) {
            prototypes->components[&entry] = registry.Copy(entry.type, c);
        }
    }
    for (const Template& child : t.children()) BuildTree(scene, child, &tr, built, prototypes);
    return go;
}

GameObject* Build(const Template& original, const std::shared_ptr<const Template>* owner, Transform* parent,
                  const std::function<void(Transform&)>& place, bool activateRoot = true) {
    Scene& scene = Context::Current().scene();
    std::vector<Built> built;
    // Only a whole loaded template keeps prototypes: `owner` is the template `original` is.
    TemplatePrototypes::Kept* prototypes =
        owner ? &Context::Current().Service<TemplatePrototypes>().For(*owner) : nullptr;
    GameObject* root = nullptr;
    try {
        root = &BuildTree(scene, original, parent, built, prototypes);
        place(root->transform());
    } catch (const std::exception& e) {
        const std::string what = e.what();
        if (!built.empty()) scene.DestroyImmediate(built.front().object);
        // Field errors already name the file and line; anything else gets the file added.
        if (dynamic_cast<const TemplateError*>(&e) && what.find(original.source()) != std::string::npos) {
            Log::Error("{} (instantiating \"{}\" aborted)", what, original.name());
        } else {
            Log::Error("{}: cannot instantiate \"{}\": {}", original.source(), original.name(), what);
        }
        return nullptr;
    }
    // Children first while the root is still inactive: their flags change nothing yet. The root
    // last, so the whole tree wakes in one pass.
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
        if (it->object != root) it->object->SetActive(it->from->active());
    }
    Ref<GameObject> keep(root);
    if (activateRoot) root->SetActive(original.active());
    return keep.Get();
}

Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float x, float y) { return y == 0.0f ? x : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

GameObject* BuildPlaced(const Template& original, const std::shared_ptr<const Template>* owner,
                        Transform* parent, bool worldPositionStays) {
    return Build(original, owner, parent, [&](Transform& t) {
        if (!worldPositionStays || !parent) return;
        t.SetPositionAndRotation(original.position(), original.rotation());
        t.SetLocalScale(Divide(original.scale(), parent->lossyScale()));
    });
}

GameObject* BuildAt(const Template& original, const std::shared_ptr<const Template>* owner, Vector3 position,
                    Quaternion rotation, Transform* parent) {
    return Build(original, owner, parent,
                 [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    return BuildPlaced(original, nullptr, parent, worldPositionStays);
}

GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return BuildAt(original, nullptr, position, rotation, parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent,
                        bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the template is null (its load failed)");
        return nullptr;
    }
    return BuildPlaced(*original, &original, parent, worldPositionStays);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, Vector3 position,
                        Quaternion rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is null (its load failed)");
        return nullptr;
    }
    return BuildAt(*original, &original, position, rotation, parent);
}

GameObject* InstantiateInactive(const std::shared_ptr<const Template>& original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is null (its load failed)");
        return nullptr;
    }
    return Build(
        *original, &original, parent, [](Transform&) {}, false);
}

GameObject* CloneBuilt(const GameObject& original, Transform* parent) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    return Clone(original, parent, [&registry](const Component& c) -> std::unique_ptr<Component> {
        const std::string_view type = c.TypeName();
        if (type.empty()) return nullptr;
        return registry.Copy(type, c);
    });
}

std::size_t KeptPrototypeCount() {
    return Context::Current().Service<TemplatePrototypes>().Count();
}

}  // namespace engine
