// Model file checks: a small reader of the script text that follows the
// sticky loader state (offset, body box, attack box, power) frame by frame.

#include "check.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

static std::vector<std::string> words_of(const std::string& line) {
    std::string useful = line.substr(0, line.find('#'));
    std::istringstream in(useful);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

static std::string lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower((unsigned char)ch));
    return s;
}

static bool read_text(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines->push_back(l);
    }
    return true;
}

// Boxes may differ from the drawn ones by a few pixels on each edge.
static bool near(const rect& a, const rect& b, int slack) {
    return std::abs(a.x0 - b.x0) <= slack && std::abs(a.y0 - b.y0) <= slack && std::abs(a.x1 - b.x1) <= slack &&
           std::abs(a.y1 - b.y1) <= slack;
}

static bool check_model(const content& c, const std::string& demo_dir, const std::string& path, std::string* error) {
    std::vector<std::string> lines;
    if (!read_text(demo_dir + "/" + path, &lines)) {
        *error = "cannot read model file '" + path + "'";
        return false;
    }
    int ox = 0, oy = 0, power = 0;
    rect bbox{}, attack{};
    bool in_anim = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        auto w = words_of(lines[n]);
        if (w.empty()) continue;
        std::string cmd = lower(w[0]);
        auto num = [&](size_t i) { return i < w.size() ? int(std::strtol(w[i].c_str(), nullptr, 10)) : 0; };
        auto where = [&] { return "'" + path + "' line " + std::to_string(n + 1); };
        if (cmd == "anim") {
            in_anim = true;
            ox = oy = power = 0;
            bbox = attack = {};
        } else if (cmd == "offset") {
            ox = num(1);
            oy = num(2);
        } else if (cmd == "bbox") {
            bbox = {num(1), num(2), num(1) + num(3), num(2) + num(4)};
        } else if (cmd == "attack" || cmd == "blast" || cmd == "burn") {
            attack = {num(1), num(2), num(1) + num(3), num(2) + num(4)};
            power = num(5);
        } else if (cmd == "icon") {
            if (!c.pictures.count(w.size() > 1 ? w[1] : "")) {
                *error = "no picture '" + (w.size() > 1 ? w[1] : "") + "' for the icon in " + where();
                return false;
            }
        } else if (cmd == "frame") {
            if (!in_anim) {
                *error = "frame before any anim in " + where();
                return false;
            }
            std::string pic = w.size() > 1 ? w[1] : "";
            auto it = c.art.find(pic);
            if (it == c.art.end()) {
                *error = "no drawn frame '" + pic + "' in " + where();
                return false;
            }
            const frame_art& fa = it->second;
            if (ox != fa.hot_x || oy != fa.hot_y) {
                *error = "offset " + std::to_string(ox) + " " + std::to_string(oy) + " is not the hot spot " +
                         std::to_string(fa.hot_x) + " " + std::to_string(fa.hot_y) + " of '" + pic + "' in " + where();
                return false;
            }
            if (!bbox.empty() && !near(bbox, fa.body, 4)) {
                *error = "the body box does not sit on the body drawn in '" + pic + "' (" + where() + ")";
                return false;
            }
            if (bbox.empty() && !fa.body.empty()) {
                *error = "'" + pic + "' shows a body that cannot be hit (" + where() + ")";
                return false;
            }
            if (power > 0 && (fa.strike.empty() || !near(attack, fa.strike, 4))) {
                *error = "the attack box does not sit on the striking part of '" + pic + "' (" + where() + ")";
                return false;
            }
        }
    }
    return true;
}

bool check_models(const content& c, const std::string& demo_dir, std::string* error) {
    std::vector<std::string> lines;
    if (!read_text(demo_dir + "/data/models.txt", &lines)) {
        *error = "cannot read '" + demo_dir + "/data/models.txt'";
        return false;
    }
    for (const std::string& l : lines) {
        auto w = words_of(l);
        if (w.size() >= 3 && (lower(w[0]) == "know" || lower(w[0]) == "load"))
            if (!check_model(c, demo_dir, w[2], error)) return false;
    }
    return true;
}
