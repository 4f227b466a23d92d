#pragma once

/// Registers the snake's component types with the component registry: "Snake", "SnakeHead",
/// "SnakeBody" and "PlayerController" (field `joystickPath`).
void RegisterSnakeComponents();
