// The texts of every screen, page by page, from the screens' constants.
#include "game/screen_texts.h"

#include <cstdarg>
#include <cstdio>

#include "core/settings.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "data/script.h"
#include "engine/hud.h"
#include "game/control_setup.h"
#include "game/difficulty.h"
#include "game/key_names.h"
#include "game/menu.h"
#include "game/option_table.h"
#include "game/options_menu.h"
#include "game/player_select.h"
#include "game/stage_end.h"
#include "game/title.h"
#include "gfx/background.h"
#include "input/control.h"

namespace {

// The order must match PAGE_NAMES. PAGE_COUNT sizes that table and is what screen_page_count
// returns.
enum page_id {
    PAGE_LOADING,
    PAGE_PRESS_START,
    PAGE_TITLE_MENU,
    PAGE_OPTIONS,
    PAGE_CONTROLS,
    PAGE_SOUND,
    PAGE_TV,
    PAGE_SETUP_P1,
    PAGE_SETUP_P2,
    PAGE_DIFFICULTY,
    PAGE_SELECT,
    PAGE_TALLY,
    PAGE_GAME_OVER,
    PAGE_HUD_FIGHTERS,
    PAGE_HUD_JOINING,
    PAGE_HUD_TO_JOIN,
    PAGE_PAUSE,
    PAGE_COUNT
};

// One name per page_id, in the enum's order.
constexpr const char* PAGE_NAMES[PAGE_COUNT] = {
    "Loading",          "Title",           "Title menu",       "Options",
    "Controls",         "Sound options",   "TV options",       "Control setup, player 1",
    "Control setup, player 2", "Difficulty", "Player select",  "Tally",
    "Game over",        "HUD, two fighters", "HUD, player 2 joining", "HUD, player 2 to join",
    "Pause",
};

// Fills a page: place() starts the next slot, add() puts an alternative in it.
struct page_writer {
    screen_page* page;
    // Starts at -1, so the first place() numbers its slot 0.
    int slot = -1;

