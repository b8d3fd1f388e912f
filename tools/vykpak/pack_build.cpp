// vykpak build: every regular file under a folder, named by its path relative
// to the folder with forward slashes, in byte order of the names.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/vykpak/vykpak.h"
#include "tools/writers/pack_writer.h"

namespace fs = std::filesystem;

namespace {

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

}  // namespace

int vykpak_build(const std::string& dir, const std::string& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        vykpak_error("%s: %s", dir.c_str(), fs::exists(dir, ec) ? "not a folder" : "no such folder");
        return 1;
    }
    if (fs::is_directory(out, ec)) {
        vykpak_error("%s: is a folder; give the pack's file name", out.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    fs::recursive_directory_iterator it(dir, ec), end;
    fs::path last = dir;  // the folder being read, for a message when reading fails
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code folder_ec;
        last = it->is_directory(folder_ec) ? path : path.parent_path();
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        // An earlier output left inside the folder is not packed into the new one.
        if (same_file(path, out) || same_file(path, out + ".tmp")) continue;
        files.emplace_back(path.lexically_relative(dir).generic_string(), path);
    }
    if (ec) {
        vykpak_error("%s: cannot read the folder (%s)", last.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    // Two names the reader cannot tell apart (a.txt and A.TXT) would hide one file.
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    std::vector<pack_name_problem> problems = pack_name_problems(names);
    for (const pack_name_problem& p : problems) vykpak_error("%s: %s", dir.c_str(), p.text.c_str());
    if (!problems.empty()) return 1;

    pack_writer writer;
    for (const auto& [name, path] : files) writer.add_file(name, path.string());
    std::string error;
    if (!writer.write(out, &error)) {
        vykpak_error("%s", error.c_str());
        return 1;
    }
    std::printf("%s: %zu files, %llu bytes\n", out.c_str(), files.size(),
                static_cast<unsigned long long>(fs::file_size(out, ec)));
    return 0;
}
