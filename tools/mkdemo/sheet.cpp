// Contact sheets. Each model gets one page: its frames in rows, each with the
// body box (green) and the attack box (red) traced over it, the hot spot
// marked by a small cross. Pictures with their own palette get one page each.

#include "sheet.h"

#include "colours.h"
#include "font.h"
#include "platform/png_write.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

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

bool sheets_write(const std::string& dir, const art_registry& art, const std::map<std::string, picture>& pictures,
                  const std::map<std::string, palette_rgb>& palettes) {
    std::filesystem::create_directories(dir);
    const palette_rgb pal = sheet_palette();
    // group the frames by model folder
    std::map<std::string, std::vector<const std::pair<const std::string, frame_art>*>> by_folder;
    for (const auto& e : art) by_folder[e.first.substr(0, e.first.rfind('/'))].push_back(&e);
    bool ok = true;
    for (const auto& [folder, frames] : by_folder) {
        int cw = 0, ch = 0;
        for (auto* f : frames) {
            cw = std::max(cw, f->second.pic.w);
            ch = std::max(ch, f->second.pic.h);
        }
        cw += 6;
        ch += 16;
        int cols = std::max(1, std::min(int(frames.size()), 900 / cw));
        int rows = (int(frames.size()) + cols - 1) / cols;
        picture page(cols * cw + 4, rows * ch + 20, SHEET_BG);
        text_draw(page, 4, 4, folder, SHEET_TEXT);
        for (size_t i = 0; i < frames.size(); ++i) {
            const frame_art& fa = frames[i]->second;
            int ox = 4 + int(i % cols) * cw, oy = 18 + int(i / cols) * ch;
            fill_rect(page, ox, oy, fa.pic.w, fa.pic.h, SHEET_CELL);
            blit(page, fa.pic, ox, oy);
            frame_rect(page, fa.body, ox, oy, SHEET_BODY);
            frame_rect(page, fa.strike, ox, oy, SHEET_ATTACK);
            for (int k = -2; k <= 2; ++k) {
                page.set(ox + fa.hot_x + k, oy + fa.hot_y, SHEET_HOT);
                page.set(ox + fa.hot_x, oy + fa.hot_y + k, SHEET_HOT);
            }
            std::string name = frames[i]->first.substr(frames[i]->first.rfind('/') + 1);
            text_draw(page, ox, oy + fa.pic.h + 2, name, SHEET_TEXT);
        }
        std::string file = folder.substr(folder.rfind('/') + 1);
        ok = write_page(dir + "/model_" + file + ".png", page, pal) && ok;
    }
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
    return ok;
}
