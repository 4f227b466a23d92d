#include "elements/stars/Flower.h"

#include "elements/stars/AwardStar.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Flower::BeCircled(float) {
    Appear();
    InitSpawn();
}

bool Flower::CanCheckCircle() {
    return !gameObject().activeSelf();
}

void Flower::Appear() {
    gameObject().SetActive(true);
}

void Flower::Disappear() {
    gameObject().SetActive(false);
}

void Flower::InitSpawn() {
    if (!InitSpawnStars) InitSpawnStars = GetComponent<AwardStar>();
    if (_isInitSpawn) return;
    _isInitSpawn = true;
    if (AwardStar* stars = InitSpawnStars.Get())
        stars->ShowStar(transform().position() + engine::Vector3{0, 1, 0});
}

int Flower::StarsToCome() {
    if (_isInitSpawn) return 0;
    if (!InitSpawnStars) InitSpawnStars = GetComponent<AwardStar>();
    const AwardStar* stars = InitSpawnStars.Get();
    return stars ? stars->TotalCount() : 0;
}
