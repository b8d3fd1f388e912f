// STUB until the entity drawing lands: every call does nothing.
#include "engine/entity_draw.h"

void entity_draw_all() {}
void entity_draw_boxes(pixel_screen*) {}