    void place() { ++slot; }
    // A text past SCREEN_PAGE_TEXTS is dropped silently. vsnprintf cuts a long text to
    // SCREEN_TEXT_SIZE - 1 characters. Each text takes the current slot, so an add before any
    // place() would carry slot -1.
    void add(int x, int y, int font, bool centred, const char* format, ...) __attribute__((format(printf, 6, 7))) {
        if (page->text_count >= SCREEN_PAGE_TEXTS) return;
        screen_text& t = page->texts[page->text_count++];
        va_list args;
        va_start(args, format);
        std::vsnprintf(t.text, sizeof t.text, format, args);
        va_end(args);
        t.x = x;
        t.y = y;
        t.font = font;
        t.slot = slot;
        t.centred = centred;
    }
    // A place of its own holding one text.
    void text(int x, int y, int font, const char* text) {
        place();
        add(x, y, font, false, "%s", text);
    }
    // A menu line: the same text plain and selected.
    void menu_line(int x, int y, const char* text) {
        // Two alternatives of one slot: the same words in MENU_FONT and in MENU_FONT_SELECTED.
        place();
        add(x, y, MENU_FONT, false, "%s", text);
        add(x, y, MENU_FONT_SELECTED, false, "%s", text);
    }
    // Areas past SCREEN_PAGE_AREAS are dropped. A two-fighter HUD uses all 8: two bars for each
    // fighter and four sides of the clock box.
    void area(int x, int y, int width, int height) {
        if (page->area_count >= SCREEN_PAGE_AREAS) return;
        page->areas[page->area_count++] = {x, y, width, height};
    }
};

// The default settings.
settings_record default_settings() {
    // settings_defaults writes into game_settings. The live settings are saved first and put back
    // afterwards, so only the copy of the defaults leaves.
    const settings_record kept = game_settings;
    settings_defaults();
    const settings_record defaults = game_settings;
    game_settings = kept;
    return defaults;
}

// An option menu as option_menu_print prints it: a number's value as the
// default settings and both ends of its range show it, a toggle's two words.
void option_menu_page(page_writer& w, const option_menu& menu) {
    // The heading gets a slot of its own. Each item's label is a menu line. An item with a value
    // gets one more slot holding six alternatives: the default, lo and hi, each in both fonts.
    w.text(MENU_HEADING_X, MENU_HEADING_Y, MENU_HEADING_FONT, menu.heading);
    const settings_record defaults = default_settings();
    for (int i = 0; i < menu.count; ++i) {
        const option_item& item = menu.items[i];
        w.menu_line(MENU_LABEL_X, item.y, item.label);
        if (!option_item_has_value(item)) continue;
        w.place();
        // item.setting is a pointer to a member of settings_record, read here from the defaults
        // and not from the live settings.
        const int32_t values[3] = {defaults.*item.setting, item.lo, item.hi};
        for (int32_t v : values) {
            char value[OPTION_VALUE_SIZE];
            option_item_text(item, v, value);
            w.add(MENU_VALUE_X, item.y, MENU_FONT, false, "%s", value);
            w.add(MENU_VALUE_X, item.y, MENU_FONT_SELECTED, false, "%s", value);
        }
    }
}

// The control setup of player: every button name a row can show.
void setup_page(page_writer& w, int player) {
    // The heading numbers players from 1.
    char heading[SCREEN_TEXT_SIZE];
    std::snprintf(heading, sizeof heading, CONTROL_SETUP_HEADING, player + 1);
    w.text(MENU_HEADING_X, MENU_HEADING_Y, MENU_HEADING_FONT, heading);
    for (int row = 0; row < CONTROL_SETUP_ROWS; ++row) {
        const int y = CONTROL_SETUP_FIRST_ROW_Y + CONTROL_SETUP_ROW_HEIGHT * row;
        w.menu_line(MENU_LABEL_X, y, CONTROL_SETUP_LABELS[row]);
        w.place();
        // Runs up to KEY_INDEX_NONE inclusive, so the label for no key is listed too.
        for (int key = 0; key <= KEY_INDEX_NONE; ++key) {
            char label[KEY_LABEL_SIZE];
            key_label(key, player, label);
            w.add(MENU_VALUE_X, y, MENU_FONT, false, "%s", label);
            w.add(MENU_VALUE_X, y, MENU_FONT_SELECTED, false, "%s", label);
        }
    }
    // OK and Cancel close the page as two more menu lines.
    w.menu_line(MENU_LABEL_X, CONTROL_SETUP_OK_Y, CONTROL_SETUP_OK);
    w.menu_line(MENU_LABEL_X, CONTROL_SETUP_CANCEL_Y, CONTROL_SETUP_CANCEL);
}

void difficulty_page(page_writer& w) {
    w.text(DIFFICULTY_X, DIFFICULTY_HEADING_Y, MENU_HEADING_FONT, DIFFICULTY_HEADING);
    // Each set gets one slot with four alternatives: the line as it reads with 0 games finished
    // and with ifcomplete games finished, each in both fonts.
    const int sets = level_order_set_count();
    for (int a = 0; a < sets; ++a) {
        const level_set& set = *level_order_set(a);
        const int y = DIFFICULTY_FIRST_SET_Y + DIFFICULTY_LINE_HEIGHT * a;
        w.place();
        // As it reads before any game is finished, and once it is open.
        const uint32_t finished[2] = {0, static_cast<uint32_t>(set.ifcomplete)};
        for (uint32_t games : finished) {
            char line[DIFFICULTY_TEXT_SIZE];
            difficulty_line_text(set, games, line);
            w.add(DIFFICULTY_X, y, MENU_FONT, false, "%s", line);
            w.add(DIFFICULTY_X, y, MENU_FONT_SELECTED, false, "%s", line);
        }
    }
    // The back line sits below the sets: its y grows by one line height for each set.
    w.menu_line(DIFFICULTY_X, DIFFICULTY_BACK_Y + DIFFICULTY_LINE_HEIGHT * sets, DIFFICULTY_BACK);
}

void select_page(page_writer& w, const screen_names& names) {
    // The defaults are swapped in so player_select_join_text names the default Start keys. The
    // player's settings come back at the end.
    const settings_record kept = game_settings;
    game_settings = default_settings();
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        w.place();
        w.add(SELECT_READY_X + SELECT_READY_X_STEP * p, SELECT_READY_Y, SELECT_FONT, false, SELECT_READY_TEXT, p + 1);
        const int middle = SELECT_HERO_X + SELECT_HERO_X_STEP * p;
        w.place();
        char join[SELECT_CAPTION_SIZE];
        player_select_join_text(p, join);
        w.add(middle, SELECT_CAPTION_Y, SELECT_FONT, true, "%s", join);
        // The online caption is a further alternative of the same centred slot, followed by every
        // hero's name.
        w.add(middle, SELECT_CAPTION_Y, SELECT_FONT, true, "%s", SELECT_OTHER_SIDE_TEXT);  // online
        for (int h = 0; h < names.hero_count; ++h)
            w.add(middle, SELECT_CAPTION_Y, SELECT_FONT, true, "%s", names.heroes[h]);
    }
    game_settings = kept;
}

