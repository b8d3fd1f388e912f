// STUB until the HUD lands: every call does nothing.
#include "engine/hud.h"

void hud_draw_panel() {}
void hud_draw_bars() {}
void hud_health_bar(int, int, int, int) {}
