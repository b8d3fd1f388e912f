// Placing files in a pack and writing its directory.
#include "pak/pack_layout.h"

#include <limits>

#include "pak/pack_directory.h"

namespace {

// Writes low byte first whatever the host's byte order, to match how the reader decodes integers.
void put_le32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool pack_layout_plan(const std::vector<std::string>& names, const std::vector<int64_t>& sizes, int alignment,
                      pack_layout* out, std::string* error) {
    *out = pack_layout{};
    // An alignment of 0 or less becomes 1, which packs contents with no gaps.
    const int align = alignment > 0 ? alignment : 1;
    int64_t position = 0;
    int64_t directory_bytes = 0;
    for (std::size_t i = 0; i < names.size() && i < sizes.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty() || name.find('\0') != std::string::npos) {
            *error = "invalid file name in pack: \"" + name + "\"";
            return false;
        }
        // Rounds up to the next multiple: with 2048, position 5000 becomes 6144.
        position = (position + align - 1) / align * align;
        out->offsets.push_back(position);
        out->sizes.push_back(sizes[i]);
        position += sizes[i];
        // Entries store offsets and sizes in 32 bits that the reader takes as signed, so contents
        // must end by INT32_MAX.
        if (sizes[i] < 0 || position > std::numeric_limits<int32_t>::max()) {
            *error = "pack too large: " + name + " ends past 2 GB";
            return false;
        }
        // Each entry is a 12-byte header, the name and its ending zero byte.
        directory_bytes += PACK_ENTRY_HEADER + static_cast<int64_t>(name.size()) + 1;
    }
    out->directory = position;
    out->total = position + directory_bytes + 4;
    // The reader copies the directory in whole sectors from the one holding H.
    int64_t copied = out->total - out->directory / PACK_SECTOR_SIZE * PACK_SECTOR_SIZE;
    // Same rounding as the reader: with H at 5000 and total 5100, the copy runs from 4096, 1004
    // bytes, rounded up to 2048.
    copied = (copied + PACK_SECTOR_SIZE - 1) / PACK_SECTOR_SIZE * PACK_SECTOR_SIZE;
    if (copied > PACK_DIRECTORY_MAX || out->total > std::numeric_limits<int32_t>::max()) {
        *error = "pack directory too large (" + std::to_string(names.size()) + " files)";
        return false;
    }
    return true;
}

std::vector<uint8_t> pack_layout_directory(const std::vector<std::string>& names, const pack_layout& layout) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < names.size() && i < layout.offsets.size(); ++i) {
        const std::string& name = names[i];
        // The length is the entry's own size, so a search steps straight to the next entry.
        put_le32(&out, static_cast<uint32_t>(PACK_ENTRY_HEADER + name.size() + 1));
        put_le32(&out, static_cast<uint32_t>(layout.offsets[i]));
        put_le32(&out, static_cast<uint32_t>(layout.sizes[i]));
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    }
    // H goes last because the reader finds the directory through the file's final four bytes.
    put_le32(&out, static_cast<uint32_t>(layout.directory));
    return out;
}
