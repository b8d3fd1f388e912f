#include "sound/music.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <new>

#include "core/console.h"
#include "core/settings.h"
#include "pak/pack.h"
#include "sound/adpcm.h"
#include "sound/mixer.h"
#include "sound/music_header.h"

namespace {

struct music_state {
    // The main thread's own.
    bool open = false;
    byte_source source;
    bool loop = false;
    bool end_of_file = false;
    int volume = 0;  // given to music_open
    uint8_t header[MUSIC_HEADER_SIZE] = {};
    int header_bytes = 0;
    bool header_pending = false;
    bool new_song = false;
    music_header info;
    uint8_t* read_buffer = nullptr;
    adpcm_state decoder;
    int fill_next = 1;  // the buffer to fill next: the one after the first played

    // Shared with the mixer. pcm and step are set before the stream first
    // plays and stay until music_stop has waited the mixer out.
    int16_t* pcm[MUSIC_BUFFER_COUNT] = {};
    uint32_t step = 0;
    // A buffer's length in samples x 4096; 0 = empty, the main thread's to fill.
    std::atomic<uint32_t> length[MUSIC_BUFFER_COUNT] = {};
    std::atomic<bool> playing{false};
    std::atomic<bool> paused{false};
    // The buffer being played and the position in it (12 fractional bits),
    // and the last source sample passed: the mixer's while playing.
    std::atomic<int> current{0};
    std::atomic<uint32_t> position{0};
    int last_sample = 0;
    std::atomic<int> left_volume{0}, right_volume{0};
    std::atomic<music_stop_hook_fn> stop_hook{nullptr};
};

music_state music;

int clamp_volume(int v) { return v < 0 ? 0 : v > MUSIC_VOLUME_MAX ? MUSIC_VOLUME_MAX : v; }

// Forgets the playing position; only while the mixer is not playing.
void clear_playing_state() {
    for (auto& length : music.length) length.store(0, std::memory_order_relaxed);
    music.current.store(0, std::memory_order_relaxed);
    music.position.store(0, std::memory_order_relaxed);
    music.last_sample = 0;
    music.fill_next = 1;
}

bool allocate_buffers() {
    music.read_buffer = new (std::nothrow) uint8_t[MUSIC_READ_BYTES];
    if (!music.read_buffer) return false;
    for (auto& pcm : music.pcm) {
        pcm = new (std::nothrow) int16_t[MUSIC_BUFFER_SAMPLES]();
        if (!pcm) return false;
    }
    return true;
}

// Reads what the file holds of the header. false when the music had to
// stop; header_pending stays set while bytes are missing.
bool read_header() {
    int n = source_read_available(&music.source, music.header + music.header_bytes,
                                  MUSIC_HEADER_SIZE - music.header_bytes);
    // A file that ends inside its header is as bad as a wrong header.
    if (n < 0 || (n == 0 && source_eof(&music.source) == 1)) return false;
    music.header_bytes += n;
    if (music.header_bytes < MUSIC_HEADER_SIZE) return true;

    if (!music_header_parse(music.header, &music.info)) return false;
    uint32_t offset = music.info.data_offset;
    if (offset > static_cast<uint32_t>(INT_MAX) ||
        source_seek(&music.source, static_cast<int>(offset), SOURCE_SEEK_SET) != static_cast<int>(offset))
        return false;
    clear_playing_state();
    music.step = music.info.rate * 4096u / static_cast<uint32_t>(SOUND_OUTPUT_RATE);
    // The volume comes from the settings file: kept inside 0..512 so the
    // mix cannot overflow.
    music.left_volume.store(clamp_volume(music.volume), std::memory_order_relaxed);
    music.right_volume.store(clamp_volume(music.volume), std::memory_order_relaxed);
    music.end_of_file = false;
    if (!allocate_buffers()) return false;
    music.header_pending = false;
    music.new_song = true;
    return true;
}

enum class fill_result { filled, wait, stop };

// Fills one empty buffer from the file.
fill_result fill_buffer(int b) {
    if (!music.loop) {
        if (music.end_of_file)
            return music.playing.load(std::memory_order_seq_cst) ? fill_result::wait : fill_result::stop;
        if (source_eof(&music.source) == 1) {
            music.end_of_file = true;
            return fill_result::wait;
        }
    } else if (source_eof(&music.source) == 1) {
        // Back to the start of the sound data with a fresh decoder, so each
        // repeat sounds the same.
        int offset = static_cast<int>(music.info.data_offset);
        if (source_seek(&music.source, offset, SOURCE_SEEK_SET) != offset) return fill_result::stop;
        music.decoder = adpcm_state{};
    }
    int n = source_read_available(&music.source, music.read_buffer, MUSIC_READ_BYTES);
    if (n < 0) return fill_result::stop;
    if (n == 0) return fill_result::wait;
    adpcm_decode(&music.decoder, music.read_buffer, n, music.pcm[b]);
    music.length[b].store(static_cast<uint32_t>(2 * n) * 4096u, std::memory_order_seq_cst);
    // Checked after the length is out: if the mixer stopped before it could
    // see this buffer, the stream starts again from the oldest buffer that
    // holds data. The mixer stops on the first empty buffer it meets and
    // leaves it as the current one; buffers are filled in turn, so when that
    // one was filled meanwhile (the mixer found it empty while it was being
    // filled) it comes before this one. Only when it is still empty (the
    // first buffer of a song) does the stream start from this one.
    if (!music.playing.load(std::memory_order_seq_cst)) {
        int current = music.current.load(std::memory_order_relaxed);
        if (music.length[current].load(std::memory_order_acquire) == 0)
            music.current.store(b, std::memory_order_relaxed);
        music.playing.store(true, std::memory_order_release);
    }
    return fill_result::filled;
}

void refill() {
    if (!sound_initialised() || !sound_started()) {
        music_stop();
        return;
    }
    if (music.paused.load(std::memory_order_relaxed)) return;
    // The mixer may have stopped just as the buffer after its last one was
    // filled; that buffer is the one to go on with.
    int current = music.current.load(std::memory_order_relaxed);
    if (!music.playing.load(std::memory_order_seq_cst) &&
        music.length[current].load(std::memory_order_acquire) != 0) {
        music.playing.store(true, std::memory_order_release);
    }
    // Buffers are filled strictly in turn, so the mixer, which plays them in
    // turn, hears the song in order however far it got meanwhile.
    for (int i = 0; i < MUSIC_BUFFER_COUNT; ++i) {
        int b = music.fill_next;
        if (music.length[b].load(std::memory_order_acquire) != 0) return;
        fill_result r = fill_buffer(b);
        if (r == fill_result::stop) {
            music_stop();
            return;
        }
        if (r == fill_result::wait) return;
        music.fill_next = (b + 1) % MUSIC_BUFFER_COUNT;
    }
}

}  // namespace