// The heading is one slot with one alternative for each stage number from 1 to names.stages. Each
// row label is a slot of its own. Each player then gets three figure slots: the clear bonus, the
// life bonus for 9 lives, and the sample score.
void tally_page(page_writer& w, const screen_names& names) {
    w.place();
    for (int stage = 1; stage <= names.stages; ++stage)
        w.add(TALLY_HEADING_X, TALLY_HEADING_Y, TALLY_HEADING_FONT, false, TALLY_HEADING, stage);
    for (int row = 0; row < TALLY_ROWS; ++row) w.text(TALLY_LABEL_X, TALLY_ROW_Y[row], TALLY_FONT, TALLY_LABELS[row]);
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const int x = TALLY_FIGURE_X + TALLY_FIGURE_X_STEP * p;
        w.place();
        w.add(x, TALLY_ROW_Y[TALLY_CLEAR], TALLY_FONT, false, "%u", TALLY_CLEAR_BONUS);
        w.place();
        w.add(x, TALLY_ROW_Y[TALLY_LIFE], TALLY_FONT, false, "%u", TALLY_LIFE_BONUS * SCREEN_SAMPLE_LIVES);
        w.place();
        w.add(x, TALLY_ROW_Y[TALLY_TOTAL], TALLY_FONT, false, "%u", SCREEN_SAMPLE_SCORE);
    }
}

// What the HUD shows for a player with a fighter, below y: the name and
// score of every hero, the lives, the opponent's name and both bars.
void hud_fighter(page_writer& w, const screen_names& names, int p, int y) {
    // Player 1's column is HUD_PLAYER_COLUMN pixels to the right of player 0's.
    const int px = HUD_PLAYER_COLUMN * p;
    w.place();
    // Every hero's name goes with the widest sample score, as alternatives of one slot.
    for (int h = 0; h < names.hero_count; ++h)
        w.add(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, false, HUD_SCORE_TEXT, names.heroes[h],
              SCREEN_SAMPLE_SCORE);
    w.text(px + HUD_LIVES_MARK_X, y + HUD_LIVES_MARK_Y, HUD_FONT_SMALL, HUD_LIVES_MARK);
    w.place();
    w.add(px + HUD_LIVES_X, y + HUD_LIVES_Y, HUD_FONT_LARGE, false, HUD_LIVES_TEXT, SCREEN_SAMPLE_LIVES);
    w.place();
    for (int o = 0; o < names.other_count; ++o)
        w.add(px + HUD_NAME_X, y + HUD_OPPONENT_Y, HUD_FONT_SMALL, false, "%s", names.others[o]);
    w.area(px + HUD_BAR_X, y + HUD_BAR_Y, HUD_BAR_WIDTH, HUD_BAR_HEIGHT);
    w.area(px + HUD_BAR_X, y + HUD_OPPONENT_BAR_Y, HUD_BAR_WIDTH, HUD_BAR_HEIGHT);
}

