// In-memory files with the pack reader's contracts: eight handles, reads that
// stop at the end, seeks clamped to the file.
#include "tools/writers/memory_files.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

struct memory_file {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct memory_handle {
    const memory_file* file = nullptr;  // nullptr: free
    int position = 0;
};

struct memory_file_set {
    std::deque<memory_file> files;  // a deque: open handles keep pointing at their file
    memory_handle handles[MEMORY_FILE_HANDLES];
    // Every name passed to memory_open, as given, whether it was found or not.
    std::vector<std::string> attempts;
};
// One shared set; memory_files_clear resets files, handles and attempts together.
memory_file_set memory;

// Lookup ignores case and treats backslashes as slashes: "Data\A.BMP" and "data/a.bmp" are one
// file.
std::string name_key(const char* name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '\\') c = '/';
    }
    return key;
}

memory_handle* handle_at(int handle) {
    if (handle < 0 || handle >= MEMORY_FILE_HANDLES || !memory.handles[handle].file) return nullptr;
    return &memory.handles[handle];
}

// The mode is ignored; a name never added, or every one of the MEMORY_FILE_HANDLES in use, gives
// -1, otherwise the lowest free handle, at position 0.
int memory_open(const char* name, const char*) {
    memory.attempts.emplace_back(name);
    std::string key = name_key(name);
    auto file = std::find_if(memory.files.begin(), memory.files.end(),
                             [&](const memory_file& f) { return f.name == key; });
    if (file == memory.files.end()) return -1;
    for (int h = 0; h < MEMORY_FILE_HANDLES; ++h) {
        if (!memory.handles[h].file) {
            memory.handles[h] = {&*file, 0};
            return h;
        }
    }
    return -1;
}

int memory_read(int handle, void* buffer, int length) {
    memory_handle* h = handle_at(handle);
    if (!h) return -1;
    int size = static_cast<int>(h->file->bytes.size());
    // Short reads at the end: 10 bytes asked with 4 left give 4, then 0.
    int n = std::min(length, size - h->position);
    if (n <= 0) return 0;
    std::memcpy(buffer, h->file->bytes.data() + h->position, n);
    h->position += n;
    return n;
}

int memory_seek(int handle, int offset, int whence) {
    memory_handle* h = handle_at(handle);
    if (!h) return -1;
    int64_t size = static_cast<int64_t>(h->file->bytes.size());
    // whence 0, 1 and 2 count from the start, the position and the end; the sum is taken in 64
    // bits and clamped, so in a 100-byte file -10 from the start gives 0 and 50 from the end gives
    // 100.
    int64_t base = whence == 0 ? 0 : whence == 1 ? h->position : whence == 2 ? size : -1;
    if (base < 0) return -1;
    h->position = static_cast<int>(std::clamp<int64_t>(base + offset, 0, size));
    return h->position;
}

int memory_close(int handle) {
    memory_handle* h = handle_at(handle);
    if (!h) return -1;
    *h = memory_handle{};
    return 0;
}

const image_file_ops memory_ops = {memory_open, memory_read, memory_seek, memory_close};

}  // namespace

void memory_files_clear() { memory = memory_file_set{}; }

void memory_files_add(const char* name, const std::vector<uint8_t>& bytes) {
    memory_files_add(name, bytes.data(), bytes.size());
}

void memory_files_add(const char* name, const uint8_t* data, size_t size) {
    std::string key = name_key(name);
    // A name already present has its bytes replaced in place, so open handles see the new
    // contents; a position past the new end then reads 0 bytes.
    for (memory_file& f : memory.files) {
        if (f.name == key) {
            f.bytes.assign(data, data + size);
            return;
        }
    }
    memory.files.push_back({key, std::vector<uint8_t>(data, data + size)});
}

int memory_files_open_count() {
    int n = 0;
    // Counts the handles in use.
    for (const memory_handle& h : memory.handles) n += h.file ? 1 : 0;
    return n;
}

const std::vector<std::string>& memory_files_attempts() { return memory.attempts; }

const image_file_ops* memory_files_ops() { return &memory_ops; }
