#include <gtest/gtest.h>

#include "core/startup/GameWiring.h"
#include "elements/ground/PlantContainer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

namespace {

std::string Container(const std::string& name, const std::string& grass, int rows, int columns) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "PlantContainer", "Grass": ")" + grass +
           R"(", "Row": )" + std::to_string(rows) + R"(, "Column": )" + std::to_string(columns) + "}]}";
}

}  // namespace

// A grass template holding the container that names it would build copies of itself without
// end, and a grid of 100000 rows would exhaust memory: both are refused when the template's
// fields are read, naming the chain or the limit, and nothing is built.
TEST(PlantContainer, SelfNamingTemplatesAndOversizedGridsAreRefused) {
    TestContext ctx;
    TempAssets assets;
    WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
    assets.Write("Ground/grass.json", Container("grass", "Ground/grass", 2, 2));
    assets.Write("Ground/a.json", Container("a", "Ground/b", 2, 2));
    assets.Write("Ground/b.json", Container("b", "Ground/a", 2, 2));
    assets.Write("Ground/rows.json", Container("rows", "Ground/leaf", 100000, 1));
    assets.Write("Ground/cells.json", Container("cells", "Ground/leaf", 200, 200));
    assets.Write("Ground/leaf.json", R"({"name": "leaf"})");
    assets.Write("Ground/field.json", Container("field", "Ground/leaf", 3, 4));
    const std::pair<const char*, const char*> refused[] = {
        {"Ground/grass", "instantiates itself: Ground/grass -> Ground/grass"},
        {"Ground/a", "instantiates itself: Ground/b -> Ground/a -> Ground/b"},
        {"Ground/rows", "Row 100000 is more than the limit of 1000"},
        {"Ground/cells", "Row x Column 40000 is more than the limit of 10000"},
    };
    for (const auto& [path, says] : refused) {
        EXPECT_EQ(engine::Instantiate(engine::Resources::Load(path)), nullptr) << path;
        ASSERT_FALSE(engine::Log::RecentErrors().empty());
        const std::string& error = engine::Log::RecentErrors().back();
        EXPECT_NE(error.find(says), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(path) + ".json"), std::string::npos) << error;
    }
    // A sound grid builds its cells once the container starts.
    engine::GameObject* field = engine::Instantiate(engine::Resources::Load("Ground/field"));
    ASSERT_NE(field, nullptr);
    ctx.Frames(2);
    EXPECT_EQ(field->GetComponent<PlantContainer>()->grassList.size(), 12u);
}
