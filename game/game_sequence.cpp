// The game sequence: the set's entries from the player select to the end.
#include "game/game_sequence.h"

#include "core/game_clock.h"
#include "core/settings.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "game/fade.h"
#include "game/play_level.h"
#include "game/player_select.h"
#include "game/scene.h"
#include "game/stage_end.h"
#include "sound/music.h"

bool game_set_playable(const level_set& set) {
    for (int i = 0; i < set.count; ++i)
        if (set.entries[i] && !set.entries[i]->scene) return true;
    return false;
}

namespace {

// The key that ended the screen before a level (the hero readied with
// start, a scene skipped) is spent: still new in the level's first frame it
// would open the pause menu or make a fighter act.
void spend_keys() {
    for (player_slot& slot : player_slots) slot.newkeys = slot.presses = 0;
    all_newkeys = 0;
}

}  // namespace

int game_walk_set(const level_set& set, level_player_fn play) {
    int stage = 1;
    for (int i = 0; i < set.count; ++i) {
        if (!set.entries[i]) continue;
        const level_order_entry& entry = *set.entries[i];
        if (entry.scene) {
            scene_play(entry.path);
        } else {
            spend_keys();
            if (!play(entry.path)) {
                game_over_screen();
                return 0;
            }
        }
        if (entry.next) {
            stage_complete(stage);
            for (player_slot& slot : player_slots) slot.carried_health = 0;
            ++stage;
        }
    }
    // Kept at once, so that quitting now does not lose what it unlocks.
    ++game_settings.games_finished;
    settings_save();
    screen_fade_out();
    return 1;
}

void game_sequence(uint32_t join1, uint32_t join2, int set) {
    if (static_cast<uint32_t>(set) >= static_cast<uint32_t>(level_order_set_count())) return;
    const level_set& chosen = *level_order_set(set);
    // A set with nothing to play would count a finished game for nothing.
    if (!game_set_playable(chosen)) return;
    model_set_secrets_unlocked(chosen.ifcomplete);
    if (player_select(join1, join2)) game_walk_set(chosen, play_level);
    music_stop();
}
