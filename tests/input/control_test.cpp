// Control mapping driven the way the game drives it: the headless backend
// reports the pads, the platform latches them as after a present, and
// control_update turns them into game keys through the key maps.

#include <gtest/gtest.h>

#include <string>

#include "../support/capture.h"
#include "core/settings.h"
#include "input/control.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"

namespace {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(platform_start(headless_backend(), platform_options{}, &error)) << error;
        player_controls[0] = control_map{};
        player_controls[1] = control_map{};
        control_scan_reset();
        settings_defaults();
        settings_apply_keys();
        latch(0, 0);
    }
    void TearDown() override {
        headless_set_pads(0, 0, 0);
        platform_stop();
    }

    // One present's worth of input: the pads and events the machine reports.
    static void latch(uint16_t pad0, uint16_t pad1, uint8_t events = 0) {
        headless_set_pads(pad0, pad1, events);
        std::string error;
        platform_latch_input(&error);
    }
    // One displayed frame: latch, then update both players' records.
    static void frame(uint16_t pad0, uint16_t pad1, uint8_t events = 0) {
        latch(pad0, pad1, events);
        control_update();
    }
};

// Pads held frame after frame, with the keys and new presses both players get
// from the default key map.
TEST_F(ControlTest, DefaultKeyMapFrameByFrame) {
    struct step {
        uint16_t pad0, pad1;
        uint32_t keys1, new1, keys2, new2;
    };
    const step steps[] = {
        // Cross alone: jump, newly pressed.
        {PAD_BUTTON_CROSS, 0, 0x080, 0x080, 0, 0},
        // Square joins: attack is new, jump is only held.
        {PAD_BUTTON_CROSS | PAD_BUTTON_SQUARE, 0, 0x0C0, 0x040, 0, 0},
        // Both still held: nothing new.
        {PAD_BUTTON_CROSS | PAD_BUTTON_SQUARE, 0, 0x0C0, 0, 0, 0},
        // Every bound button of pad 1, plus the unbound L2, R2 and Select.
        {0xFFFF, 0, 0x1FE, 0x13E, 0, 0},
        // Pad 2's Up and Triangle serve player 2 only; player 1 lets go.
        {0, PAD_BUTTON_UP | PAD_BUTTON_TRIANGLE, 0, 0, 0x110, 0x110},
        // Buttons no default slot names give nothing.
        {PAD_BUTTON_L2 | PAD_BUTTON_R3 | PAD_BUTTON_SELECT, PAD_BUTTON_L1 | PAD_BUTTON_CIRCLE, 0, 0, 0, 0},
        // Start on both pads.
        {PAD_BUTTON_START, PAD_BUTTON_START, 0x002, 0x002, 0x002, 0x002},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << "pads " << s.pad0 << " " << s.pad1);
        frame(s.pad0, s.pad1);
        EXPECT_EQ(player_controls[0].keys, s.keys1);
        EXPECT_EQ(player_controls[0].newkeys, s.new1);
        EXPECT_EQ(player_controls[1].keys, s.keys2);
        EXPECT_EQ(player_controls[1].newkeys, s.new2);
    }
}

TEST_F(ControlTest, OneButtonServesBothPlayers) {
    control_setkey(&player_controls[0], GAME_KEY_ATTACK, 29);  // "P2 Up"
    frame(0, PAD_BUTTON_UP);
    EXPECT_EQ(player_controls[0].keys, GAME_KEY_ATTACK);
    EXPECT_EQ(player_controls[1].keys, GAME_KEY_UP);
    // Pad 1's Square no longer attacks.
    frame(PAD_BUTTON_SQUARE, 0);
    EXPECT_EQ(player_controls[0].keys, 0u);
}

TEST_F(ControlTest, IndexesOutsideTheButtonsNeverHold) {
    control_map& map = player_controls[0];
    const int indexes[] = {0, 33, 34, 64, -1};
    for (int bit = 0; bit < CONTROL_KEYMAP_SIZE; ++bit) map.keymap[bit] = indexes[bit % 5];
    frame(0xFFFF, 0xFFFF);
    EXPECT_EQ(map.keys, 0u);
    EXPECT_EQ(map.newkeys, 0u);
}

TEST_F(ControlTest, SetKeyBindsTheLowestBit) {
    struct setkey_case {
        uint32_t mask;
        int entry;
    };
    const setkey_case cases[] = {{0x100, 8}, {0x180, 7}, {0x001, 0}, {0x80000000u, 31}, {0, 31}};
    for (const setkey_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask);
        control_map map{};
        control_setkey(&map, c.mask, 9);
        for (int bit = 0; bit < CONTROL_KEYMAP_SIZE; ++bit) EXPECT_EQ(map.keymap[bit], bit == c.entry ? 9 : 0);
    }
}

