/*
 * Implements the pack-test helpers: a console sink that appends printed text to a string, and an
 * in-memory pack file layer whose reads are logged by offset and can be made to fail or to report
 * busy. The pattern generator gives test bytes whose value depends on both position and seed.
 */
#include "pak_test_util.h"

#include <cstring>

#include "core/console.h"

namespace {

void append(void* user, const char* text, std::size_t length) {
    static_cast<std::string*>(user)->append(text, length);
}

// Logs the offset before anything else, so failed and past-end reads are counted too. A read at
// fail_offset answers -1, at or past the end 0, otherwise what remains up to length: offset 8 of
// 10 bytes with length 5 copies 2.
int counting_read(void* context, int64_t offset, void* buffer, int length) {
    counting_file* f = static_cast<counting_file*>(context);
    f->reads.push_back(offset);
    if (offset == f->fail_offset) return -1;
    int64_t size = static_cast<int64_t>(f->bytes.size());
    if (offset >= size) return 0;
    int n = size - offset < length ? static_cast<int>(size - offset) : length;
    std::memcpy(buffer, f->bytes.data() + offset, static_cast<std::size_t>(n));
    return n;
}

// Every call is counted; while busy_steps is positive it answers 0 and uses one up.
int counting_ready(void* context) {
    counting_file* f = static_cast<counting_file*>(context);
    ++f->ready_calls;
    if (f->busy_steps > 0) {
        --f->busy_steps;
        return 0;
    }
    return 1;
}

const pack_file_ops counting_ops = {counting_read, counting_ready, nullptr};

}  // namespace

console_capture::console_capture() { console_set_sink(append, &text); }
console_capture::~console_capture() { console_set_sink(nullptr, nullptr); }

// Takes the size from bytes at this moment, so bytes must be filled before the layer is made.
pack_file counting_file::file() {
    pack_file f;
    f.ops = &counting_ops;
    f.context = this;
    f.size = static_cast<int64_t>(bytes.size());
    return f;
}

std::vector<uint8_t> pattern(std::size_t size, unsigned seed) {
    std::vector<uint8_t> out(size);
    // With seed 1 the value is 7 at i = 0 and 138 at i = 1.
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>((i * 131 + i / 251 + seed * 7) & 0xff);
    return out;
}
