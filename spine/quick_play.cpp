// Quick play: a level straight after the start-up.
#include "spine/quick_play.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/exit.h"
#include "core/version.h"
#include "data/model.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "gfx/video.h"
#include "game/play_level.h"
#include "pak/pack.h"
#include "spine/suggest.h"

namespace {

constexpr int QUICK_PLAY_LIVES = 3;
constexpr int QUICK_PLAY_CREDITS = 4;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A pack name with "\" read as "/" and in lower case, as the pack compares.
std::string folded(const std::string& name) {
    std::string out = lower(name);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string file_part(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What to say after "level 'PATH' is not in the pack": the pack's files
// that end alike (the same file name in another folder, or a name a letter
// or two off); else the level files of the level order.
std::string level_suggestion(const char* path) {
    const std::string wanted = folded(path);
    std::vector<std::string> alike, names;
    for (const std::string& name : pack_file_names()) {
        const std::string f = folded(name);
        names.push_back(name);
        if (f.size() > wanted.size() && f.compare(f.size() - wanted.size(), wanted.size(), wanted) == 0 &&
            (wanted[0] == '/' || f[f.size() - wanted.size() - 1] == '/'))
            alike.push_back(name);
    }
    if (alike.empty()) {
        for (const std::string& name : names)
            if (file_part(folded(name)) == file_part(wanted)) alike.push_back(name);
    }
    if (alike.empty()) {
        std::string nearest = suggest_nearest(path, names);
        if (!nearest.empty()) alike.push_back(nearest);
    }
    if (!alike.empty()) {
        for (std::string& name : alike) name = "'" + name + "'";
        return "; did you mean " + suggest_list(alike, "or") + "?";
    }
    std::vector<std::string> levels;
    for (int s = 0; s < level_order_set_count(); ++s) {
        const level_set* set = level_order_set(s);
        for (int e = 0; e < set->count; ++e) {
            const level_order_entry* entry = set->entries[e];
            const std::string quoted = std::string("'") + entry->path + "'";
            if (!entry->scene && std::find(levels.begin(), levels.end(), quoted) == levels.end())
                levels.push_back(quoted);
        }
    }
    return levels.empty() ? "" : "; the level order plays " + suggest_list(levels);
}

// What to say after "unknown hero 'NAME'": the name probably meant, and the
// heroes there are (every player model, in load order).
std::string hero_suggestion(const char* name) {
    std::vector<std::string> heroes;
    for (int i = 0; i < model_count(); ++i)
        if (model_at(i)->type == MODEL_TYPE_PLAYER) heroes.emplace_back(model_at(i)->name);
    if (heroes.empty()) return "; the pack has no player models";
    std::string nearest = suggest_nearest(name, heroes);
    std::string heroes_are = (heroes.size() == 1 ? "the only hero is " : "the heroes are ") + suggest_list(heroes);
    if (nearest.empty()) return "; " + heroes_are;
    heroes_are[0] = 'T';  // a sentence of its own after the question
    return "; did you mean '" + nearest + "'? " + heroes_are;
}

}  // namespace

void quick_play(const char* path, const char* hero_name, int players) {
    const int handle = pack_open(path, pack_name);
    if (handle < 0) Shutdown("Quick play: level '%s' is not in the pack%s\n", path, level_suggestion(path).c_str());
    pack_close(handle);

    model_def* hero = nullptr;
    if (hero_name && hero_name[0]) {
        hero = model_find(hero_name);
        if (!hero || hero->type != MODEL_TYPE_PLAYER)
            Shutdown("Quick play: unknown hero '%s'%s\n", hero_name, hero_suggestion(hero_name).c_str());
    } else {
        hero = model_next_player(nullptr);
    }

    std::memset(player_slots, 0, sizeof player_slots);
    for (int p = 0; p < players && p < PLAYER_COUNT; ++p) {
        player_slot& slot = player_slots[p];
        slot.model = p == 0 ? hero : model_next_player(hero);
        slot.remap = p;
        slot.lives = QUICK_PLAY_LIVES;
    }
    level_play.credits = QUICK_PLAY_CREDITS;
    level_play_set_trace(true);
    play_level(path);
    video_end_run();  // the level's last picture is the run's screenshot
}
