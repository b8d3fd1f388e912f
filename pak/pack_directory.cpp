#include "pak/pack_directory.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

int32_t read_le32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// An entry's name for a message: printable characters only, cut short.
std::string printable_name(const char* name) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p && out.size() < 80; ++p)
        out += (*p >= 0x20 && *p < 0x7f) ? static_cast<char>(*p) : '?';
    return out;
}

std::string format(const char* fmt, const char* path, int index, const std::string& name, int64_t a = 0,
                   int64_t b = 0) {
    char text[512];
    std::snprintf(text, sizeof text, fmt, path, index, name.c_str(), static_cast<long long>(a),
                  static_cast<long long>(b));
    return text;
}

// Walks every entry once and refuses what would make a search loop or a read
// leave the file.
bool check_entries(const pack_directory& dir, const char* path, std::string* error) {
    const uint8_t* base = dir.copy.data() + dir.start;
    int index = 1;
    for (int p = 0; p + PACK_ENTRY_HEADER < dir.length; ++index) {
        int32_t length = read_le32(base + p);
        int32_t offset = read_le32(base + p + 4);
        int32_t size = read_le32(base + p + 8);
        std::string name = printable_name(reinterpret_cast<const char*>(base + p + PACK_ENTRY_HEADER));
        if (length <= 0) {
            *error = format("malformed pak directory in %s: entry %d (%s) has length %lld; halting\n", path,
                            index, name, length);
            return false;
        }
        // A length past the directory's end is what a packer that pads its
        // last entry writes. The search never follows it (no entry can come
        // after), so the entry stands as long as its name ends inside the
        // directory; a name that needs the zero supplied after it does not.
        const bool overstated = length > dir.length - p;
        if (overstated && std::memchr(base + p + PACK_ENTRY_HEADER, 0,
                                      static_cast<std::size_t>(dir.length - p - PACK_ENTRY_HEADER)) == nullptr) {
            *error = format("malformed pak directory in %s: entry %d (%s) runs past the directory's end; halting\n",
                            path, index, name);
            return false;
        }
        if (offset < 0 || size < 0 || static_cast<int64_t>(offset) + size > dir.file_size) {
            *error = format("malformed pak directory in %s: entry %d (%s) lies outside the file "
                            "(offset %lld, size %lld); halting\n",
                            path, index, name, offset, size);
            return false;
        }
        if (overstated) break;
        p += length;
    }
    return true;
}

}  // namespace

unsigned char pack_name_fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    if (c == '\\') return '/';
    return c;
}

bool pack_name_equal(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        if (pack_name_fold(*x) != pack_name_fold(*y)) return false;
        if (*x == 0) return true;
    }
}

bool pack_directory_read(const pack_file& file, const char* path, pack_directory* dir, std::string* error) {
    *dir = pack_directory{};
    const int64_t S = file.size;
    dir->file_size = S;

    // The header pointer: the last four bytes, read with the two sectors
    // around them. A file too short to hold them has no pointer to read.
    if (S < 4) {
        *error = "unable to read pak header pointer; halting\n";
        return false;
    }
    uint8_t sectors[2 * PACK_SECTOR_SIZE];
    const int64_t first_sector = (S - 4) / PACK_SECTOR_SIZE;
    const int at = static_cast<int>((S - 4) % PACK_SECTOR_SIZE);
    int got = pack_file_read(file, first_sector * PACK_SECTOR_SIZE, sectors, sizeof sectors);
    if (got < at + 4) {  // failed, or ended before the pointer (the file changed)
        *error = "unable to read pak header pointer; halting\n";
        return false;
    }
    const int64_t H = static_cast<uint32_t>(read_le32(sectors + at));
    if (H >= S) {
        *error = "invalid pak header pointer; halting\n";
        return false;
    }

    // The directory copy: whole sectors from the one holding H to the end.
    const int64_t copy_start = H / PACK_SECTOR_SIZE * PACK_SECTOR_SIZE;
    const int64_t copy_size = (S - copy_start + PACK_SECTOR_SIZE - 1) / PACK_SECTOR_SIZE * PACK_SECTOR_SIZE;
    if (copy_size > PACK_DIRECTORY_MAX) {
        *error = "pak header is too large; halting\n";
        return false;
    }
    try {
        dir->copy.assign(static_cast<std::size_t>(copy_size), 0);
    } catch (const std::bad_alloc&) {
        *error = "alloc failed\n";
        return false;
    }
    got = pack_file_read(file, copy_start, dir->copy.data(), static_cast<int>(copy_size));
    if (got < S - copy_start) {  // failed, or ended before the file's end
        *error = "unable to read pak header; halting\n";
        return false;
    }

    dir->start = static_cast<int>(H - copy_start);
    dir->length = static_cast<int>(S - H);
    if (dir->length >= 4) {
        // Cut the trailing H and put a zero on its first byte, so that the
        // last name always ends.
        dir->length -= 4;
        dir->copy[static_cast<std::size_t>(dir->start + dir->length)] = 0;
    }
    return check_entries(*dir, path, error);
}

bool pack_directory_entry(const pack_directory& dir, int position, pack_entry* entry) {
    if (position < 0 || position + PACK_ENTRY_HEADER >= dir.length) return false;
    const uint8_t* p = dir.copy.data() + dir.start + position;
    entry->position = position;
    entry->length = read_le32(p);
    entry->offset = read_le32(p + 4);
    entry->size = read_le32(p + 8);
    entry->name = reinterpret_cast<const char*>(p + PACK_ENTRY_HEADER);
    return true;
}

bool pack_directory_find(const pack_directory& dir, const char* name, pack_entry* entry) {
    pack_entry e;
    for (int p = 0; pack_directory_entry(dir, p, &e); p += e.length) {
        if (pack_name_equal(e.name, name)) {
            *entry = e;
            return true;
        }
        if (e.length <= 0 || e.length > dir.length - p) break;  // never loop, never leave the copy
    }
    return false;
}
