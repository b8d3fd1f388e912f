/*
 * Owns the loaded WAV samples in a fixed slot table, where a slot is free while its data is null,
 * and a name table that maps pack paths to slot ids. Every load goes through a byte_source into
 * the lowest free slot. sound_sample_by_name caches a pack load under its path so later calls
 * reuse the id. Unloading stops the sample's channels and waits for the mixer before freeing.
 */
#include "sound/samples.h"

#include <cstring>

#include "pak/pack.h"
#include "sound/channels.h"
#include "sound/mixer.h"

namespace {

struct sound_name {
    int sample = -1;
    char path[SOUND_NAME_MAX + 1] = {};  // empty: the entry is free
};

struct sample_table {
    wav_sample slots[SOUND_SAMPLE_SLOTS];
    sound_name names[SOUND_NAME_ENTRIES];
};

sample_table samples;

// Loads from a source into the lowest free slot; closes the source.
int load_into_free_slot(byte_source* source) {
    int slot = -1;
    for (int i = 0; i < SOUND_SAMPLE_SLOTS && slot < 0; ++i)
        if (!samples.slots[i].data) slot = i;
    wav_sample loaded;
    // A full table leaves slot at -1 and skips wav_load, yet the source is still closed, so each
    // call closes the source it was given.
    bool ok = slot >= 0 && wav_load(source, &loaded);
    source_close(source);
    if (!ok) return -1;
    samples.slots[slot] = loaded;
    return slot;
}

void free_slot(int sample) {
    // Resetting the slot after delete[] is what marks it free for the next load.
    delete[] samples.slots[sample].data;
    samples.slots[sample] = wav_sample{};
}

}  // namespace

const wav_sample* sample_slot(int sample) {
    if (sample < 0 || sample >= SOUND_SAMPLE_SLOTS || !samples.slots[sample].data) return nullptr;
    return &samples.slots[sample];
}

void samples_clear() {
    for (int i = 0; i < SOUND_SAMPLE_SLOTS; ++i) free_slot(i);
    for (sound_name& n : samples.names) n = sound_name{};
}

int sound_load_sample(const char* path, const char* pack) {
    if (!sound_initialised()) return -1;
    int handle = pack_open(path, pack);
    if (handle < 0) return -1;
    byte_source source = source_from_pack(handle);
    return load_into_free_slot(&source);
}

int sound_load_sample_memory(const void* data, std::size_t size) {
    if (!sound_initialised()) return -1;
    byte_source source = source_from_memory(data, size);
    return load_into_free_slot(&source);
}

void sound_unload_sample(int sample) {
    if (!sound_initialised() || sample < 0 || sample >= SOUND_SAMPLE_SLOTS) return;
    if (!samples.slots[sample].data) return;
    // No channel may go on reading the data once it is freed.
    channels_stop_sample(sample);
    sound_mix_wait();
    free_slot(sample);
}

global_sample_ids global_samples;

int sound_sample_by_name(const char* path) {
    for (const sound_name& n : samples.names)
        if (n.path[0] && std::strcmp(n.path, path) == 0) return n.sample;
    // A path too long for an entry is neither cached nor loaded.
    if (std::strlen(path) > static_cast<std::size_t>(SOUND_NAME_MAX)) return -1;
    sound_name* entry = nullptr;
    for (sound_name& n : samples.names)
        if (!n.path[0]) {
            entry = &n;
            break;
        }
    if (!entry) return -1;
    int sample = sound_load_sample(path, pack_name);
    // A failed load leaves the entry free, so the same path is tried again on the next call.
    if (sample < 0) return -1;
    entry->sample = sample;
    std::strcpy(entry->path, path);
    return sample;
}
