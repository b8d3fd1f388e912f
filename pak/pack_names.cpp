// The names of a pack, checked as a folder holds them: every name a path
// inside the folder, no two names on the same path.
#include "pak/pack_names.h"

#include <map>

#include "pak/pack_directory.h"

namespace {

// The name as the engine compares it: case and "\" folded.
std::string folded(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = static_cast<char>(pack_name_fold(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool pack_safe_name(const std::string& raw) {
    std::string name = raw;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive prefix
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) return part != ".";  // "." would name the folder itself
        start = slash + 1;
    }
}

std::vector<pack_name_problem> pack_name_problems(const std::vector<std::string>& names) {
    std::vector<pack_name_problem> problems;
    std::map<std::string, std::string> seen;  // folded name -> the first name so folded
    for (const std::string& name : names) {
        if (!pack_safe_name(name))
            problems.push_back({"\"" + name + "\" is not a path inside the folder it is extracted to", false});
        auto [at, added] = seen.emplace(folded(name), name);
        // Extract writes neither of two names when one is refused anyway.
        if (!added)
            problems.push_back({"\"" + at->second + "\" and \"" + name +
                                    "\" are the same name to the engine; only the first can be opened",
                                pack_safe_name(at->second) && pack_safe_name(name)});
    }
    // "a" and "a/b": a file cannot also be a folder.
    for (const std::string& name : names) {
        std::string key = folded(name);
        for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
            auto file = seen.find(key.substr(0, slash));
            if (file != seen.end())
                problems.push_back({"\"" + file->second + "\" is a file and also the folder of \"" + name + "\"",
                                    pack_safe_name(file->second) && pack_safe_name(name)});
        }
    }
    return problems;
}
