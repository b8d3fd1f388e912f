// STUB until the sound subsystem lands: there is never music to feed.
#include "sound/music.h"

void music_update() {}
void music_show_title() {}
void music_stop() {}
void music_set_volume(int, int) {}
