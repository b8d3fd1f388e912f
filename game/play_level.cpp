// One level from loading to fade-out.
#include "game/play_level.h"

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "engine/autoplay.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "game/fade.h"
#include "game/frame.h"
#include "sound/music.h"

int play_level(const char* path) {
    entity_free_all();
    level_play_begin(path);
    game_time = 0;
    for (int p = 0; p < PLAYER_COUNT; ++p)
        if (player_slots[p].lives > 0) player_spawn(p);
    autoplay_level_begin(path);

    while (!level_play.level_over) {
        frame_update(1, 0);
        autoplay_level_observe();
        if (level_play.level_complete && !entity_find_type(MODEL_TYPE_ENEMY)) level_play.level_over = 1;
    }
    screen_fade_out();

    // A fighter still standing keeps its health for the next level. One
    // lying dead loses the life it was about to lose, and starts the next
    // level, if any life is left, with its model's health.
    for (player_slot& slot : player_slots) {
        if (!slot.entity) continue;
        if (slot.entity->health > 0) {
            slot.carried_health = slot.entity->health;
        } else {
            slot.carried_health = 0;
            if (slot.lives > 0) --slot.lives;
        }
    }
    autoplay_level_end();
    music_stop();
    entity_free_all();
    level_play_end();
    return player_slots[0].lives > 0 || player_slots[1].lives > 0 ? 1 : 0;
}
