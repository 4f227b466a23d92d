#pragma once

/// Wires the stage's bindings of the seams below it: the snake's `SnakeEnvironment` and the
/// elements' `StageServices`, each handed the play flow's notices and pause. Runs before the
/// managers start, since they and the snake subscribe through the seams as they start.
class StageBindings {
public:
    /// Installs both bindings in the current context.
    static void Install();
};
