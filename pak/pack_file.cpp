/*
 * Gives a pack file two ways to be read, a file on disk through its descriptor and a private copy
 * of bytes in memory, each as a read, ready and close table over a heap context that the pack_file
 * owns. The openers fill ops, context and size. The last three functions pass each call through
 * the table, and a pack_file without ops reads as failing and is always ready. Closing releases
 * the context and empties the pack_file, so a second close does nothing.
 */
#include "pak/pack_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// --- a file on disk, read with blocking positioned reads

struct disk_file {
    int fd;
};

// pread may return fewer bytes than asked, so this loops until length is reached. An EINTR is
// retried and a zero return ends the loop at end of file, so the total falls short only there. Any
// other error returns -1 and drops the bytes already read.
int disk_read(void* context, int64_t offset, void* buffer, int length) {
    int fd = static_cast<disk_file*>(context)->fd;
    int total = 0;
    while (total < length) {
        ssize_t n = pread(fd, static_cast<char*>(buffer) + total, static_cast<std::size_t>(length - total),
                          static_cast<off_t>(offset + total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;  // end of file
        total += static_cast<int>(n);
    }
    return total;
}

// disk_read returns only once the data is in the buffer, so no request is ever still under way.
int disk_ready(void*) { return 1; }

void disk_close(void* context) {
    disk_file* file = static_cast<disk_file*>(context);
    close(file->fd);
    delete file;
}

const pack_file_ops disk_ops = {disk_read, disk_ready, disk_close};

// --- a copy of the file's bytes in memory

int memory_read(void* context, int64_t offset, void* buffer, int length) {
    const std::vector<uint8_t>& bytes = *static_cast<std::vector<uint8_t>*>(context);
    int64_t size = static_cast<int64_t>(bytes.size());
    if (offset < 0 || length < 0) return -1;
    if (offset >= size) return 0;
    // Cuts the read at the end of the copy: with 100 bytes, offset 90 and length 16, it copies 10.
    int64_t n = size - offset < length ? size - offset : length;
    std::memcpy(buffer, bytes.data() + offset, static_cast<std::size_t>(n));
    return static_cast<int>(n);
}

int memory_ready(void*) { return 1; }

void memory_close(void* context) { delete static_cast<std::vector<uint8_t>*>(context); }

const pack_file_ops memory_ops = {memory_read, memory_ready, memory_close};

}  // namespace

bool pack_file_open_path(const char* path, pack_file* file, int* error) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = -errno;
        return false;
    }
    // The size comes from seeking to the end; pread ignores the file position, so leaving it there
    // does not affect reads.
    off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0) {
        *error = -errno;
        close(fd);
        return false;
    }
    file->ops = &disk_ops;
    file->context = new disk_file{fd};
    file->size = static_cast<int64_t>(size);
    return true;
}

pack_file pack_file_from_memory(const uint8_t* bytes, std::size_t size) {
    pack_file file;
    file.ops = &memory_ops;
    // The bytes are copied, so the caller's buffer may go away once this returns.
    file.context = new std::vector<uint8_t>(bytes, bytes + size);
    file.size = static_cast<int64_t>(size);
    return file;
}

pack_file pack_file_from_memory(const std::vector<uint8_t>& bytes) {
    return pack_file_from_memory(bytes.data(), bytes.size());
}

int pack_file_read(const pack_file& file, int64_t offset, void* buffer, int length) {
    if (!file.ops) return -1;
    return file.ops->read(file.context, offset, buffer, length);
}

int pack_file_ready(const pack_file& file) { return file.ops ? file.ops->ready(file.context) : 1; }

void pack_file_close(pack_file* file) {
    if (file->ops && file->ops->close) file->ops->close(file->context);
    *file = pack_file{};
}
