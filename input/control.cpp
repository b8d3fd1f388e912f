// STUB until the input subsystem lands: records exist, pads report nothing.
#include "input/control.h"

control_map player_controls[2];

void control_ps2init() {}
void control_init(int) {}
void control_update() {}
void control_setkey(control_map*, uint32_t, int) {}
