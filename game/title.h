#pragma once
// The title screen and main menu.

// Runs the title screen until the player leaves it; returns to game_main,
// which ends the program normally.
void title_screen_run();
