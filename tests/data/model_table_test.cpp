// The model cache, the model table and the walk through the player models.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/model.h"
#include "data/model_list.h"
#include "fatal.h"

namespace {

class ModelTable : public ::testing::Test {
protected:
    // SetUp and TearDown both reset, so each test starts with no models, no cache entries and
    // secrets locked, and leaves the same behind for the next test.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        model_free_all();
        model_cache_clear();
        model_set_secrets_unlocked(0);
    }
    // A loaded model made by hand, as model_load leaves it.
    static model_def* add_model(const char* name, int32_t type, int32_t secret = 0) {
        model_def* m = new model_def;
        // Zeroing the whole record first means every field not set below starts at zero, and the
        // name's last byte stays zero.
        std::memset(m, 0, sizeof *m);
        // Copying at most MODEL_NAME_SIZE - 1 characters keeps the zeroed last byte, so a name
        // that fills the field is still terminated.
        std::strncpy(m->name, name, MODEL_NAME_SIZE - 1);
        m->type = type;
        m->secret = secret;
        m->icon = -1;
        m->speed = 1.0f;
        EXPECT_TRUE(model_table_append(m));
        return m;
    }
};

TEST_F(ModelTable, CacheFindsTheFirstMatchIgnoringCaseAndRemovesByMovingTheLast) {
    console_capture quiet;
    model_cache_add("Bob", "data/chars/bob1.txt");
    model_cache_add("Ann", "data/chars/ann.txt");
    model_cache_add("BOB", "data/chars/bob2.txt");
    model_cache_add("Cid", "data/chars/cid.txt");
    EXPECT_NE(quiet.text().find("Cacheing 'Ann'\n"), std::string::npos);
    EXPECT_STREQ(model_cache_path("bob"), "data/chars/bob1.txt");
    EXPECT_EQ(model_cache_path("Dan"), nullptr);

    // The cache holds Bob, Ann, BOB, Cid; the first case-blind match is at slot 0, the last entry
    // Cid moves there, giving Cid, Ann, BOB, so "Bob" now finds bob2.
    model_cache_remove("bOb");  // the first Bob goes; Cid moves into its place
    EXPECT_EQ(model_cache_count(), 3);
    EXPECT_STREQ(model_cache_path("Bob"), "data/chars/bob2.txt");
    EXPECT_STREQ(model_cache_path("Cid"), "data/chars/cid.txt");
    // A name with no match leaves the count at 3.
    model_cache_remove("nobody");
    EXPECT_EQ(model_cache_count(), 3);
}

TEST_F(ModelTable, CacheKeepsTwentyCharactersOfTheNameAndTheWholePath) {
    console_capture quiet;
    std::string path(255, 'p');
    // The 26-letter name is cut to its first 20 letters, so only that prefix finds the entry,
    // while the 255-character path comes back whole.
    model_cache_add("abcdefghijklmnopqrstuvwxyz", path.c_str());
    EXPECT_STREQ(model_cache_path("abcdefghijklmnopqrst"), path.c_str());
    EXPECT_EQ(model_cache_path("abcdefghijklmnopqrstuvwxyz"), nullptr);
}

TEST_F(ModelTable, The101stCacheEntryIsFatal) {
    std::string message = fatal_message([] {
        // The loop runs MODEL_CACHE_CAPACITY + 1 times, so the last add, named after the capacity
        // itself, is the one that must fail.
        for (int i = 0; i <= MODEL_CACHE_CAPACITY; ++i)
            model_cache_add(("m" + std::to_string(i)).c_str(), "data/x.txt");
    });
    EXPECT_EQ(message, "Too many models, unable to cache 'm100'");
}

TEST_F(ModelTable, FindIgnoresCase) {
    model_def* bob = add_model("Bob", MODEL_TYPE_ENEMY);
    EXPECT_EQ(model_find("BOB"), bob);
    // Lookup compares whole names, so a prefix finds nothing.
    EXPECT_EQ(model_find("Bo"), nullptr);
}

