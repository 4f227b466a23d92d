/*
 * Fills one recycled entry of the level strip from an ItemData, with Awake finding the children
 * that SetItemData then writes to. Any child may be missing: Awake logs it and the setters skip
 * it.
 */
#include "screens/levels/LevelLoopListItem.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

void LevelLoopListItem::Awake() {
    if (engine::Transform* t = transform().Find("Content")) mContentRootObj = &t->gameObject();
    if (engine::Transform* t = transform().Find("Content/Text"))
        levelText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find("Content/Boss")) bossImg = &t->gameObject();
    if (!mContentRootObj || !levelText || !bossImg)
        engine::Log::Warning("LevelLoopListItem: needs \"Content\", \"Content/Text\" and \"Content/Boss\"");
}

int LevelLoopListItem::FontSizeFor(std::size_t characters, int current) {
    if (characters <= 2) return 120;
    if (characters == 3) return 90;
    if (characters == 4) return 65;
    return current;
}

void LevelLoopListItem::SetItemData(const ItemData& entry, int index) {
    itemData = entry;
    mItemDataIndex = index;
    levelStr = std::to_string(entry.level);
    if (auto* t = levelText.Get()) {
        // "57" gets size 120 and "100" gets 90, while five digits keep the size the label already
        // has.
        t->SetFontSize(FontSizeFor(levelStr.size(), t->fontSize()));
        t->SetText(levelStr);
    }
    if (auto* c = mContentRootObj.Get()) c->SetActive(entry.isShow);
    // Every fifth level is marked. The placeholder for 0 passes the test too, but its marker sits
    // under the hidden "Content".
    if (auto* b = bossImg.Get()) b->SetActive(entry.level % 5 == 0);
}

bool LevelLoopListItem::BossShown() const {
    const auto* b = bossImg.Get();
    return b && b->activeSelf();
}
