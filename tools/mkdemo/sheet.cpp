// Contact sheets. Each model gets one page: its animations in rows as its
// model file gives them, each frame with the body box (green) and the attack
// box (red) traced over it, the hot spot marked by a small cross. Pictures
// with their own palette get one page each, and each level one page that
// lays its panels out in their order.

#include "sheet.h"

#include "check.h"
#include "colours.h"
#include "font.h"
#include "seam/png_write.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

static constexpr uint8_t SHEET_BG = 250, SHEET_CELL = 251, SHEET_BODY = 252, SHEET_ATTACK = 253, SHEET_TEXT = 254, SHEET_HOT = 255;

static palette_rgb sheet_palette() {
    palette_rgb pal = shared_palette();
    auto set = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
        pal[size_t(i) * 3] = r;
        pal[size_t(i) * 3 + 1] = g;
        pal[size_t(i) * 3 + 2] = b;
    };
    set(0, 0, 0, 0);
    set(SHEET_BG, 72, 76, 92);
    set(SHEET_CELL, 112, 118, 136);
    set(SHEET_BODY, 40, 255, 90);
    set(SHEET_ATTACK, 255, 40, 40);
    set(SHEET_TEXT, 255, 255, 255);
    set(SHEET_HOT, 255, 255, 0);
    return pal;
}

static void frame_rect(picture& p, rect r, int ox, int oy, uint8_t c) {
    if (r.empty()) return;
    for (int x = r.x0; x < r.x1; ++x) {
        p.set(ox + x, oy + r.y0, c);
        p.set(ox + x, oy + r.y1 - 1, c);
    }
    for (int y = r.y0; y < r.y1; ++y) {
        p.set(ox + r.x0, oy + y, c);
        p.set(ox + r.x1 - 1, oy + y, c);
    }
}

static bool write_page(const std::string& path, const picture& page, const palette_rgb& pal) {
    std::string err;
    // pages are written twice the size so that single pixels can be judged
    picture big = scaled(page, 2);
    if (!png_write_indexed(path, big.px.data(), big.w, big.h, pal.data(), &err)) {
        std::fprintf(stderr, "mkdemo: %s\n", err.c_str());
        return false;
    }
    return true;
}

// One cell: the frame on a lighter ground, the model file's body box and (for
// a frame that strikes) its attack box, the hot spot, and the picture's name.
static void draw_cell(picture& page, int ox, int oy, const frame_art& fa, const model_frame_use& use) {
    fill_rect(page, ox, oy, fa.pic.w, fa.pic.h, SHEET_CELL);
    blit(page, fa.pic, ox, oy);
    frame_rect(page, use.bbox, ox, oy, SHEET_BODY);
    if (use.power > 0) frame_rect(page, use.attack, ox, oy, SHEET_ATTACK);
    for (int k = -2; k <= 2; ++k) {
        page.set(ox + use.offset_x + k, oy + use.offset_y, SHEET_HOT);
        page.set(ox + use.offset_x, oy + use.offset_y + k, SHEET_HOT);
    }
    text_draw(page, ox, oy + fa.pic.h + 2, use.pic.substr(use.pic.rfind('/') + 1), SHEET_TEXT);
}

// A model's page: one row per animation of its model file, its frames in
// order, each with the boxes the file gives it there. Drawn frames that no
// animation uses close the page in a row of their own.
static bool write_model_page(const std::string& dir, const content& c, const std::string& demo_dir,
                             const std::string& model_path, const palette_rgb& pal, std::string* error) {
    std::vector<model_frame_use> frames;
    std::vector<std::pair<std::string, int>> icons;
    if (!model_frames(demo_dir, model_path, &frames, &icons, error)) return false;
    const std::string folder = model_path.substr(0, model_path.rfind('/'));
    std::vector<std::pair<std::string, std::vector<model_frame_use>>> rows;
    std::set<std::string> used;
    for (const model_frame_use& f : frames) {
        if (!c.art.count(f.pic)) {
            *error = "no drawn frame '" + f.pic + "' in '" + model_path + "' line " + std::to_string(f.line);
            return false;
        }
        if (rows.empty() || rows.back().first != f.anim) rows.push_back({f.anim, {}});
        rows.back().second.push_back(f);
        used.insert(f.pic);
    }
    std::vector<model_frame_use> unused;
    for (auto it = c.art.lower_bound(folder + "/"); it != c.art.end() && it->first.rfind(folder + "/", 0) == 0; ++it) {
        if (used.count(it->first)) continue;
        model_frame_use u;
        u.pic = it->first;
        u.offset_x = it->second.hot_x;
        u.offset_y = it->second.hot_y;
        unused.push_back(u);
    }
    if (!unused.empty()) rows.push_back({"(unused)", unused});
    if (rows.empty()) return true;

    constexpr int LABEL_W = 96;
    int cw = 0, ch = 0;
    size_t most = 1;
    for (const auto& row : rows) {
        most = std::max(most, row.second.size());
        for (const model_frame_use& f : row.second) {
            cw = std::max(cw, c.art.at(f.pic).pic.w);
            ch = std::max(ch, c.art.at(f.pic).pic.h);
        }
    }
    cw += 6;
    ch += 16;
    picture page(LABEL_W + int(most) * cw + 4, int(rows.size()) * ch + 20, SHEET_BG);
    text_draw(page, 4, 4, model_path, SHEET_TEXT);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int oy = 18 + int(r) * ch;
        text_draw(page, 4, oy + 4, rows[r].first, SHEET_TEXT);
        for (size_t i = 0; i < rows[r].second.size(); ++i) {
            const model_frame_use& f = rows[r].second[i];
            draw_cell(page, LABEL_W + int(i) * cw, oy, c.art.at(f.pic), f);
        }
    }
    std::string file = folder.substr(folder.rfind('/') + 1);
    return write_page(dir + "/model_" + file + ".png", page, pal);
}

