/*
 * Maps memory-card paths onto files under one settings directory, picked by save_dir_set or, on
 * first use, by save_dir_root from the environment. Every call resolves its card path through
 * save_dir_path and fails with -1 or false when that gives "". Writes go to a per-process
 * temporary file that is synced, closed and renamed over the target, and only then is the written
 * hook called; the shared write fault lets tests cut writes short.
 */
#include "seam/save_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct save_dir_state {
    std::string root;
    bool chosen = false;
    // -1 switches the fault off; any other value is the byte count at which write_all stops.
    long write_fault = -1;
    save_written_fn written = nullptr;
};

save_dir_state save_dir;

std::string default_root() {
    // Empty variables count as unset; with neither set the root stays empty and every save call
    // fails.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/vyk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vyk";
    return "";
}

// Creates every missing directory of path; true when it exists afterwards.
bool make_dirs(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t start = 0;
    // Each pass creates the prefix up to the next slash, and a leading slash gives an empty
    // prefix, which is skipped. For "a/b" it makes "a", then "a/b", and ends with start at 4, past
    // the size.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty()) {
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        start = slash + 1;
    }
    // EEXIST is also returned for an existing non-directory, so this last check is what proves a
    // directory is there.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool write_all(int fd, const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        // With a fault of 10 and 25 bytes to write, the chunk is cut to end at byte 10, and the
        // next pass returns false.
        if (save_dir.write_fault >= 0) {
            if (static_cast<long>(done) >= save_dir.write_fault) return false;
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(save_dir.write_fault) - done);
        }
        ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void save_dir_set(const std::string& dir) {
    save_dir.root = dir.empty() ? default_root() : dir;
    while (save_dir.root.size() > 1 && save_dir.root.back() == '/') save_dir.root.pop_back();
    save_dir.chosen = true;
}

std::string save_dir_root() {
    if (!save_dir.chosen) save_dir_set("");
    return save_dir.root;
}

std::string save_dir_path(const char* card_path) {
    std::string root = save_dir_root();
    if (root.empty() || !card_path) return "";
    std::string rel = card_path;
    // The "mc0:" prefix is optional; "mc0:/VYK/settings.sav" ends up as "VYK/settings.sav".
    if (rel.compare(0, 4, "mc0:") == 0) rel = rel.substr(4);
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    // Card paths are the program's own, but never let one leave the directory.
    std::size_t start = 0;
    while (start <= rel.size()) {
        std::size_t slash = rel.find('/', start);
        if (slash == std::string::npos) slash = rel.size();
        // Only a component that is exactly ".." is rejected; "..a" passes.
        if (rel.compare(start, slash - start, "..") == 0 && slash - start == 2) return "";
        start = slash + 1;
    }
    return rel.empty() ? root : root + "/" + rel;
}

int save_read(const char* card_path, void* buffer, std::size_t max) {
    std::string path = save_dir_path(card_path);
    if (path.empty()) return -1;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    // A file longer than max is read only up to max, with no error.
    std::size_t n = std::fread(buffer, 1, max, f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : static_cast<int>(n);
}

bool save_exists(const char* card_path) {
    std::string path = save_dir_path(card_path);
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int save_mkdir(const char* card_path) {
    std::string path = save_dir_path(card_path);
    return make_dirs(path) ? 0 : -1;
}

int save_write(const char* card_path, const void* data, std::size_t size) {
    std::string path = save_dir_path(card_path);
    if (path.empty()) return -1;
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && !make_dirs(path.substr(0, slash))) return -1;
    // The process id in the name keeps two processes from sharing one temporary file.
    std::string temp = path + ".tmp" + std::to_string(getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    bool ok = write_all(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is never left open.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return -1;
    }
    if (save_dir.written) save_dir.written();
    return 0;
}

void save_set_written_hook(save_written_fn hook) { save_dir.written = hook; }

void save_set_write_fault(long fail_after_bytes) { save_dir.write_fault = fail_after_bytes; }
