#pragma once

/// Connects keyboard and controller focus to the game: menus are driven whenever the player is
/// not steering a running level, and Escape or the controller's Start during play opens the
/// pause dialog. Once per run, after the input service exists.
void InstallMenuFocus();
