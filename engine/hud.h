#pragma once
// The HUD of a level: per player the name and score, portrait, lives, the
// opponent's line, the joining of a player who presses start, and credits;
// the clock, "TIME OVER", the "go on" arrow and the pause menu; then the
// health bars and the clock's box drawn straight onto main_screen.

// Queues the HUD's texts and pictures, runs joining and the pause menu.
void hud_draw_panel();
// Draws the health bars and the time box onto main_screen.
void hud_draw_bars();
// One bar at (x, y) showing value of full (each at most 100 pixels; health
// above 100 shows as an orange layer from the left). Nothing for full <= 0.
void hud_health_bar(int x, int y, int value, int full);
