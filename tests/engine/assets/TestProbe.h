#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace assets_test {

/// A registered component that records its callbacks (with its template label) in a journal,
/// and in Awake whether the whole template tree already existed.
class TestProbe : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static void Register() {
        engine::ComponentRegistry::Instance().Register<TestProbe>(
            "TestProbe", [](TestProbe& p, const engine::FieldReader& f) {
                p.label = f.String("label", "?");
                p.power = f.Int("power", 1);
            });
    }

    std::string_view TypeName() const override { return "TestProbe"; }

    void Awake() override {
        const engine::Transform* root = transform().root();
        treeComplete = root->Find("Body/Tip") != nullptr && root->Find("Hidden") != nullptr;
        Journal().push_back("Awake " + label);
    }
    void OnEnable() override { Journal().push_back("OnEnable " + label); }
    void Start() override { Journal().push_back("Start " + label); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + label); }

    std::string label;
    int power = 0;
    bool treeComplete = false;
};

}  // namespace assets_test
