#pragma once
// Shaded shapes for the things of the demo (items, obstacles, effects):
// every shape gets the same dark outline, fill, shade and highlight as the
// figures so that everything on screen reads in one style.

#include "colours.h"
#include "picture.h"

// Ellipse shaded from the top left, outlined.
void shaded_ellipse(picture& p, float cx, float cy, float rx, float ry, uint8_t ramp);
// Box with a lit top-left edge and a shaded bottom-right edge, outlined.
void shaded_box(picture& p, int x, int y, int w, int h, uint8_t ramp);
// Thick line with round ends, outlined.
void shaded_bar(picture& p, float x0, float y0, float x1, float y1, float r, uint8_t ramp);
