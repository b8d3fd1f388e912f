#pragma once
// Game pads in the browser (the Gamepad API): the first pad seen takes
// player 1's port, the next player 2's, a third waits for a free port. Each
// is read in the browser's standard layout, mapped as in the window: A
// Cross, B Circle, X Square, Y Triangle, shoulders L1 R1, triggers L2 R2,
// Back Select, Start, stick presses L3 R3, d-pad and left stick directions.

#include <cstdint>

// Forgets the pads on the ports (they are taken again as they are seen).
void web_pads_open();
// Samples the pads and adds their buttons to pads[0] and pads[1].
void web_pads_poll(uint16_t pads[2]);