// The words of each line of a script text, comments dropped; empty when the
// file cannot be read.
static std::vector<std::vector<std::string>> script_lines(const std::string& path) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty()) {
            for (char& ch : w[0]) ch = char(std::tolower((unsigned char)ch));
            out.push_back(w);
        }
    }
    return out;
}

// A level's page: its panels in their order over the background tiled along
// the way (and the water under it), the floor holes, and the front panels
// tiled at their own width. The neon layers show in their first colours; the
// screen layers, which only lighten what lies under them, are left out.
static bool write_level_page(const std::string& dir, const content& c, const std::string& demo_dir, const std::string& level_path) {
    std::string background, water, front;
    std::vector<std::pair<std::string, std::string>> panels;  // normal and neon layer
    std::string order;
    std::vector<int> holes;
    for (const auto& w : script_lines(demo_dir + "/" + level_path)) {
        auto word = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
        if (w[0] == "background") background = word(1);
        else if (w[0] == "water") water = word(1);
        else if (w[0] == "frontpanel" && front.empty()) front = word(1);
        else if (w[0] == "panel") panels.push_back({word(1), word(2)});
        else if (w[0] == "order") order += word(1);
        else if (w[0] == "hole") holes.push_back(std::atoi(word(1).c_str()));
    }
    auto find = [&](const std::string& path) -> const picture* {
        auto it = c.pictures.find(path);
        return it == c.pictures.end() ? nullptr : &it->second;
    };
    int panel_w = 0;
    for (const auto& pn : panels)
        if (const picture* n = find(pn.first)) panel_w = std::max(panel_w, n->w);
    if (order.empty() || panel_w == 0) return true;
    picture page(int(order.size()) * panel_w, 240);
    const picture* bg = find(background);
    if (bg && bg->w > 0)
        for (int x = 0; x < page.w; x += bg->w) blit(page, *bg, x, 0);
    if (const picture* wt = find(water); wt && bg && wt->w > 0 && wt->h > 0)
        for (int y = bg->h; y < 160; y += wt->h)
            for (int x = 0; x < page.w; x += wt->w) blit(page, crop(*wt, 0, 0, wt->w, std::min(wt->h, 160 - y)), x, y);
    for (size_t i = 0; i < order.size(); ++i) {
        int k = std::tolower((unsigned char)order[i]) - 'a';
        if (k < 0 || k >= int(panels.size())) continue;
        if (const picture* n = find(panels[size_t(k)].first)) blit(page, *n, int(i) * panel_w, 0);
        if (const picture* n = find(panels[size_t(k)].second)) blit(page, *n, int(i) * panel_w, 0);
    }
    if (const picture* hole = find("data/sprites/hole"))
        for (int h : holes) blit(page, *hole, h, 199);
    if (const picture* f = find(front); f && f->w > 0)
        for (int x = 0; x < page.w; x += f->w) blit(page, *f, x, 0);
    auto pit = c.palettes.find(background);
    palette_rgb pal = pit != c.palettes.end() ? pit->second : shared_palette();
    std::string name = level_path.substr(level_path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return write_page(dir + "/level_" + name + ".png", page, pal);
}

bool sheets_write(const std::string& dir, const content& c, const std::string& demo_dir, std::string* error) {
    const palette_rgb pal = sheet_palette();
    const auto& pictures = c.pictures;
    const auto& palettes = c.palettes;
    std::vector<std::string> models;
    if (!model_paths(demo_dir, &models, error)) return false;
    for (const std::string& m : models)
        if (!write_model_page(dir, c, demo_dir, m, pal, error)) return false;
    bool ok = true;
    // every picture: with its own palette when it has one, else on the shared one
    std::vector<std::pair<std::string, const picture*>> small;
    for (const auto& [path, pic] : pictures) {
        auto pit = palettes.find(path);
        if (pit != palettes.end()) {
            std::string file = path;
            std::replace(file.begin(), file.end(), '/', '_');
            ok = write_page(dir + "/pic_" + file + ".png", pic, pit->second) && ok;
        } else {
            small.push_back({path, &pic});
        }
    }
    if (!small.empty()) {
        // sprites without a palette of their own share one page
        int x = 4, y = 4, row_h = 0, width = 1000;
        std::vector<std::pair<int, int>> at;
        for (auto& s : small) {
            int w = std::max(s.second->w, 8 * int(s.first.size() - s.first.rfind('/')));
            if (x + w > width) {
                x = 4;
                y += row_h + 14;
                row_h = 0;
            }
            at.push_back({x, y});
            x += w + 8;
            row_h = std::max(row_h, s.second->h);
        }
        picture page(width, y + row_h + 20, SHEET_BG);
        for (size_t i = 0; i < small.size(); ++i) {
            fill_rect(page, at[i].first, at[i].second, small[i].second->w, small[i].second->h, SHEET_CELL);
            blit(page, *small[i].second, at[i].first, at[i].second);
            text_draw(page, at[i].first, at[i].second + small[i].second->h + 2, small[i].first.substr(small[i].first.rfind('/') + 1), SHEET_TEXT);
        }
        ok = write_page(dir + "/sprites.png", page, pal) && ok;
    }
    // every level the level order names (a demo folder without one has none)
    for (const auto& w : script_lines(demo_dir + "/data/levels.txt"))
        if (w[0] == "file" && w.size() > 1) ok = write_level_page(dir, c, demo_dir, w[1]) && ok;
    return ok;
}
