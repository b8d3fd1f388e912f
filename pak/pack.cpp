/*
 * Keeps the single open pack in one file-wide state: the pack file, its directory, its names and a
 * fixed table of read handles into its entries. Opening reads the path as a folder or a file,
 * reads the directory and starts the block cache over the file. Refreshing builds these in locals
 * and swaps them in only on success. A handle's index is also its cache reader: after every move,
 * tell_demand reports its block and read-ahead so cache steps fetch ahead. Reads copy bytes block
 * by block out of the cache.
 */
#include "pak/pack.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "core/exit.h"
#include "pak/pack_cache.h"
#include "pak/pack_directory.h"
#include "pak/pack_folder.h"

char pack_name[PACK_NAME_SIZE] = "vyk.pak";

namespace {

struct pack_handle {
    bool in_use = false;
    int64_t base = 0;  // offset of the contents in the pack file
    int size = 0;
    int position = 0;  // 0..size
    int window = 0;    // read-ahead in bytes
};

struct pack_state {
    bool open = false;
    pack_file file;
    pack_directory directory;
    std::string name;  // the name loaders must pass
    std::string path;  // where it was opened from (a file, or a folder)
    bool folder = false;
    pack_handle handles[PACK_HANDLE_COUNT];
};

pack_state pack;

pack_handle* handle_at(int handle) {
    if (handle < 0 || handle >= PACK_HANDLE_COUNT || !pack.handles[handle].in_use) return nullptr;
    return &pack.handles[handle];
}

// Tells the cache where the handle reads and how far ahead it wants blocks.
void tell_demand(int handle) {
    const pack_handle& h = pack.handles[handle];
    // Block numbers count from the start of the pack file, not of the entry. The window rounds up
    // to whole blocks, so a window one byte over a block asks for two.
    int block = static_cast<int>((h.base + h.position) / PACK_BLOCK_SIZE);
    int ahead = static_cast<int>((static_cast<int64_t>(h.window) + PACK_BLOCK_SIZE - 1) / PACK_BLOCK_SIZE);
    pack_cache_set_demand(handle, block, ahead);
}

// Copies up to length bytes from the handle's position, one block piece at a time, through
// pack_cache_copy. With wait 1, the copy steps the cache until the block arrives; with wait 0, it
// takes only cached blocks. The position moves by the bytes returned.
int read_through_cache(int handle, void* buffer, int length, int wait) {
    pack_handle* h = handle_at(handle);
    if (!h) return -1;
    if (h->position > h->size) h->position = h->size;
    // Widened so position + length cannot overflow. The read is cut at the entry's end, so a read
    // at the end returns 0.
    if (static_cast<int64_t>(h->position) + length > h->size) length = h->size - h->position;
    if (length <= 0) return 0;
    tell_demand(handle);

    int total = 0;
    int64_t start = h->base + h->position;
    const int64_t pack_size = pack.directory.file_size;
    if (start >= 0 && start < pack_size) {
        if (start + length > pack_size) length = static_cast<int>(pack_size - start);
        uint8_t* out = static_cast<uint8_t*>(buffer);
        while (length > 0) {
            int block = static_cast<int>(start / PACK_BLOCK_SIZE);
            int offset = static_cast<int>(start % PACK_BLOCK_SIZE);
            // The piece stops at the block's end or the read's end: at offset 100, it is the rest
            // of that block unless fewer bytes are wanted.
            int piece = PACK_BLOCK_SIZE - offset < length ? PACK_BLOCK_SIZE - offset : length;
            int got = pack_cache_copy(out, block, offset, piece, wait);
            h->position += got;
            tell_demand(handle);
            total += got;
            out += got;
            start += got;
            length -= got;
            // A short copy means the block is uncached with no wait, or its read failed. Later
            // pieces are skipped so the returned bytes stay contiguous.
            if (got < piece) break;
        }
    }
    if (h->position > h->size) h->position = h->size;
    tell_demand(handle);
    return total;
}

// Sets the cache up over the open pack's file. False when its memory
// cannot be had.
bool start_cache() {
    int64_t blocks = (pack.file.size + PACK_BLOCK_SIZE - 1) / PACK_BLOCK_SIZE;
    return pack_cache_init(pack.file, static_cast<int>(blocks), PACK_BLOCK_SIZE, PACK_CACHE_SLOTS, PACK_HANDLE_COUNT);
}

// Opens path as it is now: a folder through its scan, else the file.
// False with the halt message in *error.
bool open_path(const char* path, pack_file* file, bool* folder, std::string* error) {
    // A directory is scanned as a folder pack. Anything else, including a path stat cannot see,
    // goes to the file opener, which reports the error.
    struct stat st;
    *folder = stat(path, &st) == 0 && S_ISDIR(st.st_mode);
    if (*folder) {
        if (pack_folder_open(path, file, error)) return true;
        *error += "; halting\n";
        return false;
    }
    int result = 0;
    if (pack_file_open_path(path, file, &result)) return true;
    char message[PACK_NAME_SIZE + 64];
    std::snprintf(message, sizeof message, "error opening %s (%d); halting\n", path, result);
    *error = message;
    return false;
}

}  // namespace

