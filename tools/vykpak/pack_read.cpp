// vykpak list, extract and verify: the pack is opened and its directory
// checked exactly as the engine does, then walked entry by entry.
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "pak/pack_directory.h"
#include "tools/vykpak/vykpak.h"
#include "tools/writers/made_folders.h"

namespace fs = std::filesystem;

namespace {

// An open pack with a checked directory; closes its file when done.
struct open_pack {
    pack_file file;
    pack_directory directory;
    ~open_pack() { pack_file_close(&file); }
};

// The reader's message without its "halting" ending, led by the file's name
// unless the reader already gave it ("... in PATH: ...").
std::string tool_message(const std::string& path, std::string message) {
    for (const char* tail : {"; halting\n", "\n"}) {
        std::string t = tail;
        if (message.size() >= t.size() && message.compare(message.size() - t.size(), t.size(), t) == 0)
            message.erase(message.size() - t.size());
    }
    if (message.find(" in " + path + ": ") != std::string::npos) return message;
    return path + ": " + message;
}

bool open_checked(const std::string& path, open_pack* pack) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        vykpak_error("%s: is a folder, not a pack", path.c_str());
        return false;
    }
    int result = 0;
    if (!pack_file_open_path(path.c_str(), &pack->file, &result)) {
        vykpak_error("%s: cannot open (%s)", path.c_str(), std::strerror(-result));
        return false;
    }
    // Too short to hold the pointer to a directory: no pack at all.
    if (pack->file.size == 0) {
        vykpak_error("%s: is empty, not a pack", path.c_str());
        return false;
    }
    if (pack->file.size < 4) {
        vykpak_error("%s: not a pack (%lld bytes, too few for one)", path.c_str(),
                     static_cast<long long>(pack->file.size));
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

std::vector<std::string> names_of(const std::vector<pack_entry>& entries) {
    std::vector<std::string> out;
    for (const pack_entry& e : entries) out.push_back(e.name);
    return out;
}

std::string slashed(const char* name) {
    std::string out = name;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// Copies the entry's contents to path, through a temporary file renamed into
// place so a failed copy leaves an existing file whole.
bool write_entry(const open_pack& pack, const pack_entry& e, const fs::path& path, const std::string& pak) {
    const std::string target = path.string();
    const std::string temporary = target + ".tmp";
    errno = 0;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        vykpak_error("%s: cannot write (%s)", target.c_str(), std::strerror(errno));
        return false;
    }
    std::vector<char> chunk(1 << 16);
    bool written = true;
    for (int done = 0; done < e.size && written;) {
        int n = std::min(e.size - done, static_cast<int>(chunk.size()));
        if (pack_file_read(pack.file, static_cast<int64_t>(e.offset) + done, chunk.data(), n) != n) {
            std::fclose(out);
            std::remove(temporary.c_str());
            vykpak_error("%s: cannot read \"%s\"", pak.c_str(), e.name);
            return false;
        }
        written = std::fwrite(chunk.data(), 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
        done += n;
    }
    int reason = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        reason = errno;
    }
    std::error_code ec;
    if (written) fs::rename(temporary, path, ec);
    if (!written || ec) {
        std::remove(temporary.c_str());
        vykpak_error("%s: cannot write (%s)", target.c_str(), ec ? ec.message().c_str() : std::strerror(reason));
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

int vykpak_list(const std::string& pak) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    for (const pack_entry& e : entries_of(pack.directory)) std::printf("%s\t%d\t%d\n", e.name, e.offset, e.size);
    return 0;
}

int vykpak_extract(const std::string& pak, const std::string& dir, const std::vector<std::string>& names) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    std::vector<pack_entry> entries = entries_of(pack.directory);
    // Two names on one path: whichever were written last would win, so
    // nothing is.
    int status = 0;
    for (const pack_name_problem& p : pack_name_problems(names_of(entries)))
        if (p.whole_pack) {
            vykpak_error("%s: %s; nothing extracted", pak.c_str(), p.text.c_str());
            status = 1;
        }
    if (status != 0) return status;

    std::vector<pack_entry> wanted;
    if (names.empty()) {
        wanted = entries;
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
        if (wanted.empty()) return status;
    }
    made_folders folders;
    std::string error;
    if (!folders.make(dir, &error)) {
        vykpak_error("%s", error.c_str());
        folders.remove_empty();
        return 1;
    }
    for (const pack_entry& e : wanted) {
        if (!pack_safe_name(e.name)) {
            vykpak_error("%s: refusing \"%s\": the name leads outside %s", pak.c_str(), e.name, dir.c_str());
            status = 1;
            continue;
        }
        // Links already in the folder could still lead out: the folders are
        // checked before they are made, the file before it is written.
        fs::path path = fs::path(dir) / slashed(e.name);
        bool safe = inside(dir, path.parent_path());
        if (safe && !folders.make(path.parent_path(), &error)) {
            vykpak_error("%s", error.c_str());
            status = 1;
            continue;
        }
        if (!safe || !inside(dir, path)) {
            vykpak_error("%s: refusing \"%s\": its path leads outside %s", pak.c_str(), e.name, dir.c_str());
            status = 1;
            continue;
        }
        if (!write_entry(pack, e, path, pak)) status = 1;
    }
    if (status != 0) folders.remove_empty();
    return status;
}

int vykpak_verify(const std::string& pak) {
    open_pack pack;
    if (!open_checked(pak, &pack)) return 1;
    std::vector<pack_entry> entries = entries_of(pack.directory);
    std::vector<pack_name_problem> problems = pack_name_problems(names_of(entries));
    for (const pack_name_problem& p : problems) vykpak_error("%s: %s", pak.c_str(), p.text.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: ok, %zu files\n", pak.c_str(), entries.size());
    return 0;
}
