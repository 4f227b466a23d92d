/*
 * Runs the gate that ends a level. Show activates and places it and starts the doors, Update turns
 * the arrow to the camera, and a touch by the object tagged "Head" calls PlayManager::LevelPass.
 * The gate subscribes to LeaveGameEvent in Awake and goes back to the object pool when that fires;
 * OnDestroy removes the subscription.
 */
#include "core/play/LevelPassGoLogic.h"

#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "engine/events/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

void LevelPassGoLogic::Awake() {
    // The flag pairs one Add with one Remove, so a repeated Awake does not make the leave handler
    // run twice.
    if (!_subscribed) {
        PlayManager::GetInstance().LeaveGameEvent.Add(
            engine::Delegate<void()>(this, &LevelPassGoLogic::OnLeavaGame));
        _subscribed = true;
    }
    arrow = transform().Find("arrow");
    if (engine::Camera* cam = engine::Camera::main()) camera = &cam->transform();
}

void LevelPassGoLogic::OnDestroy() {
    if (_subscribed) {
        PlayManager::GetInstance().LeaveGameEvent.Remove(
            engine::Delegate<void()>(this, &LevelPassGoLogic::OnLeavaGame));
        _subscribed = false;
    }
}

void LevelPassGoLogic::Update() {
    if (!camera) {
        // The camera may come up after the gate was made.
        if (engine::Camera* cam = engine::Camera::main()) camera = &cam->transform();
    }
    // Either may be absent, if the template has no "arrow" child or no main camera exists yet; the
    // arrow then keeps its rotation.
    engine::Transform* a = arrow.Get();
    engine::Transform* c = camera.Get();
    if (a && c) a->LookAt(*c);
}

void LevelPassGoLogic::Touched(const engine::GameObject& other) {
    // Repeated touches need no guard here, because LevelPass ignores a level that is already
    // passed.
    if (other.CompareTag("Head")) PlayManager::GetInstance().LevelPass();
}

void LevelPassGoLogic::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Touched(*collision.gameObject);
}

void LevelPassGoLogic::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}

void LevelPassGoLogic::Show(engine::Vector3 position) {
    // A call while the gate is up neither moves it nor replays the doors.
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    Open();
}

void LevelPassGoLogic::Open() {
    // The doors start shut and swing outwards on their hinges.
    const std::pair<const char*, float> doors[] = {{"door_left", -kOpenAngle}, {"door_right", kOpenAngle}};
    for (auto [name, angle] : doors) {
        engine::Transform* door = transform().Find(name);
        if (!door) continue;
        // A swing left over from an earlier showing would keep turning the door after the reset
        // below, so it is stopped first.
        engine::DOKill(*door);
        door->SetLocalRotation(engine::Quaternion::identity());
        // The left door waits 0.2 s at 0 degrees, then turns to -110 over 0.8 s, so it stands open
        // 1 s after the call; the right door mirrors it.
        engine::DOLocalRotate(*door, {0, angle, 0}, kOpenTime)
            ->SetEase(engine::Ease::OutQuad)
            ->SetDelay(kOpenDelay);
    }
}

void LevelPassGoLogic::OnLeavaGame() {
    ObjectPool::Instance().DestoryLevelPass(&gameObject());
}
