// Quick play: a level straight after the start-up.
#include "spine/quick_play.h"

#include <cstring>

#include "core/exit.h"
#include "core/version.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "gfx/video.h"
#include "game/play_level.h"
#include "pak/pack.h"

namespace {

constexpr int QUICK_PLAY_LIVES = 3;
constexpr int QUICK_PLAY_CREDITS = 4;

}  // namespace

void quick_play(const char* path, const char* hero_name, int players) {
    const int handle = pack_open(path, pack_name);
    if (handle < 0) Shutdown("Quick play: level '%s' is not in the pack\n", path);
    pack_close(handle);

    model_def* hero = nullptr;
    if (hero_name && hero_name[0]) {
        hero = model_find(hero_name);
        if (!hero || hero->type != MODEL_TYPE_PLAYER) Shutdown("Quick play: unknown hero '%s'\n", hero_name);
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