bool pack_system_open_from(const pack_file& file, const char* path, const char* pack_name, std::string* error) {
    // Closing first means a failure below leaves no pack open, and the given file is closed too,
    // since it already sits in pack.file.
    pack_system_close();
    pack.file = file;
    if (!pack_directory_read(pack.file, path, &pack.directory, error)) {
        pack_system_close();
        return false;
    }
    if (!start_cache()) {
        *error = "alloc failed\n";
        pack_system_close();
        return false;
    }
    pack.name = pack_name ? pack_name : "";
    pack.path = path ? path : "";
    pack.open = true;
    return true;
}

void pack_system_open(const char* path, const char* pack_name) {
    pack_file file;
    bool folder = false;
    std::string error;
    if (!open_path(path, &file, &folder, &error) || !pack_system_open_from(file, path, pack_name, &error))
        halt_file(path, "%s", error.c_str());
    // Set last, because pack_system_open_from resets the whole state, folder flag included, when
    // it closes the old pack.
    pack.folder = folder;
}

bool pack_system_refresh(std::string* error) {
    if (!pack.open) {
        *error = "no pack is open";
        return false;
    }
    // Open handles hold bases and sizes from the old directory, which would point at the wrong
    // bytes in the new one.
    for (const pack_handle& h : pack.handles)
        if (h.in_use) {
            *error = "'" + pack.path + "': a file of it is still being read";
            return false;
        }
    pack_file file;
    pack_directory directory;
    bool folder = false;
    // The new file and directory are built in locals, so the old pack stays usable when either
    // fails.
    if (!open_path(pack.path.c_str(), &file, &folder, error) ||
        !pack_directory_read(file, pack.path.c_str(), &directory, error)) {
        pack_file_close(&file);
        // One line: the reader's "; halting" ending is no end here.
        const std::string tail = "; halting\n";
        if (error->size() >= tail.size() && error->compare(error->size() - tail.size(), tail.size(), tail) == 0)
            error->erase(error->size() - tail.size());
        while (!error->empty() && error->back() == '\n') error->pop_back();
        if (error->find(pack.path) == std::string::npos) *error = "'" + pack.path + "': " + *error;
        // Even on failure, the cache restarts empty over the old file. If that allocation fails,
        // the pack is marked closed rather than left without a cache.
        pack_cache_free();
        if (!start_cache()) pack.open = false;  // no cache: nothing more can be read
        return false;
    }
    // The cache holds the old file, so it is freed before that file is closed, then started again
    // over the new one.
    pack_cache_free();
    pack_file_close(&pack.file);
    pack.file = file;
    pack.directory = std::move(directory);
    pack.folder = folder;
    if (!start_cache()) {
        *error = "'" + pack.path + "': alloc failed";
        pack.open = false;
        return false;
    }
    return true;
}

bool pack_system_is_folder() { return pack.open && pack.folder; }

void pack_system_close() {
    pack_cache_free();
    pack_file_close(&pack.file);
    pack = pack_state{};
}

