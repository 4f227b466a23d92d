/*
 * Runs a body segment as a state machine, with each fixed step handed to the one state object that
 * is current. All the state objects are built with the segment and bound to it in Awake, so a
 * switch only leaves one and enters another. A new track target goes to every state as well as to
 * the base segment, which lets a state that is entered later already know the point. The Normal
 * state calls back after each step to move the target along the track, and the Fold state's
 * completion is passed on through the body's own event.
 */
#include "snake/SnakeBody.h"

#include "core/config/SnakeConfig.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/audio/SoundHelp.h"
#include "snake/SnakeBodyStateCreateBorn.h"
#include "snake/SnakeBodyStateFold.h"
#include "snake/SnakeBodyStateHit.h"
#include "snake/SnakeBodyStateInit.h"
#include "snake/SnakeBodyStateNormal.h"

// Each object goes into the slot of its enum value, which is how GetStateObject finds it. A new
// enumerator needs both a larger array and an entry here, since Awake dereferences every slot.
SnakeBody::SnakeBody() {
    _states[static_cast<std::size_t>(SnakeBodyState::CreateBorn)] =
        std::make_unique<SnakeBodyStateCreateBorn>();
    _states[static_cast<std::size_t>(SnakeBodyState::Init)] = std::make_unique<SnakeBodyStateInit>();
    _states[static_cast<std::size_t>(SnakeBodyState::Normal)] = std::make_unique<SnakeBodyStateNormal>();
    _states[static_cast<std::size_t>(SnakeBodyState::Hit)] = std::make_unique<SnakeBodyStateHit>();
    _states[static_cast<std::size_t>(SnakeBodyState::Fold)] = std::make_unique<SnakeBodyStateFold>();
}

SnakeBody::~SnakeBody() = default;

void SnakeBody::Awake() {
    SnakeSegment::Awake();
    _collider = GetComponent<engine::Collider>();
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    // All states are bound before the first EnterState, because a state reaches its body and
    // transform only through what Init stored.
    for (auto& s : _states) s->Init(this);
    _currentState = &GetStateObject(SnakeBodyState::Init);
    _currentState->EnterState();
    static_cast<SnakeBodyStateFold&>(GetStateObject(SnakeBodyState::Fold))
        .FoldCompleteEvent.Add({this, &SnakeBody::OnFoldComplete});
    soundHelp = GetComponent<NorkCore::SoundHelp>();
}

void SnakeBody::OnDestroy() {
    SnakeSegment::OnDestroy();
    FoldCompleteEvent.Clear();
    MoveToTargetCompleteEvent.Clear();
    for (auto& s : _states) s->Destroy();
}

void SnakeBody::FixedUpdate() {
    if (_currentState) _currentState->Update(engine::Time::fixedDeltaTime());
}

// Switching to the state that is already current still runs LeaveState and EnterState, so a fold,
// for instance, starts again with a fresh path.
void SnakeBody::SwitchState(SnakeBodyState state) {
    if (_currentState) _currentState->LeaveState();
    _currentState = &GetStateObject(state);
    _currentState->EnterState();
}

SnakeBodyState SnakeBody::GetState() const {
    return _currentState ? _currentState->GetState() : SnakeBodyState::Init;
}

void SnakeBody::SetCurrentTarget(SnakeTrackNodePtr target) {
    // The states take the node first because the base call below moves it away. A null node leaves
    // each state's remembered point as it was.
    for (auto& s : _states) s->SetCurrentTarget(target);
    SnakeSegment::SetCurrentTarget(std::move(target));
}

void SnakeBody::OnMoveToTargetComplete(SnakeBody*) {
    if (_currentTarget) {
        // At the newest point the body waits there for the next one instead of starting over
        // from the oldest point; a node taken out of the track sends it to the oldest one.
        if (_currentTarget->Next() || !_currentTarget->InTrack()) SetCurrentTarget(_currentTarget->Next());
    } else if (_targetList && !_targetList->Empty()) {
        SetCurrentTarget(_targetList->First());
    }
    // Raised after the target has advanced, so handlers see the next node, and raised even when
    // the target stayed where it was.
    MoveToTargetCompleteEvent.Invoke(this);
}

void SnakeBody::OnFoldComplete(SnakeSegment* segment) {
    FoldCompleteEvent.Invoke(segment);
}

void SnakeBody::SetFolding(bool isFolding) {
    SnakeSegment::SetFolding(isFolding);
    if (isFolding) ClearTargetAndList();
}

void SnakeBody::ClearTargetAndList() {
    SetCurrentTarget(nullptr);
    if (_targetList) _targetList->Clear();
}

bool SnakeBody::CanBeBitten() {
    return SnakeSegment::CanBeBitten() && GetState() == SnakeBodyState::Normal;
}

void SnakeBody::BiteToDie() {
    // Leaving Normal makes CanBeBitten false from here on, so the base call already runs with the
    // body in Hit.
    SwitchState(SnakeBodyState::Hit);
    SnakeSegment::BiteToDie();
}

void SnakeBody::SetEnabled(bool enabled) {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(enabled);
}

float SnakeBody::GetHitSpeed() const {
    return _snakeConfig ? _snakeConfig->HitSpeed : 0.0f;
}

void SnakeBody::PlayAudio() {
    if (NorkCore::SoundHelp* s = soundHelp.Get()) s->PlaySound();
}
