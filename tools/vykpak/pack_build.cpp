// vykpak build: every regular file under a folder, named by its path relative
// to the folder with forward slashes, in byte order of the names.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "pak/pack_directory.h"
#include "tools/vykpak/vykpak.h"
#include "tools/writers/pack_writer.h"

namespace fs = std::filesystem;

namespace {

std::string folded(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = static_cast<char>(pack_name_fold(static_cast<unsigned char>(c)));
    return out;
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

}  // namespace

int vykpak_build(const std::string& dir, const std::string& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        vykpak_error("%s: not a folder", dir.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!it->is_regular_file(ec)) continue;
        // An earlier output left inside the folder is not packed into the new one.
        if (same_file(path, out) || same_file(path, out + ".tmp")) continue;
        files.emplace_back(path.lexically_relative(dir).generic_string(), path);
    }
    if (ec) {
        vykpak_error("%s: %s", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    // Two names the reader cannot tell apart (a.txt and A.TXT) would hide one file.
    std::map<std::string, std::string> seen;
    for (const auto& [name, path] : files) {
        auto [at, added] = seen.emplace(folded(name), name);
        if (!added) {
            vykpak_error("%s: \"%s\" and \"%s\" are the same name in a pack", dir.c_str(), at->second.c_str(),
                         name.c_str());
            return 1;
        }
    }

    pack_writer writer;
    for (const auto& [name, path] : files) writer.add_file(name, path.string());
    std::string error;
    if (!writer.write(out, &error)) {
        vykpak_error("%s: %s", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s: %zu files, %llu bytes\n", out.c_str(), files.size(),
                static_cast<unsigned long long>(fs::file_size(out, ec)));
    return 0;
}
