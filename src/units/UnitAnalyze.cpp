/*
 * Assembles a unit from the configurations on its object when it awakes.
 */
#include "units/UnitAnalyze.h"

#include "engine/scene/GameObject.h"
#include "units/BiteUnitCD.h"
#include "units/GS2System.h"
#include "units/LineMoveRigiAffect.h"
#include "units/LineMoveRigiCD.h"
#include "units/UnitConfigData.h"

void UnitAnalyze::Awake() {
    engine::GameObject& go = gameObject();
    go.AddComponent<UnitConfigData>();
    // An object that already carries the mover gets no second one from a configuration.
    if (!go.GetComponent<LineMoveRigiAffect>()) go.AddComponent<LineMoveRigiCD>();
    go.AddComponent<BiteUnitCD>();
    Unit& unit = go.AddComponent<Unit>();
    // Runs last, so the configurations added above get their affects too.
    for (AffectConfigData* cd : go.GetComponents<AffectConfigData>())
        GS2System::AddAffect(unit, *cd, nullptr);
}