void music_start(const char* path, int loop) {
    if (game_settings.music_enabled) music_open(path, pack_name, game_settings.music_volume, loop);
}

int music_open(const char* path, const char* pack, int volume, int loop) {
    if (!sound_initialised() || !sound_started()) return 0;
    music_stop();
    int handle = pack_open_stream(path, pack, MUSIC_STREAM_WINDOW, 0);
    if (handle < 0) return 0;
    return music_open_source(source_from_pack(handle), volume, loop);
}

int music_open_source(const byte_source& source, int volume, int loop) {
    if (!sound_initialised() || !sound_started()) {
        byte_source s = source;
        source_close(&s);
        return 0;
    }
    music_stop();
    music.source = source;
    music.open = true;
    music.volume = volume;
    music.loop = loop != 0;
    music.header_bytes = 0;
    music.header_pending = true;
    return 1;
}

void music_stop() {
    music.playing.store(false, std::memory_order_seq_cst);
    sound_mix_wait();
    source_close(&music.source);
    delete[] music.read_buffer;
    music.read_buffer = nullptr;
    for (auto& pcm : music.pcm) {
        delete[] pcm;
        pcm = nullptr;
    }
    clear_playing_state();
    music.open = false;
    music.loop = false;
    music.end_of_file = false;
    music.volume = 0;
    std::memset(music.header, 0, sizeof music.header);
    music.header_bytes = 0;
    music.header_pending = false;
    music.new_song = false;
    music.info = music_header{};
    music.decoder = adpcm_state{};
    music.step = 0;
    music.paused.store(false, std::memory_order_relaxed);
    music.left_volume.store(0, std::memory_order_relaxed);
    music.right_volume.store(0, std::memory_order_relaxed);
}

void music_update() {
    if (!music.open) return;
    if (music.header_pending && !read_header()) {
        music_stop();
        return;
    }
    if (music.header_pending) return;
    refill();
}

