// The info command: what a music file holds, checked as the engine checks it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sound/music_header.h"
#include "tools/vykmusic/vykmusic.h"

int vykmusic_info(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_whole_file(path, &bytes, &reason)) return fail("cannot read '%s' (%s)", path.c_str(), reason.c_str());
    if (bytes.empty()) return fail("'%s' is empty, not a music file", path.c_str());
    // The magic with its zero byte, or as much of it as the file holds: a file
    // that starts as a music file but ends early was cut short on its way.
    size_t magic = std::min(sizeof MUSIC_MAGIC, bytes.size());
    if (std::memcmp(bytes.data(), MUSIC_MAGIC, magic) != 0)
        return fail("'%s' is not a music file (no \"%s\" at its start)", path.c_str(), MUSIC_MAGIC);
    if (bytes.size() < static_cast<size_t>(MUSIC_HEADER_SIZE))
        return fail("'%s' is cut short: %zu bytes, shorter than the %d-byte header", path.c_str(), bytes.size(),
                    MUSIC_HEADER_SIZE);
    music_header h;
    if (!music_header_parse(bytes.data(), &h)) {
        if (h.version != MUSIC_VERSION)
            return fail("'%s' has version 0x%X; the engine plays 0x%X", path.c_str(), h.version, MUSIC_VERSION);
        if (h.channels != 1) return fail("'%s' has %u channels; the engine plays 1", path.c_str(), h.channels);
        return fail("'%s' has a rate of %u Hz; the engine plays %u to %u", path.c_str(), h.rate, MUSIC_RATE_MIN,
                    MUSIC_RATE_MAX);
    }
    if (h.data_offset > bytes.size())
        return fail("'%s' is cut short: its sound data starts at %u, past its end (%zu bytes)", path.c_str(),
                    h.data_offset, bytes.size());
    size_t data = bytes.size() - h.data_offset;
    std::printf("%s\n", path.c_str());
    std::printf("  title:    %s\n", h.title[0] ? h.title : "(none)");
    std::printf("  artist:   %s\n", h.artist[0] ? h.artist : "(none)");
    std::printf("  rate:     %u Hz\n", h.rate);
    std::printf("  data:     %zu bytes at offset %u\n", data, h.data_offset);
    std::printf("  length:   %zu samples, %.2f s\n", 2 * data, static_cast<double>(2 * data) / h.rate);
    return 0;
}