TEST_F(ControlTest, SetKeyMakesAHeldButtonNewAgain) {
    frame(PAD_BUTTON_CROSS, 0);
    frame(PAD_BUTTON_CROSS, 0);
    ASSERT_EQ(player_controls[0].keys, GAME_KEY_JUMP);
    ASSERT_EQ(player_controls[0].newkeys, 0u);

    control_setkey(&player_controls[0], GAME_KEY_SPECIAL, 5);  // rebinding anything clears the record
    EXPECT_EQ(player_controls[0].keys, 0u);
    EXPECT_EQ(player_controls[0].newkeys, 0u);
    frame(PAD_BUTTON_CROSS, 0);
    EXPECT_EQ(player_controls[0].newkeys, GAME_KEY_JUMP);
}

TEST_F(ControlTest, ScanKeyWaitsForReleaseAndReportsOnce) {
    struct scan_step {
        uint16_t pad0, pad1;
        int expect;
    };
    const scan_step steps[] = {
        {PAD_BUTTON_CROSS, 0, 0},                   // held from before the wait began
        {PAD_BUTTON_CROSS | PAD_BUTTON_SQUARE, 0, 0},  // still no release seen
        {0, 0, 0},                                  // all released
        {PAD_BUTTON_SQUARE, PAD_BUTTON_UP, 8},      // two at once: the lower index, "P1 Square"
        {PAD_BUTTON_SQUARE, PAD_BUTTON_UP, 0},      // the same press is not reported again
        {0, PAD_BUTTON_UP, 0},                      // one let go, one still held
        {0, 0, 0},
        {0, PAD_BUTTON_LEFT, 32},                   // the top of the all-pads mask
        {0, 0, 0},
        {PAD_BUTTON_L2, 0, 1},                      // the bottom
    };
    for (const scan_step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << "pads " << s.pad0 << " " << s.pad1);
        latch(s.pad0, s.pad1);
        EXPECT_EQ(control_scan_key(), s.expect);
    }
}

TEST_F(ControlTest, ScanKeyIgnoresTheBackKey) {
    latch(0, 0);
    EXPECT_EQ(control_scan_key(), 0);
    latch(0, 0, FRAME_EVENT_BACK);
    EXPECT_EQ(control_scan_key(), 0);
    latch(PAD_BUTTON_START, 0);
    EXPECT_EQ(control_scan_key(), 12);
}

TEST_F(ControlTest, BackKeyIsANewPressForPlayerOne) {
    frame(PAD_BUTTON_CROSS, PAD_BUTTON_CROSS, FRAME_EVENT_BACK);
    EXPECT_EQ(player_controls[0].keys, GAME_KEY_BACK | GAME_KEY_JUMP);
    EXPECT_EQ(player_controls[0].newkeys, GAME_KEY_BACK | GAME_KEY_JUMP);
    EXPECT_EQ(player_controls[1].keys, GAME_KEY_JUMP);
    EXPECT_EQ(player_controls[1].newkeys, GAME_KEY_JUMP);

    // Gone the next frame, and new again on the next press.
    frame(PAD_BUTTON_CROSS, 0);
    EXPECT_EQ(player_controls[0].keys, GAME_KEY_JUMP);
    EXPECT_EQ(player_controls[0].newkeys, 0u);
    frame(0, 0, FRAME_EVENT_BACK);
    EXPECT_EQ(player_controls[0].newkeys, GAME_KEY_BACK);
    frame(0, 0, FRAME_EVENT_BACK);
    EXPECT_EQ(player_controls[0].newkeys, GAME_KEY_BACK);
}

TEST_F(ControlTest, NoPadButtonGivesTheBackKey) {
    frame(0xFFFF, 0xFFFF);
    EXPECT_EQ(player_controls[0].keys & GAME_KEY_BACK, 0u);
    EXPECT_EQ(player_controls[1].keys & GAME_KEY_BACK, 0u);
}

TEST_F(ControlTest, ReadAllPutsPortOneInTheHighHalf) {
    latch(0x1234, 0xABCD);
    EXPECT_EQ(control_read_all(), 0xABCD1234u);
    EXPECT_EQ(control_read_pad(2), 0);
    EXPECT_EQ(control_read_pad(-1), 0);
}

TEST(ControlKeyName, NamesByIndex) {
    struct name_case {
        int key;
        const char* name;
    };
    const name_case cases[] = {
        {0, "..."},       {1, "P1 L2"},        {6, "P1 O"},      {7, "P1 X"},      {12, "P1 Start"},
        {16, "P1 Left"},  {17, "P2 L2"},       {22, "P2 O"},     {29, "P2 Up"},    {32, "P2 Left"},
        {33, "undefined"}, {34, "..."},        {-1, "..."},      {1000, "..."},
    };
    for (const name_case& c : cases) EXPECT_STREQ(control_key_name(c.key), c.name) << "key " << c.key;
}

TEST(ControlStart, MessagesAndNothingElse) {
    console_capture out;
    player_controls[0] = control_map{};
    player_controls[0].keymap[3] = 14;
    player_controls[0].keys = 0x8;
    control_ps2init();
    control_init(1);
    EXPECT_EQ(out.text(), "control_ps2init()\ncontrol_init()\n");
    EXPECT_EQ(player_controls[0].keymap[3], 14);
    EXPECT_EQ(player_controls[0].keys, 0x8u);
}

}  // namespace
