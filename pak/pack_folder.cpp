// A folder read as a pack: a directory made in memory, the files' bytes
// read from the folder at the places the layout gives them.
#include "pak/pack_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/console.h"
#include "pak/pack_layout.h"
#include "pak/pack_names.h"

namespace fs = std::filesystem;

namespace {

// The pack a folder stands for: every file at its place, then the directory.
struct folder_pack {
    std::vector<pack_folder_file> files;
    std::vector<int64_t> offsets;    // of each file, ascending
    std::vector<uint8_t> directory;  // from directory_at to the end
    int64_t directory_at = 0;
    int64_t size = 0;
};

// Whether path lies inside root (both canonical).
bool inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

// Reads length bytes of a file at offset into buffer. The file is opened
// without following a link at its end (the scan resolved every link, so a
// link there now is not the file the folder was read with). Bytes the file
// no longer has stay as they are. False when it cannot be opened or read.
bool read_file(const std::string& path, int64_t offset, uint8_t* buffer, int64_t length) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int64_t done = 0;
    bool ok = true;
    while (done < length) {
        ssize_t n = pread(fd, buffer + done, static_cast<std::size_t>(length - done), static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += n;
    }
    close(fd);
    return ok;
}

int folder_read(void* context, int64_t offset, void* out, int length) {
    const folder_pack& pack = *static_cast<folder_pack*>(context);
    if (offset < 0 || length < 0) return -1;
    if (offset >= pack.size) return 0;
    const int64_t n = std::min<int64_t>(length, pack.size - offset);
    uint8_t* buffer = static_cast<uint8_t*>(out);
    std::memset(buffer, 0, static_cast<std::size_t>(n));  // the gaps between files are zeros
    const int64_t end = offset + n;
    // The first file that ends after offset, then every one that starts before end.
    std::size_t i = static_cast<std::size_t>(
        std::upper_bound(pack.offsets.begin(), pack.offsets.end(), offset) - pack.offsets.begin());
    if (i > 0) --i;
    for (; i < pack.files.size() && pack.offsets[i] < end; ++i) {
        const int64_t from = std::max(offset, pack.offsets[i]);
        const int64_t to = std::min(end, pack.offsets[i] + pack.files[i].size);
        if (from >= to) continue;
        if (!read_file(pack.files[i].path, from - pack.offsets[i], buffer + (from - offset), to - from)) return -1;
    }
    if (end > pack.directory_at) {
        const int64_t from = std::max(offset, pack.directory_at);
        std::memcpy(buffer + (from - offset), pack.directory.data() + (from - pack.directory_at),
                    static_cast<std::size_t>(end - from));
    }
    return static_cast<int>(n);
}

int folder_ready(void*) { return 1; }

void folder_close(void* context) { delete static_cast<folder_pack*>(context); }

const pack_file_ops folder_ops = {folder_read, folder_ready, folder_close};

}  // namespace

bool pack_folder_scan(const std::string& dir, std::vector<pack_folder_file>* files,
                      std::vector<std::string>* left_out, std::string* error) {
    files->clear();
    left_out->clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        *error = "'" + dir + "': " + (fs::exists(dir, ec) ? "not a folder" : "no such folder");
        return false;
    }
    const fs::path root = fs::canonical(dir, ec);
    if (ec) {
        *error = "'" + dir + "': cannot read the folder (" + ec.message() + ")";
        return false;
    }
    fs::recursive_directory_iterator it(root, ec), end;
    fs::path last = root;  // the folder being read, for a message when reading fails
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code entry_ec;
        last = it->is_directory(entry_ec) ? path : path.parent_path();
        const bool link = it->is_symlink(entry_ec);
        if (!link && !it->is_regular_file(entry_ec)) continue;
        std::string name = path.lexically_relative(root).generic_string();
        fs::path target = path;
        if (link) {
            if (fs::is_directory(path, entry_ec)) continue;  // not followed, as vykpak build does not
            target = fs::canonical(path, entry_ec);
            if (entry_ec || !inside(root, target) || !fs::is_regular_file(target, entry_ec)) {
                left_out->push_back(name);
                continue;
            }
        }
        const auto size = fs::file_size(target, entry_ec);
        if (entry_ec) {
            *error = "'" + dir + "': cannot read '" + name + "' (" + entry_ec.message() + ")";
            return false;
        }
        files->push_back({name, target.string(), static_cast<int64_t>(size)});
    }
    if (ec) {
        *error = "'" + dir + "': cannot read the folder '" + last.string() + "' (" + ec.message() + ")";
        return false;
    }
    std::sort(files->begin(), files->end(),
              [](const pack_folder_file& a, const pack_folder_file& b) { return a.name < b.name; });

    std::vector<std::string> names;
    for (const pack_folder_file& f : *files) names.push_back(f.name);
    std::vector<pack_name_problem> problems = pack_name_problems(names);
    if (!problems.empty()) {
        *error = "'" + dir + "': " + problems.front().text;
        if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more)";
        return false;
    }
    return true;
}

bool pack_folder_file_open(const std::string& dir, const std::vector<pack_folder_file>& files, pack_file* file,
                           std::string* error) {
    std::vector<std::string> names;
    std::vector<int64_t> sizes;
    for (const pack_folder_file& f : files) {
        names.push_back(f.name);
        sizes.push_back(f.size);
    }
    pack_layout layout;
    std::string problem;
    if (!pack_layout_plan(names, sizes, PACK_LAYOUT_ALIGNMENT, &layout, &problem)) {
        *error = "'" + dir + "': " + problem;
        return false;
    }
    folder_pack* pack = new folder_pack;
    pack->files = files;
    pack->offsets = layout.offsets;
    pack->directory = pack_layout_directory(names, layout);
    pack->directory_at = layout.directory;
    pack->size = layout.total;
    file->ops = &folder_ops;
    file->context = pack;
    file->size = layout.total;
    return true;
}

bool pack_folder_open(const std::string& dir, pack_file* file, std::string* error) {
    std::vector<pack_folder_file> files;
    std::vector<std::string> left_out;
    if (!pack_folder_scan(dir, &files, &left_out, error)) return false;
    for (const std::string& name : left_out)
        console_print("Folder '%s': '%s' is a link to no file inside the folder and is left out\n", dir.c_str(),
                      name.c_str());
    return pack_folder_file_open(dir, files, file, error);
}
