// Scenes: the lines a skip passes over, frame timing by the sound clock or
// the game clock, the default delay, pictures that end before their first
// frame, and lines naming files that are not there.
#include "flow_support.h"
#include "game/scene.h"

namespace {

constexpr uint8_t A_COLOUR = 21, B_COLOUR = 22;

class Scene : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        add("a.gif", anim_gif({A_COLOUR, A_COLOUR}, 10));
        add("b.gif", anim_gif({B_COLOUR, B_COLOUR}, 10));
        // A picture that ends before any frame: header, colour table, trailer.
        std::vector<uint8_t> empty = anim_gif({}, -1);
        add("empty.gif", empty);
        open_pack();
    }
    // Presents taken by playing the scene text.
    int play(const std::string& text) {
        add("data/scenes/test.txt", text);
        open_pack();
        const int before = flow_backend::presents;
        scene_play("data/scenes/test.txt");
        return flow_backend::presents - before;
    }
};

TEST_F(Scene, ASkipPassesOverLaterMusicAndAnimationsButNotSilence) {
    struct skip_case {
        const char* what;
        const char* text;
        bool key;            // start pressed during the first animation
        bool music_before;   // the title music plays when the scene begins
        bool music_after;
        uint8_t last_colour;
    };
    const skip_case cases[] = {
        {"without a key every line runs", "animation a.gif 0 0\nmusic data/music/menu.vyk 1\nanimation b.gif 0 0\n",
         false, false, true, B_COLOUR},
        {"after a skip music and animation lines do not run",
         "animation a.gif 0 0\nMUSIC data/music/menu.vyk 1\nanimation b.gif 0 0\n", true, false, false, A_COLOUR},
        {"after a skip silence still runs", "animation a.gif 0 0\nanimation b.gif 0 0\nsilence\n", true, true, false,
         A_COLOUR},
    };
    start_sound();
    for (const skip_case& c : cases) {
        music_stop();
        add("data/scenes/test.txt", c.text);
        open_pack();  // before the music starts: opening the pack again closes its files
        if (c.music_before) {
            ASSERT_EQ(music_open("data/music/remix.vyk", pack_name, 128, 1), 1);
        }
        flow_backend::script.clear();
        flow_backend::next = 0;
        flow_backend::idle(3);
        if (c.key) flow_backend::press(PAD_BUTTON_START);
        flow_backend::idle(400);
        scene_play("data/scenes/test.txt");
        EXPECT_EQ(music_get_info(nullptr, nullptr), c.music_after ? 1 : 0) << c.what;
        EXPECT_EQ(shown_colour(), c.last_colour) << c.what;
    }
}

TEST_F(Scene, FramesAreTimedByTheSoundWhenItRunsElseByTheGameClock) {
    struct clock_case {
        const char* what;
        bool sound;
        double timer_counts;  // per present: 1575 = 20 ticks = 100 ms, 787.5 = 50 ms
        int delay;            // each frame's delay, -1 for none
        int frames;
        int presents;
    };
    const clock_case cases[] = {
        {"game clock: 100 ms frames at 100 ms a present", false, 1575, 10, 3, 3},
        {"game clock: 100 ms frames at 50 ms a present", false, 787.5, 10, 3, 6},
        {"game clock: frames without a delay show a second each", false, 1575, -1, 2, 20},
        {"sound clock: 100 ms of sound a present, the timer at half that", true, 787.5, 10, 3, 3},
        {"sound clock: frames without a delay show a second each", true, 787.5, -1, 2, 20},
    };
    for (const clock_case& c : cases) {
        if (c.sound) start_sound(4800);
        else sound_exit();
        flow_backend::counts_per_present = c.timer_counts;
        flow_backend::script.clear();
        flow_backend::next = 0;
        flow_backend::idle(100);
        std::vector<uint8_t> colours(static_cast<std::size_t>(c.frames), A_COLOUR);
        add("timed.gif", anim_gif(colours, c.delay));
        open_pack();
        const int before = flow_backend::presents;
        EXPECT_EQ(scene_animation("timed.gif", 0, 0), SCENE_ANIMATION_PLAYED) << c.what;
        EXPECT_EQ(flow_backend::presents - before, c.presents) << c.what;
    }
}

TEST_F(Scene, APictureEndingBeforeItsFirstFrameIsNoSkip) {
    // The key that opened the scene is still among the new keys.
    flow_backend::idle(100);
    all_newkeys = GAME_KEY_START;
    EXPECT_EQ(scene_animation("empty.gif", 0, 0), SCENE_ANIMATION_PLAYED);
    EXPECT_EQ(flow_backend::presents, 0);
    all_newkeys = GAME_KEY_START;
    EXPECT_GT(play("animation empty.gif 0 0\nanimation b.gif 0 0\n"), 0);
    EXPECT_EQ(shown_colour(), B_COLOUR) << "the scene went on after the empty picture";
}

TEST_F(Scene, LinesNamingMissingFilesArePassedOver) {
    start_sound();
    flow_backend::idle(400);
    EXPECT_GT(play("music data/music/nowhere.vyk 1\nanimation nowhere.gif 0 0\nanimation b.gif 0 0\n"), 0);
    EXPECT_EQ(shown_colour(), B_COLOUR);
    EXPECT_EQ(music_get_info(nullptr, nullptr), 0);
    EXPECT_EQ(scene_animation("nowhere.gif", 0, 0), SCENE_ANIMATION_MISSING);
    // A scene that is not in the pack ends at once.
    const int before = flow_backend::presents;
    scene_play("data/scenes/nowhere.txt");
    EXPECT_EQ(flow_backend::presents, before);
}

}  // namespace
