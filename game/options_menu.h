#pragma once
// The option menus: sound, video, controls and the saved settings.

// Runs the options menu until the player leaves it.
void options_menu();
