#pragma once
// The HUD of a level: per player the name and score, portrait, lives, the
// opponent's line, the joining of a player who presses start, and credits;
// the clock, "TIME OVER", the "go on" arrow and the pause menu; then the
// health bars and the clock's box drawn straight onto main_screen.

// The HUD's own rules of a frame, run before it is drawn, on the keys of the
// frame before: a player without a fighter joins with start while credits
// last and then chooses a hero; start (or back) opens the pause menu, whose
// keys choose Continue or End game; "TIME OVER" goes once the clock runs
// again. Changes only what the game state holds (engine/sim_state.h).
void hud_update();
// Queues the HUD's texts and pictures; changes nothing.
void hud_draw_panel();
// Draws the health bars and the time box onto main_screen.
void hud_draw_bars();
// One bar at (x, y) showing value of full (each at most 100 pixels; health
// above 100 shows as an orange layer from the left). Nothing for full <= 0.
void hud_health_bar(int x, int y, int value, int full);
