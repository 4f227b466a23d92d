/*
 * Keeps the countdown shared by the timed prop effects: Take starts it, Update runs it down, and
 * End stops it and calls the subclass's undo.
 */
#include "elements/props/PropEffect.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"

void PropEffect::Update() {
    if (!isTake) return;
    time -= engine::Time::deltaTime();
    if (time <= 0) End();
}

void PropEffect::End() {
    if (!isTake) return;
    // Cleared before OnEnd, so a nested End call returns at once.
    isTake = false;
    time = 0;
    OnEnd();
}

const Tables::propitemModel* PropEffect::Row(int propId) {
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::propitemModel>("propitem", propId);
    if (!row) engine::Log::Error("DataTables/propitem: no row {}; the prop's effect does not start", propId);
    return row;
}

void PropEffect::Take(const Tables::propitemModel& row) {
    isTake = true;
    // Replaces the time left instead of adding to it.
    time = row.durationtime;
}