// The clock with every digit in both places, and its box's four sides
// (each two pixels thick with its shadow).
void hud_clock(page_writer& w, int y) {
    w.place();
    // digit * 11 gives 0, 11, ..., 99, so each digit appears in both places of the clock.
    for (int digit = 0; digit <= 9; ++digit)
        w.add(HUD_CLOCK_X, y + HUD_CLOCK_Y, HUD_FONT_LARGE, false, HUD_CLOCK_TEXT, digit * 11);
    const int left = HUD_CLOCK_BOX_LEFT, right = HUD_CLOCK_BOX_RIGHT;
    const int top = y + HUD_CLOCK_BOX_TOP, bottom = y + HUD_CLOCK_BOX_BOTTOM;
    // The top and bottom sides are right - left + 2 wide, so they also cover the right side's
    // two-pixel column. The left and right sides are bottom - top + 2 tall for the same reason at
    // the bottom.
    w.area(left, top, right - left + 2, 2);
    w.area(left, bottom, right - left + 2, 2);
    w.area(left, top, 2, bottom - top + 2);
    w.area(right, top, 2, bottom - top + 2);
}

void hud_page(page_writer& w, const screen_names& names, int id) {
    // The default hud_offset shifts every y of the HUD.
    const int y = default_settings().hud_offset;
    hud_fighter(w, names, 0, y);
    hud_clock(w, y);
    const int px = HUD_PLAYER_COLUMN;
    // Only the two-fighter and pause pages have a second fighter.
    if (id == PAGE_HUD_FIGHTERS || id == PAGE_PAUSE) hud_fighter(w, names, 1, y);
    // While player 2 joins, one slot holds every hero's name, with the select prompt in a slot
    // below it.
    if (id == PAGE_HUD_JOINING) {
        w.place();
        for (int h = 0; h < names.hero_count; ++h)
            w.add(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, false, "%s", names.heroes[h]);
        w.text(px + HUD_NAME_X, y + HUD_SELECT_Y, HUD_FONT_SMALL, HUD_SELECT_TEXT);
    }
    // The credit count (99) and the press-start text are alternatives of one slot.
    if (id == PAGE_HUD_TO_JOIN) {
        w.place();
        w.add(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, false, HUD_CREDIT_TEXT, SCREEN_SAMPLE_CREDITS);
        w.add(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, false, "%s", HUD_PRESS_START);
    }
    // The time-over text is listed only on the two-fighter page.
    if (id == PAGE_HUD_FIGHTERS) w.text(HUD_TIME_OVER_X, HUD_TIME_OVER_Y, HUD_FONT_LARGE, HUD_TIME_OVER);
    if (id == PAGE_PAUSE) {
        w.text(HUD_PAUSE_X, HUD_PAUSE_Y, HUD_FONT_LARGE, HUD_PAUSE);
        w.menu_line(HUD_PAUSE_X, HUD_CONTINUE_Y, HUD_CONTINUE);
        w.menu_line(HUD_PAUSE_X, HUD_END_GAME_Y, HUD_END_GAME);
    }
}

// Adds name to a list of names once (case ignored).
void add_name(char (*list)[SCREEN_NAME_SIZE], int* count, const char* name) {
    // A null or empty name, one already in the list (case ignored, by script_word_is), or a full
    // list adds nothing.
    if (!name || !name[0] || *count >= SCREEN_NAMES) return;
    for (int i = 0; i < *count; ++i)
        if (script_word_is(list[i], name)) return;
    script_copy(list[(*count)++], SCREEN_NAME_SIZE, name);
}

}  // namespace

