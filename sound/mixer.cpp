// STUB until the sound subsystem lands: the mixer never starts, so the
// start-up reports "Sound disabled." and loads no sample.
#include "sound/mixer.h"

int sound_init(int) { return 0; }
int sound_start(int, int) { return 0; }
void sound_exit() {}
int sound_sample_by_name(const char*) { return -1; }
