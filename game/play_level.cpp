// One level from loading to fade-out.
#include "game/play_level.h"

#include <cstdio>

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/autoplay.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "core/exit.h"
#include "game/fade.h"
#include "game/frame.h"
#include "game/level_frames.h"
#include "game/level_reload.h"
#include "game/online.h"
#include "net/synctest.h"
#include "sound/music.h"

namespace {

struct play_level_state {
    int synctest_distance = 0;  // 0: frames are played once
    level_frames* frames = nullptr;  // the saved states of the sync test, made when first needed
};

play_level_state playing;

// The level's frames one after another, each played again from
// synctest_distance frames back and compared (see net/synctest.h); a
// difference ends the program with the frame and the part of the state.
void synctest_loop() {
    if (!playing.frames) playing.frames = new level_frames;
    level_frames* frames = playing.frames;
    frame_rules(1);
    level_frames_start(frames, false);
    synctest_session session;
    std::string error;
    if (!synctest_start(&session, level_frames_callbacks(frames), playing.synctest_distance, &error))
        Shutdown("%s\n", error.c_str());
    while (!level_play.level_over) {
        frame_draw(1);
        frame_show(1, 0);
        level_frames_keep_input(frames, frames->frame, platform_input());
        if (synctest_frame(&session, platform_input().pads) == SYNCTEST_MISMATCH)
            Shutdown("%s\n", synctest_message(&session).c_str());
        level_frames_music_follows();
        music_show_title();
        music_update();
        autoplay_level_observe();
    }
}

// The players as the level began, for a level that starts again (F5).
struct level_start {
    player_slot slots[PLAYER_COUNT];
    level_reload_heroes heroes;
    int32_t credits;
};

level_start remember_start() {
    level_start start{};
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        start.slots[p] = player_slots[p];
        if (const model_def* hero = player_slots[p].model)
            std::snprintf(start.heroes.name[p], MODEL_NAME_SIZE, "%s", hero->name);
    }
    start.credits = level_play.credits;
    return start;
}

// The fighters of the players with lives, at the level's start, and the
// autoplay's figures from there.
void put_fighters_in(const char* path) {
    game_time = 0;
    for (int p = 0; p < PLAYER_COUNT; ++p)
        if (player_slots[p].lives > 0) player_spawn(p);
    autoplay_level_begin(path);
}

// After a reload: the level starts again as it began, with the reloaded
// models of the heroes it began with.
void start_again(const char* path, const level_start& start) {
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        player_slot& slot = player_slots[p];
        const player_slot& was = start.slots[p];
        slot.model = start.heroes.name[p][0] ? model_find(start.heroes.name[p]) : nullptr;
        slot.remap = was.remap;
        slot.score = was.score;
        slot.lives = was.lives;
        slot.carried_health = was.carried_health;
        slot.joining = was.joining;
    }
    level_play.credits = start.credits;
    level_play_reset(level_current());
    put_fighters_in(path);
}

}  // namespace

void play_level_set_synctest(int distance) { playing.synctest_distance = distance; }

int play_level(const char* path) {
    entity_free_all();
    level_play_begin(path);
    level_reload_forget_message();
    const level_start start = remember_start();
    put_fighters_in(path);

    if (online_active()) {
        online_level_loop();  // the online clock plays the frames: F5 is not for them
    } else if (playing.synctest_distance > 0) {
        synctest_loop();  // frames played again: F5 is not for them
    } else {
        while (!level_play.level_over) {
            frame_update(1, 0);
            autoplay_level_observe();
            if ((platform_input().events & FRAME_EVENT_RELOAD) && level_reload(path, start.heroes))
                start_again(path, start);
        }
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
