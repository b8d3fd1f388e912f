// STUB until the graphics subsystem lands: the queue is always empty.
#include "gfx/sprite_queue.h"

void sprite_queue_draw(pixel_screen*) {}
void sprite_queue_reset() {}