void screen_names_gather(screen_names* names, const char* pack) {
    *names = {};
    for (int i = 0; i < model_count(); ++i) {
        const model_def* model = model_at(i);
        // A player model goes into both lists, since its name can also stand on an opponent's
        // line.
        if (model->type == MODEL_TYPE_PLAYER) add_name(names->heroes, &names->hero_count, model->name);
        add_name(names->others, &names->other_count, model->name);
    }
    for (int i = 0; i < model_cache_count(); ++i) add_name(names->others, &names->other_count, model_cache_name(i));
    // names.stages never drops below 1, so the tally heading always has at least one alternative.
    names->stages = 1;
    for (int a = 0; a < level_order_set_count(); ++a) {
        const level_set& set = *level_order_set(a);
        int stages = 0;
        for (int e = 0; e < set.count; ++e) {
            // A stage is counted for each entry with next set, before the scene test, so scene
            // entries count too. The most stages of any set is kept.
            if (set.entries[e]->next) ++stages;
            if (set.entries[e]->scene) continue;
            script_text text;
            int size = 0;
            if (script_read_file(set.entries[e]->path, pack, &text, &size) != SCRIPT_READ_OK) continue;
            // Only lines whose first word is "alias" add a name: their second word.
            script_walk(set.entries[e]->path, text, [&](const char* line) {
                if (script_word_is(script_arg(line, 0), "alias"))
                    add_name(names->others, &names->other_count, script_arg(line, 1));
            });
        }
        if (stages > names->stages) names->stages = stages;
    }
}

int screen_page_count() { return PAGE_COUNT; }

void screen_page_list(int index, const screen_names& names, screen_page* page) {
    // An index out of range gets an empty name and, through the default case, no texts.
    page->name = index >= 0 && index < PAGE_COUNT ? PAGE_NAMES[index] : "";
    page->text_count = 0;
    page->area_count = 0;
    page_writer w{page};
    switch (index) {
    case PAGE_LOADING: w.text(LOADING_X, LOADING_Y, LOADING_FONT, LOADING_TEXT); break;
    case PAGE_PRESS_START: w.text(TITLE_PRESS_START_X, TITLE_PRESS_START_Y, MENU_FONT, TITLE_PRESS_START); break;
    case PAGE_TITLE_MENU:
        for (int i = 0; i < TITLE_ITEM_COUNT; ++i)
            w.menu_line(TITLE_MENU_X, TITLE_MENU_FIRST_Y + TITLE_MENU_LINE_HEIGHT * i, TITLE_MENU_TEXTS[i]);
        break;
    case PAGE_OPTIONS: option_menu_page(w, OPTIONS_MENU); break;
    case PAGE_CONTROLS: option_menu_page(w, CONTROLS_MENU); break;
    case PAGE_SOUND: option_menu_page(w, SOUND_OPTIONS_MENU); break;
    case PAGE_TV: option_menu_page(w, TV_OPTIONS_MENU); break;
    case PAGE_SETUP_P1: setup_page(w, 0); break;
    case PAGE_SETUP_P2: setup_page(w, 1); break;
    case PAGE_DIFFICULTY: difficulty_page(w); break;
    case PAGE_SELECT: select_page(w, names); break;
    case PAGE_TALLY: tally_page(w, names); break;
    case PAGE_GAME_OVER: w.text(GAME_OVER_X, GAME_OVER_Y, GAME_OVER_FONT, GAME_OVER_TEXT); break;
    case PAGE_HUD_FIGHTERS:
    case PAGE_HUD_JOINING:
    case PAGE_HUD_TO_JOIN:
    case PAGE_PAUSE: hud_page(w, names, index); break;
    default: break;
    }
}
