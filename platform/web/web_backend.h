#pragma once
// The browser backend: the picture on the page's canvas, the keyboard and
// game pads of the page, sound through WebAudio and the settings in the
// browser's storage. Each present gives control back to the browser until
// its next display frame, so the game's own loops run at the display's rate.
//
// With --headless, or while a replay plays, the clock is the headless
// backend's: exactly 1/60 s and 800 mixed frames a present, so a run gives
// the picture it gives on the desktop. --headless also plays no sound and
// waits for no display frame (the game runs as fast as it can, giving the
// browser a turn every few milliseconds).

#include "seam/platform.h"

const platform_backend* web_backend();