int pack_open_stream(const char* name, const char* pack_name, int window, int prefetch) {
    if (!pack.open || !name) return -1;
    if (!pack_name || !pack_name_equal(pack_name, pack.name.c_str()))
        halt("tried to open from unknown pack file (%s)\n", pack_name ? pack_name : "");

    int handle = 0;
    while (handle < PACK_HANDLE_COUNT && pack.handles[handle].in_use) ++handle;
    if (handle == PACK_HANDLE_COUNT) return -1;
    pack_entry entry;
    if (!pack_directory_find(pack.directory, name, &entry)) return -1;

    pack_handle& h = pack.handles[handle];
    h.in_use = true;
    h.base = entry.offset;
    h.size = entry.size;
    h.position = 0;
    // 0 or any window below PACK_MIN_WINDOW becomes PACK_MIN_WINDOW; larger windows stay.
    h.window = window > PACK_MIN_WINDOW - 1 ? window : PACK_MIN_WINDOW;
    tell_demand(handle);
    // Prefetch bytes round up to blocks. The cache caps them at the handle's read-ahead, the
    // blocks left and its slot count, then steps until they are in.
    if (prefetch > 0) pack_cache_prefetch(handle, static_cast<int>((static_cast<int64_t>(prefetch) + PACK_BLOCK_SIZE - 1) / PACK_BLOCK_SIZE));
    return handle;
}

std::vector<std::string> pack_file_names() {
    std::vector<std::string> names;
    if (!pack.open) return names;
    pack_entry e;
    // Each entry's length is the step to the next one, so a zero or negative length would read the
    // same entry again.
    for (int p = 0; pack_directory_entry(pack.directory, p, &e); p += e.length) {
        names.emplace_back(e.name);
        if (e.length <= 0 || e.length > pack.directory.length - p) break;  // never loop, never leave the copy
    }
    return names;
}

int pack_open(const char* name, const char* pack_name) { return pack_open_stream(name, pack_name, 0, 0); }

int pack_read(int handle, void* buffer, int length) { return read_through_cache(handle, buffer, length, 1); }

int pack_read_available(int handle, void* buffer, int length) {
    return read_through_cache(handle, buffer, length, 0);
}

int pack_seek(int handle, int offset, int whence) {
    pack_handle* h = handle_at(handle);
    if (!h) return -1;
    int64_t position;
    switch (whence) {
        case 0: position = offset; break;
        // 64-bit sums keep position plus offset from overflowing before the clamp. On a 100-byte
        // entry, -10 from the end gives 90, and 500 from the start gives 100.
        case 1: position = static_cast<int64_t>(h->position) + offset; break;
        case 2: position = static_cast<int64_t>(h->size) + offset; break;
        default: return -1;
    }
    if (position < 0) position = 0;
    if (position > h->size) position = h->size;
    h->position = static_cast<int>(position);
    tell_demand(handle);
    return h->position;
}

int pack_eof(int handle) {
    pack_handle* h = handle_at(handle);
    if (!h) return -1;
    return h->position >= h->size ? 1 : 0;
}

int pack_close(int handle) {
    pack_handle* h = handle_at(handle);
    if (!h) return -1;
    *h = pack_handle{};
    // Reader block -1 marks the cache reader idle, so its blocks can be reused.
    pack_cache_set_demand(handle, -1, 0);
    return 0;
}

char* pack_read_whole_file(const char* name, const char* pack_name, int* size) {
    int handle = pack_open(name, pack_name);
    if (handle < 0) return nullptr;
    // Seeking to the end returns the entry's size, and the handle then goes back to the start. An
    // empty entry yields a one-byte buffer holding just the zero.
    int length = pack_seek(handle, 0, 2);
    pack_seek(handle, 0, 0);
    char* text = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (!text) {
        pack_close(handle);
        return nullptr;
    }
    int got = pack_read(handle, text, length);
    pack_close(handle);
    if (got != length) {
        std::free(text);
        return nullptr;
    }
    text[length] = '\0';
    if (size) *size = length;
    return text;
}
