// Model file checks: a small reader of the script text that follows the
// sticky loader state (offset, body box, attack box, power) frame by frame.

#include "check.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

// Drops everything from the first '#' and splits the rest on whitespace. So "frame
// data/chars/kira/jab1 # note" gives two words, and a comment-only line gives none.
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

// Strips a trailing carriage return so that CRLF files read like LF ones. Fails only when the file
// cannot be opened.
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
    // Compared corner by corner and inclusive: with slack 4, an edge 4 pixels off passes and one 5
    // pixels off fails.
    return std::abs(a.x0 - b.x0) <= slack && std::abs(a.y0 - b.y0) <= slack && std::abs(a.x1 - b.x1) <= slack &&
           std::abs(a.y1 - b.y1) <= slack;
}

// Replays the script as the loader would. state carries offset, bbox, attack and power forward, an
// anim line resets all of it, and each frame line records a copy with its picture and 1-based line
// number. A missing number reads as 0.
bool model_frames(const std::string& demo_dir, const std::string& path, std::vector<model_frame_use>* frames,
                  std::vector<std::pair<std::string, int>>* icons, std::string* error) {
    std::vector<std::string> lines;
    if (!read_text(demo_dir + "/" + path, &lines)) {
        *error = "cannot read model file '" + path + "'";
        return false;
    }
    model_frame_use state;
    bool in_anim = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        auto w = words_of(lines[n]);
        if (w.empty()) continue;
        std::string cmd = lower(w[0]);
        auto num = [&](size_t i) { return i < w.size() ? int(std::strtol(w[i].c_str(), nullptr, 10)) : 0; };
        auto word = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
        if (cmd == "anim") {
            in_anim = true;
            state = model_frame_use{};
            state.anim = word(1);
        } else if (cmd == "offset") {
            state.offset_x = num(1);
            state.offset_y = num(2);
        } else if (cmd == "bbox") {
            // Box lines give left, top, width and height, turned into corners here: "bbox 10 20 30
            // 40" gives 10,20 to 40,60.
            state.bbox = {num(1), num(2), num(1) + num(3), num(2) + num(4)};
        } else if (cmd == "attack" || cmd == "blast" || cmd == "burn") {
            state.attack = {num(1), num(2), num(1) + num(3), num(2) + num(4)};
            // The fifth number is the power for attack, blast and burn alike. A zero attack line
            // sets power 0, which turns off the strike check for the following frames.
            state.power = num(5);
        } else if (cmd == "icon") {
            // Icon lines are gathered from anywhere in the file, together with their line numbers,
            // for check_model to look up among the finished pictures.
            icons->push_back({word(1), int(n + 1)});
        } else if (cmd == "frame") {
            if (!in_anim) {
                *error = "frame before any anim in '" + path + "' line " + std::to_string(n + 1);
                return false;
            }
            state.pic = word(1);
            state.line = int(n + 1);
            frames->push_back(state);
        }
    }
    return true;
}

// Takes the third word of each know or load line in the model list as a model file path relative
// to the demo folder. Lines with fewer than three words are ignored.
bool model_paths(const std::string& demo_dir, std::vector<std::string>* paths, std::string* error) {
    std::vector<std::string> lines;
    if (!read_text(demo_dir + "/data/models.txt", &lines)) {
        *error = "cannot read '" + demo_dir + "/data/models.txt'";
        return false;
    }
    for (const std::string& l : lines) {
        auto w = words_of(l);
        if (w.size() >= 3 && (lower(w[0]) == "know" || lower(w[0]) == "load")) paths->push_back(w[2]);
    }
    return true;
}

// Stops at the first problem. Icons are checked first, then each frame in turn: its picture
// exists, its offset equals the hot spot exactly, its body box is within 4 pixels, a drawn body is
// not left without a box, and a positive power has an attack box near the drawn strike.
static bool check_model(const content& c, const std::string& demo_dir, const std::string& path, std::string* error) {
    std::vector<model_frame_use> frames;
    std::vector<std::pair<std::string, int>> icons;
    if (!model_frames(demo_dir, path, &frames, &icons, error)) return false;
    auto where = [&](int line) { return "'" + path + "' line " + std::to_string(line); };
    for (const auto& [icon, line] : icons) {
        if (!c.pictures.count(icon)) {
            *error = "no picture '" + icon + "' for the icon in " + where(line);
            return false;
        }
    }
    for (const model_frame_use& f : frames) {
        auto it = c.art.find(f.pic);
        if (it == c.art.end()) {
            *error = "no drawn frame '" + f.pic + "' in " + where(f.line);
            return false;
        }
        const frame_art& fa = it->second;
        if (f.offset_x != fa.hot_x || f.offset_y != fa.hot_y) {
            *error = "offset " + std::to_string(f.offset_x) + " " + std::to_string(f.offset_y) +
                     " is not the hot spot " + std::to_string(fa.hot_x) + " " + std::to_string(fa.hot_y) + " of '" +
                     f.pic + "' in " + where(f.line);
            return false;
        }
        if (!f.bbox.empty() && !near(f.bbox, fa.body, 4)) {
            *error = "the body box does not sit on the body drawn in '" + f.pic + "' (" + where(f.line) + ")";
            return false;
        }
        if (f.bbox.empty() && !fa.body.empty()) {
            *error = "'" + f.pic + "' shows a body that cannot be hit (" + where(f.line) + ")";
            return false;
        }
        if (f.power > 0 && (fa.strike.empty() || !near(f.attack, fa.strike, 4))) {
            *error = "the attack box does not sit on the striking part of '" + f.pic + "' (" + where(f.line) + ")";
            return false;
        }
    }
    return true;
}

bool check_models(const content& c, const std::string& demo_dir, std::string* error) {
    std::vector<std::string> paths;
    if (!model_paths(demo_dir, &paths, error)) return false;
    for (const std::string& path : paths)
        if (!check_model(c, demo_dir, path, error)) return false;
    return true;
}

bool check_frame_edges(const content& c, std::string* error) {
    for (const auto& [path, fa] : c.art) {
        const picture& p = fa.pic;
        auto row = [&](int y) {
            for (int x = 0; x < p.w; ++x)
                if (p.get(x, y)) return true;
            return false;
        };
        auto column = [&](int x) {
            for (int y = 0; y < p.h; ++y)
                if (p.get(x, y)) return true;
            return false;
        };
        // Zero-size pictures have no edge to test.
        if (p.w == 0 || p.h == 0) continue;
        // Any nonzero pixel on an outer row or column means the figure was clipped by its canvas.
        // Edges are tested top, bottom, left, right, and the first one found is reported.
        const char* edge = row(0) ? "top" : row(p.h - 1) ? "bottom" : column(0) ? "left" : column(p.w - 1) ? "right" : nullptr;
        if (edge) {
            *error = "the frame '" + path + "' is cut at its " + edge + " edge (" + std::to_string(p.w) + "x" +
                     std::to_string(p.h) + " picture)";
            return false;
        }
    }
    return true;
}
