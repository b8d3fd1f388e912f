// Playing one level: the fighters enter, the level's frames run until it is
// over, and a fighter's health is carried to the next level only while it
// stands; one lying dead loses its life as it would have.
#include <gtest/gtest.h>

#include <string>

#include "core/game_clock.h"
#include "core/timer.h"
#include "game/play_level.h"
#include "seam/platform.h"
#include "tests/engine/level_test_util.h"
#include "tests/support/capture.h"

namespace {

int health_at_end = 0;   // the fighter's health when the level ends
int frames_played = 0;

// The level's frames, seen from the present: the first one leaves the
// fighter with health_at_end and ends the level (the fighters' thinks stop).
void end_at_once() {
    if (level_play.level_over) return;  // the fade-out's presents
    ++frames_played;
    if (game_entity* f = player_slots[0].entity) f->health = health_at_end;
    level_play.level_over = 1;
}

class PlayLevel : public level_test {
protected:
    void SetUp() override {
        level_test::SetUp();
        scripted_backend::reset();
        scripted_backend::counts_per_present = TIMER_COUNTS_PER_SECOND / 60.0;  // the fade-out waits on it
        start_platform(scripted_backend::get());
        timer_get_interval(TICKS_PER_SECOND);
    }
    void TearDown() override {
        scripted_backend::reset();
        platform_stop();
        level_test::TearDown();
    }
};

TEST_F(PlayLevel, OnlyAStandingFightersHealthIsCarriedAndADeadOneLosesItsLife) {
    struct end_case {
        int health, lives;
        int carried, lives_after, result;
    };
    const end_case cases[] = {
        {30, 3, 30, 3, 1},
        {-10, 3, 0, 2, 1},  // lying dead: no health carried, the life lost
        {0, 1, 0, 0, 0},    // the last life: the game is over
    };
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.health);
        load_level("spawn Thug\ncoords 400 200 0\nat 1000000\n");
        std::memset(player_slots, 0, sizeof player_slots);
        player_slots[0].model = hero;
        player_slots[0].lives = c.lives;
        player_slots[1].carried_health = 44;  // not playing: kept as it was
        health_at_end = c.health;
        frames_played = 0;
        scripted_backend::on_present = end_at_once;
        EXPECT_EQ(play_level("level.txt"), c.result);
        EXPECT_EQ(frames_played, 1);
        EXPECT_EQ(player_slots[0].carried_health, c.carried);
        EXPECT_EQ(player_slots[0].lives, c.lives_after);
        EXPECT_EQ(player_slots[1].carried_health, 44);
        EXPECT_EQ(player_slots[0].entity, nullptr);  // every entity freed
        EXPECT_EQ(level_current(), nullptr);         // and the level unloaded
    }
}

TEST_F(PlayLevel, AWonLevelEndsOnceNoEnemyIsLeft) {
    load_level("");
    std::memset(player_slots, 0, sizeof player_slots);
    player_slots[0].model = hero;
    player_slots[0].lives = 2;
    frames_played = 0;
    scripted_backend::on_present = [] {
        if (level_play.level_over) return;  // the fade-out's presents
        ++frames_played;
        if (frames_played == 1) {
            level_play.level_complete = 1;
            entity_spawn("Thug", 100, 200, 0);  // a last enemy still stands
        } else if (frames_played == 3) {
            entity_free(entity_find_type(MODEL_TYPE_ENEMY));
        }
    };
    EXPECT_EQ(play_level("level.txt"), 1);
    EXPECT_EQ(frames_played, 3);
    EXPECT_EQ(player_slots[0].carried_health, 100);
}

}  // namespace
