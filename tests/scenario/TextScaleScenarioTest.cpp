// The largest text size in both languages, booted as the program boots: every label of both
// skill shops and of the settings panel is drawn larger where its rect leaves room, and none
// is drawn outside its panel's face.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

using engine::ui::Rect;

/// Where the lines are drawn in screen pixels: the drawn block placed in the text's rect by
/// its alignment.
Rect DrawnBlock(const engine::ui::Text& text) {
    const Rect r = engine::ui::AsRect(text.transform())->ScreenRect();
    const float unitsToPixels = r.width / engine::ui::AsRect(text.transform())->rect().width;
    const engine::Vector2 size = text.DrawnSize() * unitsToPixels;
    const int anchor = static_cast<int>(text.alignment());
    const float ax = static_cast<float>(anchor % 3) * 0.5f, ay = 1.0f - static_cast<float>(anchor / 3) * 0.5f;
    return {r.x + (r.width - size.x) * ax, r.y + (r.height - size.y) * ay, size.x, size.y};
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kPixel = 0.5f;
    return inner.x >= outer.x - kPixel && inner.y >= outer.y - kPixel &&
           inner.xMax() <= outer.xMax() + kPixel && inner.yMax() <= outer.yMax() + kPixel;
}

}  // namespace

TEST(TextScaleScenario, ShopAndSettingsTextsGrowAndStayInsideTheirPanels) {
    const char* languages[] = {"Chinese", "English"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        testsupport::TempDir dir;
        auto options = testsupport::SessionOptions(
            dir, std::string(R"({"isNewPlay": false, "Coin": 500, "language": ")") + language + "\"}");
        dir.File("settings.json", R"({"textScale": 150})");
        TestContext t;
        options.seed = 1;
        ASSERT_EQ(testsupport::BootSession(t, options), "");
        t.Simulate(0.5);
        const struct {
            const char* open;
            const char* panel;  // the panel's face, which every text must stay on
            const char* close;
        } panels[] = {
            {"SkillUpGroup/BottomBtnGroup/Upgrade", "SkillUpGroup/UISkillUp/Bg",
             "SkillUpGroup/UISkillUp/CloseBtn"},
            {"SkillUpGroup/BottomBtnGroup/Shopping", "SkillUpGroup/UICoinsUP/Bg",
             "SkillUpGroup/UICoinsUP/CloseBtn"},
            {"StartGame/Setting", "SettingPanel/Bg", "SettingPanel/CloseHotArea"},
        };
        for (const auto& p : panels) {
            SCOPED_TRACE(p.panel);
            ASSERT_EQ(testsupport::ScriptClick(p.open), "");
            t.Simulate(0.8);
            const std::string path(p.panel);
            engine::Transform* face = nullptr;
            for (engine::GameObject* root : t.context().scene().Roots()) {
                if (!face) face = root->transform().Find("LayerWindow/" + path);
                if (!face) face = root->transform().Find("LayerAlert/" + path);
            }
            ASSERT_NE(face, nullptr);
            const Rect faceRect = engine::ui::AsRect(*face)->ScreenRect();
            int grown = 0, texts = 0;
            // The texts on the face and its siblings (title, close button), all of which sit on it.
            for (engine::ui::Text* text :
                 face->parent()->gameObject().GetComponentsInChildren<engine::ui::Text>()) {
                if (text->text().empty()) continue;
                ++texts;
                grown += text->DrawnFontSize() > static_cast<float>(text->fontSize()) * 1.2f ? 1 : 0;
                const Rect block = DrawnBlock(*text);
                EXPECT_TRUE(Inside(block, faceRect))
                    << text->gameObject().name() << " \"" << text->text() << "\" leaves the panel";
                // Grown only into its own rect: neighbouring labels in a row never run together.
                EXPECT_TRUE(text->DrawnFontSize() == static_cast<float>(text->fontSize()) ||
                            Inside(block, engine::ui::AsRect(text->transform())->ScreenRect()))
                    << text->gameObject().name() << " \"" << text->text() << "\" outgrows its rect";
            }
            EXPECT_GT(texts, 5);
            EXPECT_GT(grown * 2, texts) << "most labels have room to grow";
            ASSERT_EQ(testsupport::ScriptClick(p.close), "");
            t.Simulate(0.8);
        }
    }
}