void music_set_volume(int left, int right) {
    music.left_volume.store(clamp_volume(left), std::memory_order_relaxed);
    music.right_volume.store(clamp_volume(right), std::memory_order_relaxed);
}

void music_pause(int paused) { music.paused.store(paused != 0, std::memory_order_relaxed); }

int music_new_song() {
    int was = music.new_song ? 1 : 0;
    music.new_song = false;
    return was;
}

int music_get_info(char* artist, char* title) {
    if (!music.open) return 0;
    if (artist) std::memcpy(artist, music.info.artist, MUSIC_TEXT_SIZE);
    if (title) std::memcpy(title, music.info.title, MUSIC_TEXT_SIZE);
    return 1;
}

void music_show_title() {
    if (!game_settings.music_enabled || !music_new_song() || !game_settings.show_music_titles) return;
    char artist[MUSIC_TEXT_SIZE], title[MUSIC_TEXT_SIZE];
    if (!music_get_info(artist, title)) return;
    if (artist[0] && title[0]) console_print("Playing \"%s\" by %s", title, artist);
    else if (artist[0]) console_print("Playing unknown song by %s", artist);
    else if (title[0]) console_print("Playing \"%s\" by unknown artist", title);
}

void music_mix(int32_t* sums, int frames) {
    if (!music.playing.load(std::memory_order_seq_cst) || music.paused.load(std::memory_order_relaxed)) return;
    int current = music.current.load(std::memory_order_relaxed);
    uint32_t position = music.position.load(std::memory_order_relaxed);
    uint32_t length = music.length[current].load(std::memory_order_acquire);
    const int16_t* pcm = music.pcm[current];
    const uint32_t step = music.step;
    const int left = music.left_volume.load(std::memory_order_relaxed);
    const int right = music.right_volume.load(std::memory_order_relaxed);
    int last = music.last_sample;
    bool stopped = false;
    for (int i = 0; i < frames; ++i) {
        if (position >= length) {
            // This buffer is used up: hand it back and go on with the next.
            position -= length;
            if (length) music.length[current].store(0, std::memory_order_release);
            current = (current + 1) % MUSIC_BUFFER_COUNT;
            length = music.length[current].load(std::memory_order_seq_cst);
            pcm = music.pcm[current];
            if (position >= length) {
                // Not filled in time (or too short): stop until the main
                // thread fills a buffer again. An empty one is left alone,
                // as the main thread may be filling it.
                if (length) music.length[current].store(0, std::memory_order_release);
                position = 0;
                stopped = true;
                break;
            }
        }
        uint32_t k = position >> 12, f = position & 4095u;
        int c = pcm[k];
        int p = last;
        if (((position + step) >> 12) != k) last = c;
        int v = p + (((c - p) * static_cast<int>(f)) >> 12);
        sums[2 * i] += v * left / 64;
        sums[2 * i + 1] += v * right / 64;
        position += step;
    }
    music.current.store(current, std::memory_order_relaxed);
    music.position.store(position, std::memory_order_relaxed);
    music.last_sample = last;
    if (stopped) {
        if (music_stop_hook_fn hook = music.stop_hook.load(std::memory_order_relaxed)) hook(current);
        music.playing.store(false, std::memory_order_seq_cst);
    }
}

void music_set_stop_hook(music_stop_hook_fn hook) { music.stop_hook.store(hook, std::memory_order_relaxed); }

uint32_t music_buffer_length(int buffer) {
    if (buffer < 0 || buffer >= MUSIC_BUFFER_COUNT) return 0;
    return music.length[buffer].load(std::memory_order_acquire);
}

music_view music_peek() {
    music_view v{};
    v.open = music.open;
    v.header_pending = music.header_pending;
    v.playing = music.playing.load(std::memory_order_acquire);
    v.paused = music.paused.load(std::memory_order_relaxed);
    v.looping = music.loop;
    v.end_of_file = music.end_of_file;
    v.current = music.current.load(std::memory_order_relaxed);
    v.position = music.position.load(std::memory_order_relaxed);
    v.step = music.step;
    v.left_volume = music.left_volume.load(std::memory_order_relaxed);
    v.right_volume = music.right_volume.load(std::memory_order_relaxed);
    for (int i = 0; i < MUSIC_BUFFER_COUNT; ++i) v.lengths[i] = music.length[i].load(std::memory_order_acquire);
    return v;
}
