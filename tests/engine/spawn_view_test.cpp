// The spawn list view's lines: each entry's place, what it does and whether
// it came, held the view, comes next or is still to come.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/level.h"
#include "engine/level_state.h"
#include "engine/spawn_view.h"

namespace {

// A spawn list: a cat, a wait, a group, two more entries (one under an
// alias) and another wait.
std::unique_ptr<level_def> test_list() {
    auto level = std::make_unique<level_def>();
    std::memset(level.get(), 0, sizeof(level_def));
    auto add = [&](int at, const char* name, int wait = 0, int low = 0, int high = 0, const char* alias = "") {
        spawn_entry& e = level->spawn[level->spawn_count++];
        e.at = at;
        std::strcpy(e.name, name);
        std::strcpy(e.alias, alias);
        e.wait = wait;
        e.group_min = low;
        e.group_max = high;
    };
    add(0, "Cat");
    add(30, "Dirk");
    add(100, "", 1);
    add(120, "", 0, 2, 3);
    add(200, "Rex", 0, 0, 0, "Boss");
    add(300, "", 1);
    return level;
}

// "place what status" of every line, the view's first.
std::vector<std::string> lines_of(const level_def& level, const level_play_state& play, int capacity) {
    spawn_view_line lines[SPAWN_VIEW_LINE_COUNT];
    const int n = spawn_view_lines(&level, play, lines, capacity);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::string(lines[i].place) + " " + lines[i].what + " " + lines[i].status);
    return out;
}

TEST(SpawnView, EachEntryWithItsPlaceWhatItDoesAndWhereTheListStands) {
    const auto level = test_list();
    const struct {
        const char* name;
        int scroll, index, waiting, capacity;
        std::vector<std::string> lines;
    } cases[] = {
        {"at the start", 0, 0, 0, SPAWN_VIEW_LINE_COUNT,
         {"View 0 ", "0 Cat next", "30 Dirk to come", "100 wait to come", "120 group 2 3 to come",
          "200 Boss to come", "300 wait to come"}},
        {"held by the wait", 104, 3, 1, SPAWN_VIEW_LINE_COUNT,
         {"View 104 held", "0 Cat came", "30 Dirk came", "100 wait held", "120 group 2 3 next", "200 Boss to come",
          "300 wait to come"}},
        {"the wait over, three back at most", 250, 5, 0, SPAWN_VIEW_LINE_COUNT,
         {"View 250 ", "100 wait over", "120 group 2 3 came", "200 Boss came", "300 wait next"}},
        {"the list done", 400, 6, 0, SPAWN_VIEW_LINE_COUNT,
         {"View 400 ", "120 group 2 3 came", "200 Boss came", "300 wait over"}},
        {"as many lines as asked", 0, 0, 0, 3, {"View 0 ", "0 Cat next", "30 Dirk to come"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level_play_state play{};
        play.scroll_pos = c.scroll;
        play.spawn_index = c.index;
        play.spawn_waiting = c.waiting;
        EXPECT_EQ(lines_of(*level, play, c.capacity), c.lines);
    }
    level_play_state play{};
    spawn_view_line line;
    EXPECT_EQ(spawn_view_lines(nullptr, play, &line, 1), 0);
}

// A wait that held the view while more entries came after it is still the
// one shown as holding, however far back it lies.
TEST(SpawnView, TheHoldingWaitShowsFarBack) {
    const auto level = test_list();
    level_play_state play{};
    play.scroll_pos = 400;
    play.spawn_index = 6;  // the last wait handled, and the list done
    play.spawn_waiting = 1;
    spawn_view_line lines[SPAWN_VIEW_LINE_COUNT];
    const int n = spawn_view_lines(level.get(), play, lines, SPAWN_VIEW_LINE_COUNT);
    ASSERT_GE(n, 2);
    EXPECT_EQ(lines[n - 1].entry, 5);
    EXPECT_EQ(lines[n - 1].state, SPAWN_VIEW_HOLDING);
    // With the wait at 100 holding, the entries after it that came are shown.
    play.spawn_index = 6;
    level->spawn[5].wait = 0;
    std::strcpy(level->spawn[5].name, "Vent");
    const int m = spawn_view_lines(level.get(), play, lines, SPAWN_VIEW_LINE_COUNT);
    ASSERT_GE(m, 2);
    EXPECT_EQ(lines[1].entry, 2);
    EXPECT_EQ(lines[1].state, SPAWN_VIEW_HOLDING);
}

}  // namespace
