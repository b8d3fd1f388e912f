#pragma once
// The SDL2 backend: a window, a sound device and game controllers. Only
// this folder sees SDL.

#include "seam/platform.h"

const platform_backend* sdl_backend();
