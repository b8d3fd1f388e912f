#pragma once
// The headless backend: no window and no sound device. Its timer advances
// exactly 1/60 s per present, so every run is deterministic; the mixer runs
// on the main thread, 800 frames per present, optionally into a WAV file.

#include "seam/platform.h"

const platform_backend* headless_backend();

// Pads the headless backend reports (tests drive input through it).
void headless_set_pads(uint16_t pad0, uint16_t pad1, uint8_t events);
