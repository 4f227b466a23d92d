#pragma once

/// Registers the unit system's components: "Unit", "UnitAnalyze", "UnitConfigData", the affect
/// configurations ("CmdExecuterCD", "CmdMoveBuffCD", "LookAtMoverCD", "LinePatrolCD",
/// "CirclePatrolCD", "TrackTargetCD", "LineMoveRigiCD", "BiteUnitCD") and the affects under the
/// names configurations give in `typeName` ("GS2.CmdExecuterAffect", "LineMoveRigiAffect",
/// "CmdMoveBuffAffect", "LookAtMoverAffect", "LinePatrolCmd", "CirclePatrolCmd",
/// "TrackTargetCmd", "BiteUnitCmd").
void RegisterUnitComponents();
