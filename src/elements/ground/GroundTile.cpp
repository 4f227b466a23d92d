/*
 * Keeps three child looks and shows the one that matches _state. Awake finds the children by name
 * and starts on Empty; BeCircled and BeThunderStruck go through SetState, which hides the old look
 * before it shows the new one. A look that was not found stays null and is skipped, while the
 * state still changes.
 */
#include "elements/ground/GroundTile.h"

#include "elements/ground/GroundTileCommon.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
GroundTileCommon* FindPart(engine::Transform& root, const std::string& name) {
    engine::Transform* t = root.Find(name);
    return t ? t->gameObject().GetComponent<GroundTileCommon>() : nullptr;
}
}  // namespace

void GroundTile::Awake() {
    Burn = FindPart(transform(), BurnName);
    Grass = FindPart(transform(), GrassName);
    Empty = FindPart(transform(), EmptyName);
    Clear();
}

GroundTileCommon* GroundTile::Part(GroundTileState state) const {
    switch (state) {
        case GroundTileState::Empty:
            return Empty.Get();
        case GroundTileState::Grass:
            return Grass.Get();
        case GroundTileState::Burn:
            return Burn.Get();
        case GroundTileState::None:
            break;
    }
    return nullptr;
}

void GroundTile::HideAll() {
    for (auto s : {GroundTileState::Empty, GroundTileState::Grass, GroundTileState::Burn}) {
        if (GroundTileCommon* p = Part(s)) p->Disappear();
    }
}

void GroundTile::SetState(GroundTileState state) {
    // Without this return a repeated state would hide and show the same look again, and a
    // GroundTileGrass would pick a new variant.
    if (state == _state) return;
    if (GroundTileCommon* current = Part(_state)) current->Disappear();
    if (GroundTileCommon* next = Part(state)) next->Appear();
    _state = state;
}

void GroundTile::Clear() {
    // Hides all three, not just the current one: when Awake gets here _state is still None, which
    // has no look, and the template may have left several children active.
    HideAll();
    if (GroundTileCommon* e = Part(GroundTileState::Empty)) e->Appear();
    _state = GroundTileState::Empty;
}

bool GroundTile::CanCheckCircle() {
    return _state == GroundTileState::Empty || _state == GroundTileState::Burn;
}

void GroundTile::BeCircled(float) {
    gameObject().SetActive(true);
    SetState(GroundTileState::Grass);
}

void GroundTile::BeThunderStruck() {
    SetState(GroundTileState::Burn);
}
