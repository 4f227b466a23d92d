#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "screens/levels/ItemData.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

/// One entry on screen in the level strip: the level number ("Content/Text"), the visible
/// content "Content" (hidden for the end placeholders) and the boss marker "Content/Boss".
class LevelLoopListItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "LevelLoopListItem"; }

    /// Font size of a level number: 120 up to two digits, 90 for three, 65 for four; none for longer.
    static int FontSizeFor(std::size_t characters, int current);

    void SetItemData(const ItemData& entry, int index);
    void Init() {}

    int mItemDataIndex = -1;
    ItemData itemData;
    std::string levelStr;
    engine::GameObject* contentRoot() const { return mContentRootObj.Get(); }
    engine::ui::Text* text() const { return levelText.Get(); }
    bool BossShown() const;

    void Awake() override;

private:
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> mContentRootObj;
    engine::Ref<engine::GameObject> bossImg;
};
