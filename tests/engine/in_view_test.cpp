// Fights kept in the view ("keepinview"): a fighter's walk keeps its body
// inside the view, an enemy walking of its own will goes no farther out of
// it, and no enemy lets a knife, a shot or stars fly from outside it. Off,
// everything walks and throws as before.
#include <string>

#include "enemy_test_util.h"
#include "engine/in_view.h"
#include "engine/level_state.h"

namespace {

// A view at level x 100 .. 420 over a level of 20 panels (1280 wide).
constexpr float VIEW_AT = 100;

class in_view : public enemy_test {
protected:
    void start(bool keep) {
        load_level(keep ? "keepinview 1\n" : "\n");
        level_play.scroll_x = VIEW_AT;
    }
    // Starts the next case of a table afresh.
    void next_case() {
        TearDown();
        SetUp();
    }
};

TEST_F(in_view, AFightersWalkKeepsItsWholeBodyInside) {
    // The body reaches 20 behind the hot spot and 25 ahead of it.
    const struct {
        bool keep;
        float x;      // where it starts, in the view
        float dx;     // a step each think, to the wall
        bool flying;  // knocked flying: not a walk
        float stops;  // where it stops, in the view
    } cases[] = {
        {false, 160, 8, false, 310},  // 10 inside the edge, the body half out
        {true, 160, 8, false, 295},   // the body's front at the edge
        {false, 160, -8, false, 10},
        {true, 160, -8, false, 25},   // facing left, its front is on the left
        {true, 305, 8, false, 305},   // out a little already: no farther, and not pulled in
        {true, 305, -8, false, 25},   // but back in freely
        {true, 160, 8, true, 310},    // a flight from a blow keeps only the margin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " from " << c.x << " dx " << c.dx);
        start(c.keep);
        hero = test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_IDLE, test_anim({test_frame{10, {-20, -60, 25, 0}}})}});
        game_entity* f = spawn_fighter(0, VIEW_AT + c.x);
        f->take_damage = player_take_damage;
        f->facing = c.dx > 0 ? 1 : 0;
        if (c.flying) f->think = player_fall_think;
        entity_self = f;
        for (int i = 0; i < 40; ++i) player_move(c.dx, 0);
        EXPECT_FLOAT_EQ(f->x, VIEW_AT + c.stops);
        next_case();
    }
}

TEST_F(in_view, AnEnemyWalkingOfItsOwnWillGoesNoFartherOut) {
    // It backs off from its target at half its speed (0.5 a think) for 60
    // thinks; the test body reaches 10 on each side of the hot spot.
    const struct {
        bool keep;
        float x, target_x;
        float expected;
    } cases[] = {
        {false, VIEW_AT + 300, VIEW_AT + 200, VIEW_AT + 330},  // off: out of the view
        {true, VIEW_AT + 300, VIEW_AT + 200, VIEW_AT + 310},   // stops with its back at the right edge
        {true, VIEW_AT + 20, VIEW_AT + 100, VIEW_AT + 10},     // and at the left edge
        {true, VIEW_AT + 340, VIEW_AT + 200, VIEW_AT + 340},   // outside already: no farther
        {true, VIEW_AT + 340, VIEW_AT + 400, VIEW_AT + 310},   // but back in, and then it stays in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " from " << c.x);
        start(c.keep);
        game_entity* e = spawn_enemy(enemy_model(), c.x);
        spawn_fighter(0, c.target_x);
        e->think = enemy_retreat_think;
        e->state_timer = 1000000;
        for (int i = 0; i < 60; ++i) run(e);
        EXPECT_FLOAT_EQ(e->x, c.expected);
        next_case();
    }
}

TEST_F(in_view, NoKnifeShotOrStarFromOutsideTheView) {
    enum kind { KNIFE, SHOT, STARS };
    const struct {
        kind missile;
        bool keep;
        float x;  // the thrower's hot spot; its body reaches 10 either side
        int flies, unseen;
    } cases[] = {
        {KNIFE, false, VIEW_AT + 330, 1, 1},  // off: thrown from outside, and counted so
        {KNIFE, true, VIEW_AT + 330, 0, 0},
        {KNIFE, true, VIEW_AT + 315, 0, 0},   // half out is out
        {KNIFE, true, VIEW_AT + 300, 1, 0},
        {SHOT, false, VIEW_AT - 20, 1, 1},
        {SHOT, true, VIEW_AT - 20, 0, 0},
        {SHOT, true, VIEW_AT + 20, 1, 0},
        {STARS, true, VIEW_AT + 340, 0, 0},
        {STARS, true, VIEW_AT + 200, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "missile " << c.missile << " keep " << c.keep << " at " << c.x);
        start(c.keep);
        test_model(KNIFE_MODEL, MODEL_TYPE_ENEMY, 1);
        test_model(SHOT_MODEL, MODEL_TYPE_ENEMY, 1);
        test_model(STAR_MODEL, MODEL_TYPE_ENEMY, 1);
        model_def* m = enemy_model();
        const int slot = c.missile == STARS ? ANIM_JUMPATTACK : ANIM_ATTACK1;
        m->anim[slot] = test_anim_frames(2);
        if (c.missile == SHOT) m->anim[slot]->shootframe = 1;
        else m->anim[slot]->throwframe = 1;
        game_entity* e = spawn_enemy(m, c.x);
        entity_set_anim(e, slot);
        e->think = c.missile == STARS ? enemy_jump_attack_think : enemy_attack_think;
        e->frame = 1;
        run(e);
        const char* name = c.missile == KNIFE ? KNIFE_MODEL : c.missile == SHOT ? SHOT_MODEL : STAR_MODEL;
        EXPECT_EQ(count_named(name) > 0 ? 1 : 0, c.flies);
        EXPECT_EQ(level_play.missiles, c.flies);
        EXPECT_EQ(level_play.missiles_unseen, c.unseen);
        next_case();
    }
}

TEST_F(in_view, AnEnemyOutsideStartsNoThrowButStillStrikes) {
    // A target 40 in front, in range of a knife thrown from afar (attack1)
    // and, for some, of a close blow (attack2).
    const struct {
        bool keep;
        float x;
        bool blow;        // the model also has the close blow
        bool prepares;    // it stands to attack rather than walking on
        bool ever_knife;  // of 64 choices, some are the knife
    } cases[] = {
        {false, VIEW_AT + 330, false, true, true},
        {true, VIEW_AT + 330, false, false, false},  // outside: the knife is out of the question
        {true, VIEW_AT + 290, false, true, true},
        {true, VIEW_AT + 330, true, true, false},    // the blow still comes, never the knife
        {false, VIEW_AT + 330, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " at " << c.x << " blow " << c.blow);
        start(c.keep);
        model_def* m = enemy_model();
        m->anim[ANIM_ATTACK1] = ranged(-10, 200);
        m->anim[ANIM_ATTACK1]->throwframe = 1;
        if (c.blow) m->anim[ANIM_ATTACK2] = ranged(-10, 60);
        game_entity* e = spawn_enemy(m, c.x, 200, 0);
        spawn_fighter(0, c.x - 40);
        run(e);
        EXPECT_EQ(e->think == enemy_prepare_think, c.prepares);
        bool knife = false;
        for (int i = 0; c.prepares && i < 64; ++i) {
            e->think = enemy_prepare_think;
            entity_set_anim(e, ANIM_IDLE);
            game_time = e->state_timer;
            run(e);
            ASSERT_EQ(e->think, enemy_attack_think);
            knife = knife || e->anim == m->anim[ANIM_ATTACK1];
        }
        EXPECT_EQ(knife, c.ever_knife);
        next_case();
    }
}

}  // namespace
