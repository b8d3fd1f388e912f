#pragma once
// The sample table and the sound name table, as the other sound units see
// them. The public calls are declared in sound/mixer.h.

#include "sound/wav.h"

// The sample in a slot, or nullptr for an id outside 0..255 or a free slot.
// Main thread; the mixer reaches a slot only through a channel that plays it.
const wav_sample* sample_slot(int sample);
// Frees every sample and clears the name table.
void samples_clear();
