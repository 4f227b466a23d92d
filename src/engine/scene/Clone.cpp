#include "engine/scene/Clone.h"

#include <typeinfo>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// One object of the original tree with the copies of its components, in depth-first order.
struct Node {
    const GameObject* from;
    std::size_t parent;  // index of the parent node; the root's is its own
    std::vector<std::unique_ptr<Component>> components;
};

// Copies every component first, so a refused one leaves nothing made.
bool Collect(const GameObject& go, std::size_t parent, std::vector<Node>& nodes,
             const ComponentCopier& copy) {
    const Transform& transform = go.transform();
    if (typeid(transform) != typeid(Transform)) return false;
    const std::size_t self = nodes.size();
    nodes.push_back({&go, parent == self ? self : parent, {}});
    std::vector<std::unique_ptr<Component>> components;
    for (const auto& c : go.components()) {
        if (c.get() == &go.transform() || c->IsDestroyQueued()) continue;
        std::unique_ptr<Component> made = copy(*c);
        if (!made) return false;
        components.push_back(std::move(made));
    }
    nodes[self].components = std::move(components);
    for (Transform* child : go.transform().children()) {
        if (child->gameObject().IsDestroyQueued()) continue;
        if (!Collect(child->gameObject(), self, nodes, copy)) return false;
    }
    return true;
}

}  // namespace

GameObject* Clone(const GameObject& original, Transform* parent, const ComponentCopier& copy) {
    std::vector<Node> nodes;
    if (!Collect(original, 0, nodes, copy)) return nullptr;
    Scene& scene = original.scene();
    std::vector<GameObject*> made;
    made.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& n = nodes[i];
        Transform* under = i == 0 ? parent : &made[n.parent]->transform();
        GameObject& go = scene.CreateGameObject(n.from->name(), std::make_unique<Transform>(), under, false);
        go.SetTag(n.from->tag());
        go.SetLayer(n.from->layer());
        const Transform& from = n.from->transform();
        go.transform().SetLocalPosition(from.localPosition());
        go.transform().SetLocalRotation(from.localRotation());
        go.transform().SetLocalScale(from.localScale());
        // The object is still inactive, so attaching wakes nothing.
        for (auto& c : n.components) go.AddComponent(std::move(c));
        made.push_back(&go);
    }
    for (std::size_t i = made.size(); i-- > 1;) made[i]->SetActive(nodes[i].from->activeSelf());
    Ref<GameObject> keep(made.front());
    made.front()->SetActive(original.activeSelf());
    return keep.Get();
}

}  // namespace engine