TEST_F(ModelTable, PlayerWalkSkipsLockedSecretsAndWraps) {
    model_def* a = add_model("A", MODEL_TYPE_PLAYER);
    add_model("E", MODEL_TYPE_ENEMY);
    model_def* b = add_model("B", MODEL_TYPE_PLAYER);
    model_def* s = add_model("S", MODEL_TYPE_PLAYER, 1);
    // Its type has both bits set, and the walk takes only models whose type is exactly a player,
    // so PE is never visited.
    add_model("PE", MODEL_TYPE_PLAYER | MODEL_TYPE_ENEMY);  // not exactly a player
    model_def* c = add_model("C", MODEL_TYPE_PLAYER);

    // With S locked the players in order are A, B, C; after C the walk wraps to A, and a null
    // start begins at the first or last player.
    EXPECT_EQ(model_next_player(c), a);
    EXPECT_EQ(model_prev_player(a), c);
    EXPECT_EQ(model_next_player(b), c);
    EXPECT_EQ(model_prev_player(c), b);
    EXPECT_EQ(model_next_player(nullptr), a);
    EXPECT_EQ(model_prev_player(nullptr), c);

    model_set_secrets_unlocked(1);
    // Unlocked, S is visited between B and C in both directions.
    EXPECT_EQ(model_next_player(b), s);
    EXPECT_EQ(model_prev_player(c), s);
}

TEST_F(ModelTable, PlayerWalkWithoutAnyPlayerIsFatal) {
    add_model("E", MODEL_TYPE_ENEMY);
    add_model("S", MODEL_TYPE_PLAYER, 1);  // locked away
    // The only player is a locked secret, so neither direction finds a model and both end fatally.
    EXPECT_EQ(fatal_message([] { model_next_player(nullptr); }), "Fatal: can't find any player models!");
    EXPECT_EQ(fatal_message([] { model_prev_player(nullptr); }), "Fatal: can't find any player models!");
}

TEST_F(ModelTable, LoadingALoadedModelDoesNothingEvenWithoutACacheEntry) {
    add_model("Knife", MODEL_TYPE_NONE);
    // The loaded model matches "KNIFE" regardless of case, so nothing is loaded and no cache entry
    // is needed; "Star" is neither loaded nor cached.
    model_load("KNIFE");
    EXPECT_EQ(model_count(), 1);
    EXPECT_EQ(fatal_message([] { model_load("Star"); }), "Fatal: no cache entry for 'Star'");
}

TEST_F(ModelTable, FreeAllEmptiesTableAndPool) {
    add_model("A", MODEL_TYPE_PLAYER);
    // Taking one record makes the pool non-empty, so the count checked below shows that
    // model_free_all clears it too.
    ASSERT_NE(anim_alloc(), nullptr);
    model_free_all();
    EXPECT_EQ(model_count(), 0);
    EXPECT_EQ(anim_pool_count(), 0);
}

TEST(AnimPool, HoldsFiveHundredZeroedRecords) {
    model_free_all();
    for (int i = 0; i < ANIM_POOL_CAPACITY; ++i) {
        anim_def* a = anim_alloc();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->numframes, 0);
        ASSERT_EQ(a->sprite[31], 0);
    }
    EXPECT_EQ(anim_alloc(), nullptr);
    // A plain test without the fixture, so it frees the pool itself before and after.
    model_free_all();
}

TEST(AnimAddFrame, StoresTheBodyBoxOnlyWhenItHasAnArea) {
    anim_def anim;
    std::memset(&anim, 0, sizeof anim);
    // flat has zero width (x 0 to 0), so it has no area and must not be stored; box spans 1..3 by
    // 2..4.
    const int32_t flat[4] = {0, 0, 0, 10};
    const int32_t box[4] = {1, 2, 3, 4};
    const int32_t hit[4] = {-40, -80, -10, -40};
    EXPECT_EQ(anim_add_frame(&anim, 7, 10, flat, hit, 5, 1, 0, 3), 1);
    EXPECT_EQ(anim.bbox_on[0], 0);
    EXPECT_EQ(anim.bbox[0][3], 0);
    EXPECT_EQ(anim.attack[0][1], -80);
    EXPECT_EQ(anim.power[0], 5);
    EXPECT_EQ(anim.move[0], 3);
    EXPECT_EQ(anim_add_frame(&anim, 8, 10, box, hit, 0, 0, 0, 0), 2);
    EXPECT_EQ(anim.bbox_on[1], 1);
    EXPECT_EQ(anim.bbox[1][2], 3);
    // Fills the frames to capacity; the add with sprite 99 is refused and returns the unchanged
    // count, and sprite[31] keeps 31 from this loop.
    for (int i = 2; i < ANIM_FRAME_CAPACITY; ++i) anim_add_frame(&anim, i, 1, box, hit, 0, 0, 0, 0);
    EXPECT_EQ(anim_add_frame(&anim, 99, 1, box, hit, 0, 0, 0, 0), ANIM_FRAME_CAPACITY);
    EXPECT_EQ(anim.numframes, ANIM_FRAME_CAPACITY);
    EXPECT_EQ(anim.sprite[31], 31);
}

}  // namespace
