// vykpak list, extract and verify: the pack is opened and its directory
// checked exactly as the engine does, then walked entry by entry.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <cstring>

#include "pak/pack_directory.h"
#include "tools/vykpak/vykpak.h"

namespace fs = std::filesystem;

namespace {

// An open pack with a checked directory; closes its file when done.
struct open_pack {
    pack_file file;
    pack_directory directory;
    ~open_pack() { pack_file_close(&file); }
};

// The reader's message without its "halting" ending, led by the file's name
// unless it already holds it.
std::string tool_message(const std::string& path, std::string message) {
    for (const char* tail : {"; halting\n", "\n"}) {
        std::string t = tail;
        if (message.size() >= t.size() && message.compare(message.size() - t.size(), t.size(), t) == 0)
            message.erase(message.size() - t.size());
    }
    if (message.find(path) != std::string::npos) return message;
    return path + ": " + message;
}

bool open_checked(const std::string& path, open_pack* pack) {
    int result = 0;
    if (!pack_file_open_path(path.c_str(), &pack->file, &result)) {
        vykpak_error("%s: cannot open (%s)", path.c_str(), std::strerror(-result));
        return false;
    }
    std::string error;
    if (!pack_directory_read(pack->file, path.c_str(), &pack->directory, &error)) {
        vykpak_error("%s", tool_message(path, error).c_str());
        return false;
    }
    return true;
}

std::vector<pack_entry> entries_of(const pack_directory& dir) {
    std::vector<pack_entry> out;
    pack_entry e;
    for (int p = 0; pack_directory_entry(dir, p, &e); p += e.length) out.push_back(e);
    return out;
}

std::string slashed(const char* name) {
    std::string out = name;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// Copies the entry's contents to path.
bool write_entry(const open_pack& pack, const pack_entry& e, const fs::path& path, const std::string& pak) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        vykpak_error("%s: cannot write", path.string().c_str());
        return false;
    }
    std::vector<char> chunk(1 << 16);
    for (int done = 0; done < e.size;) {
        int n = e.size - done < static_cast<int>(chunk.size()) ? e.size - done : static_cast<int>(chunk.size());
        if (pack_file_read(pack.file, static_cast<int64_t>(e.offset) + done, chunk.data(), n) != n) {
            vykpak_error("%s: cannot read \"%s\"", pak.c_str(), e.name);
            return false;
        }
        out.write(chunk.data(), n);
        done += n;
    }
    out.close();
    if (!out) {
        vykpak_error("%s: cannot write", path.string().c_str());
        return false;
    }
    return true;
}

// Whether path, once its folders exist, lies inside root (no link leads out).
bool inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto [end, unused] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    (void)unused;
    return end == r.end();
}

}  // namespace

void vykpak_error(const char* format, ...) {
    std::fputs("vykpak: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

bool vykpak_safe_name(const std::string& raw) {
    std::string name = slashed(raw.c_str());
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive prefix
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

int vykpak_list(const std::string& pak) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    for (const pack_entry& e : entries_of(pack.directory)) std::printf("%s\t%d\t%d\n", e.name, e.offset, e.size);
    return 0;
}

int vykpak_extract(const std::string& pak, const std::string& dir, const std::vector<std::string>& names) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    int status = 0;
    std::vector<pack_entry> wanted;
    if (names.empty()) {
        wanted = entries_of(pack.directory);
    } else {
        for (const std::string& name : names) {
            pack_entry e;
            if (pack_directory_find(pack.directory, name.c_str(), &e)) {
                wanted.push_back(e);
            } else {
                vykpak_error("%s: no file \"%s\"", pak.c_str(), name.c_str());
                status = 1;
            }
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        vykpak_error("%s: cannot create the folder", dir.c_str());
        return 1;
    }
    for (const pack_entry& e : wanted) {
        if (!vykpak_safe_name(e.name)) {
            vykpak_error("%s: refusing \"%s\": the name leads outside %s", pak.c_str(), e.name, dir.c_str());
            status = 1;
            continue;
        }
        // Links already in the folder could still lead out: the folders are
        // checked before they are made, the file before it is written.
        fs::path path = fs::path(dir) / slashed(e.name);
        bool safe = inside(dir, path.parent_path());
        if (safe) fs::create_directories(path.parent_path(), ec);
        if (!safe || !inside(dir, path)) {
            vykpak_error("%s: refusing \"%s\": its path leads outside %s", pak.c_str(), e.name, dir.c_str());
            status = 1;
            continue;
        }
        if (!write_entry(pack, e, path, pak)) status = 1;
    }
    return status;
}

int vykpak_verify(const std::string& pak) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    std::vector<pack_entry> entries = entries_of(pack.directory);
    std::map<std::string, std::string> seen;
    int status = 0;
    for (const pack_entry& e : entries) {
        std::string key = e.name;
        for (char& c : key) c = static_cast<char>(pack_name_fold(static_cast<unsigned char>(c)));
        auto [at, added] = seen.emplace(key, e.name);
        if (!added) {
            vykpak_error("%s: \"%s\" and \"%s\" are the same name; only the first can be opened", pak.c_str(),
                         at->second.c_str(), e.name);
            status = 1;
        }
    }
    if (status == 0) std::printf("%s: ok, %zu files\n", pak.c_str(), entries.size());
    return status;
}
