#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject;

/// Component types by name, each with a factory and a reader for its designer-set fields; the
/// template loader builds components through it (and the unit system uses it as its type-name
/// factory). Subsystems register their types from one registration function each (for example
/// `RegisterPhysicsComponents`), called at startup and by tests: static registrars would be
/// dropped by the linker from static libraries.
class ComponentRegistry {
public:
    using Reader = std::function<void(Component&, const FieldReader&)>;

    static ComponentRegistry& Instance();

    /// Registers T under `name`; `read` fills a new instance from its template fields.
    template <typename T>
    void Register(std::string name, std::function<void(T&, const FieldReader&)> read = {}) {
        Entry e;
        e.make = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        e.isTransform = std::is_base_of_v<Transform, T>;
        if (read) e.read = [read](Component& c, const FieldReader& f) { read(static_cast<T&>(c), f); };
        _types[std::move(name)] = std::move(e);
    }
    /// Lets `Instantiate` make a template's further copies of T by copying the first one it read
    /// instead of reading the fields again. Only for types whose state before `Awake` is what
    /// their reader set; `fix` gives the copy its own share of anything a member-wise copy would
    /// share with the original (an owned material, say).
    template <typename T>
    void AllowCopy(std::string_view name, std::function<void(T&)> fix = {}) {
        auto it = _types.find(name);
        if (it == _types.end()) return;
        it->second.copy = [fix](const Component& original) -> std::unique_ptr<Component> {
            // A type registered under its base's name would be sliced.
            if (typeid(original) != typeid(T)) return nullptr;
            auto made = MakeComponent<T>(static_cast<const T&>(original));
            if (fix) fix(*made);
            return std::unique_ptr<Component>(std::move(made));
        };
    }
    /// As `AllowCopy`, for a type that cannot be copied whole (it holds what it makes when woken:
    /// bodies, subscriptions): a copy is made new, takes the original's enabled flag, and
    /// `copyRead` gives it everything the type's reader sets.
    template <typename T>
    void AllowCopyOfRead(std::string_view name, std::function<void(T& copy, const T& original)> copyRead) {
        auto it = _types.find(name);
        if (it == _types.end()) return;
        it->second.copy = [copyRead](const Component& original) -> std::unique_ptr<Component> {
            if (typeid(original) != typeid(T)) return nullptr;
            auto made = MakeComponent<T>();
            made->SetEnabled(original.enabled());
            copyRead(*made, static_cast<const T&>(original));
            return std::unique_ptr<Component>(std::move(made));
        };
    }
    /// Whether components of type `name` may be copied (`AllowCopy`).
    bool CanCopy(std::string_view name) const {
        auto it = _types.find(name);
        return it != _types.end() && it->second.copy;
    }
    /// A new, unattached copy of `original`, a component of type `name`; null when that type
    /// does not allow copies.
    std::unique_ptr<Component> Copy(std::string_view name, const Component& original) const;
    bool Has(std::string_view name) const { return _types.find(name) != _types.end(); }
    /// Whether the type is a transform (a rect transform, say): templates name it among their
    /// components, and the object is then made with it as its transform.
    bool IsTransform(std::string_view name) const {
        auto it = _types.find(name);
        return it != _types.end() && it->second.isTransform;
    }
    /// Every registered type name, sorted (data validation lists what is known).
    std::vector<std::string> Names() const;
    /// A new, unattached component of that type, or null when the name is not registered.
    std::unique_ptr<Component> Make(std::string_view name) const;
    /// Fills a component made by `Make` from its fields (throws TemplateError on bad fields).
    void Read(std::string_view name, Component& component, const FieldReader& fields) const;
    /// Declares that field `key` of type `name` names a template to instantiate (read it with
    /// `TemplateReferences::Load`), so that a chain of such names coming back on itself is seen.
    void AddTemplateField(std::string_view name, std::string key);
    /// The fields of type `name` declared to name templates.
    const std::vector<std::string>& TemplateFields(std::string_view name) const;

private:
    struct Entry {
        std::function<std::unique_ptr<Component>()> make;
        Reader read;
        std::function<std::unique_ptr<Component>(const Component&)> copy;
        bool isTransform = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Hashed: instantiating looks a type up by name for every component it makes.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _types;
    std::map<std::string, std::vector<std::string>, std::less<>> _templateFields;
};

}  // namespace engine
