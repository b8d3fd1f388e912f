// The cast drawn as figures: two heroes who play differently, the enemies
// that exercise every enemy behaviour, the biker's rider and the boss.

#include "cast.h"

#include "figure.h"
#include "poses.h"

#include <cstdio>
#include <set>

// The heroes: a heavy brawler and a quick fighter, on the shared poses.
static const character_spec BRUNO{.name = "bruno", .height = 84, .bulk = 1.3f,
                                  .skin = RAMP_SKIN_TAN, .hair = RAMP_HAIR_BROWN, .shirt = RAMP_RED, .sleeve = RAMP_SKIN_TAN,
                                  .forearm = RAMP_SKIN_TAN, .pants = RAMP_DENIM, .shoes = RAMP_LEATHER,
                                  .gloves = RAMP_CLOTH_BLACK, .belt = RAMP_LEATHER,
                                  .hair_kind = hair_style::short_cut, .beard = true, .item = held_item::none,
                                  .build = {.head = 1.04f, .shoulders = 1.04f, .waist = 0.95f}, .boots = 0.25f};
static const character_spec KIRA{.name = "kira", .height = 72, .bulk = 0.88f,
                                 .skin = RAMP_SKIN_LIGHT, .hair = RAMP_HAIR_BLACK, .shirt = RAMP_TEAL, .sleeve = RAMP_TEAL,
                                 .forearm = RAMP_SKIN_LIGHT, .pants = RAMP_CLOTH_BLACK, .shoes = RAMP_CLOTH_WHITE,
                                 .gloves = RAMP_RED, .belt = RAMP_RED,
                                 .hair_kind = hair_style::ponytail, .beard = false, .item = held_item::none,
                                 .build = {.head = 1.08f, .shoulders = 0.9f, .waist = 0.86f, .arms = 0.92f, .leg_len = 1.03f}};
// The enemies: each its own build, clothes and pose family, so that they
// tell apart by outline before colour.
static const character_spec TANK{.name = "tank", .height = 88, .bulk = 1.45f,  // a wrestler with a belly
                                 .skin = RAMP_SKIN_DARK, .hair = RAMP_HAIR_BLACK, .shirt = RAMP_OLIVE, .sleeve = RAMP_OLIVE,
                                 .forearm = RAMP_SKIN_DARK, .pants = RAMP_GREY, .shoes = RAMP_CLOTH_BLACK,
                                 .gloves = RAMP_CLOTH_BLACK, .belt = RAMP_CLOTH_BLACK,
                                 .hair_kind = hair_style::bald, .beard = true, .item = held_item::none,
                                 .build = {.head = 0.9f, .neck = 1.25f, .shoulders = 1.1f, .waist = 1.14f, .arms = 1.12f,
                                           .leg_len = 0.94f, .torso_len = 1.02f},
                                 .style = "wrestler", .boots = 0.3f};
// Style names the pose family that cast_draw passes to find_pose, so each enemy's pose names are
// looked up in its own family; the heroes, the rider and the boss leave style unset.
static const character_spec DIRK{.name = "dirk", .height = 74, .bulk = 0.95f,  // lanky, hunched, in a long coat
                                 .skin = RAMP_SKIN_LIGHT, .hair = RAMP_HAIR_RED, .shirt = RAMP_LEATHER, .sleeve = RAMP_LEATHER,
                                 .forearm = RAMP_LEATHER, .pants = RAMP_CLOTH_BLACK, .shoes = RAMP_CLOTH_BLACK,
                                 .gloves = RAMP_SKIN_LIGHT, .belt = RAMP_STEEL,
                                 .hair_kind = hair_style::mohawk, .beard = false, .item = held_item::knife,
                                 .build = {.head = 0.92f, .neck = 0.85f, .shoulders = 0.8f, .waist = 0.72f, .arms = 0.78f,
                                           .arm_len = 1.08f, .thighs = 0.78f, .calves = 0.8f, .leg_len = 1.07f},
                                 .style = "knife", .boots = 0.35f, .coat = true};
static const character_spec REX{.name = "rex", .height = 76, .bulk = 1.0f,  // square and stocky, in a vest and boots
                                .skin = RAMP_SKIN_TAN, .hair = RAMP_BLUE, .shirt = RAMP_CLOTH_BLACK, .sleeve = RAMP_GREY,
                                .forearm = RAMP_SKIN_TAN, .pants = RAMP_OLIVE, .shoes = RAMP_CLOTH_BLACK,
                                .gloves = RAMP_CLOTH_BLACK, .belt = RAMP_LEATHER,
                                .hair_kind = hair_style::cap, .beard = false, .item = held_item::gun,
                                .build = {.head = 0.95f, .neck = 1.3f, .shoulders = 1.14f, .waist = 1.1f, .arms = 1.06f,
                                          .thighs = 1.12f, .calves = 1.08f, .leg_len = 0.93f, .torso_len = 1.03f},
                                .style = "gunner", .boots = 0.5f};
static const character_spec JAX{.name = "jax", .height = 70, .bulk = 0.9f,  // small and low, in baggy trousers
                                .skin = RAMP_SKIN_LIGHT, .hair = RAMP_RED, .shirt = RAMP_PURPLE, .sleeve = RAMP_PURPLE,
                                .forearm = RAMP_SKIN_LIGHT, .pants = RAMP_PURPLE, .shoes = RAMP_CLOTH_BLACK,
                                .gloves = RAMP_SKIN_LIGHT, .belt = RAMP_RED,
                                .hair_kind = hair_style::bandana, .beard = false, .item = held_item::none,
                                .build = {.head = 1.02f, .shoulders = 0.86f, .waist = 0.8f, .arms = 0.84f, .thighs = 1.3f,
                                          .calves = 1.4f, .leg_len = 0.96f},
                                .style = "ninja", .sash = true};
static const character_spec HOOK{.name = "hook", .height = 78, .bulk = 1.1f,  // a boxer: shoulders, arms and gloves
                                 .skin = RAMP_SKIN_DARK, .hair = RAMP_HAIR_BLACK, .shirt = RAMP_YELLOW, .sleeve = RAMP_SKIN_DARK,
                                 .forearm = RAMP_SKIN_DARK, .pants = RAMP_MAROON, .shoes = RAMP_CLOTH_WHITE,
                                 .gloves = RAMP_RED, .belt = RAMP_CLOTH_WHITE,
                                 .hair_kind = hair_style::short_cut, .beard = false, .item = held_item::none,
                                 .build = {.head = 0.92f, .neck = 1.35f, .shoulders = 1.2f, .waist = 0.8f, .arms = 1.3f,
                                           .fists = 1.55f, .calves = 0.82f},
                                 .style = "boxer", .shins = RAMP_SKIN_DARK, .boots = 0.45f};
// rider_spec also returns KAY, so the figure drawn on the bike and the one on foot share these
// colours and this height.
static const character_spec KAY{.name = "kay", .height = 74, .bulk = 1.0f,  // the biker, helmet on
                                .skin = RAMP_SKIN_TAN, .hair = RAMP_CLOTH_BLACK, .shirt = RAMP_LEATHER, .sleeve = RAMP_LEATHER,
                                .forearm = RAMP_LEATHER, .pants = RAMP_DENIM, .shoes = RAMP_CLOTH_BLACK,
                                .gloves = RAMP_CLOTH_BLACK, .belt = RAMP_STEEL,
                                .hair_kind = hair_style::helmet, .beard = false, .item = held_item::none, .boots = 0.45f};
static const character_spec VARGO{.name = "vargo", .height = 90, .bulk = 1.5f,  // the boss, armoured forearms
                                  .skin = RAMP_SKIN_LIGHT, .hair = RAMP_GREY, .shirt = RAMP_MAROON, .sleeve = RAMP_CLOTH_BLACK,
                                  .forearm = RAMP_STEEL, .pants = RAMP_CLOTH_BLACK, .shoes = RAMP_STEEL,
                                  .gloves = RAMP_GOLD, .belt = RAMP_GOLD,
                                  .hair_kind = hair_style::long_back, .beard = false, .item = held_item::none,
                                  .build = {.head = 0.9f, .shoulders = 1.08f, .waist = 0.92f}, .boots = 0.4f};

// Ties the spec used for drawing to the model source used for the script and to the outfit swaps.
// spec points at one of the file-scope constants above, which live for the whole run, so the
// pointer stays valid.
struct figure_model {
    const character_spec* spec;
    // The display name, folder, header lines and animations. cast_models copies this and adds the
    // icon, remap and die-sound lines to the copy.
    model_src src;
    // outfit colours swapped by the alternative colour map: from -> to ramps
    std::vector<std::pair<uint8_t, uint8_t>> remap;
};

// A builds an animation from a name and a frame list. hit, range and snd each take an anim_src by
// value, set their fields and return it, so they nest as in snd(hit(A(...), 9, 0), path, 1).
static anim_src A(const char* name, std::vector<frame_ref> frames, bool loop = false) {
    anim_src a;
    a.name = name;
    a.frames = std::move(frames);
    a.loop = loop;
    return a;
}
static anim_src hit(anim_src a, int power, int drop) {
    a.power = power;
    a.drop = drop;
    return a;
}
// range_min stays INT_MIN unless this is called, and model_draft writes a range line only when it
// is not INT_MIN.
static anim_src range(anim_src a, int lo, int hi) {
    a.range_min = lo;
    a.range_max = hi;
    return a;
}
// soundframe is an index into frames, counted from 0. model_draft writes the sound line just
// before that frame's frame line.
static anim_src snd(anim_src a, const char* path, int frame) {
    a.sound = path;
    a.soundframe = frame;
    return a;
}

// Animations every fighter shares: standing, walking, getting hurt.
static std::vector<anim_src> common_moves() {
    // Delays are in hundredths of a second, so the idle loop swaps its two poses every 0.24 s and
    // a full walk cycle takes 44 hundredths. fall holds lie for 40, and rise ends on idle0 to
    // return to the standing pose.
    return {
        A("idle", {{"idle0", 24}, {"idle1", 24}}, true),
        A("walk", {{"walk0", 11}, {"walk1", 11}, {"walk2", 11}, {"walk3", 11}}, true),
        A("pain", {{"pain0", 8}, {"pain1", 16}}),
        A("fall", {{"fall0", 10}, {"fall1", 12}, {"lie", 40}}),
        A("rise", {{"rise0", 14}, {"rise1", 14}, {"idle0", 6}}),
    };
}

// Heroes get the common moves plus jumping, landing, picking up, grabbing and throwing. The grab
// attacks carry power and drop like strikes: the knee has 6 and 0, the slam 14 and 1.
static std::vector<anim_src> hero_moves() {
    auto m = common_moves();
    m.push_back(A("jump", {{"jump0", 12}, {"jump1", 60}}));
    m.push_back(A("land", {{"land0", 14}, {"idle0", 6}}));
    m.push_back(A("get", {{"get0", 8}, {"get1", 14}, {"get0", 8}}));
    m.push_back(A("grab", {{"grab0", 20}}));
    m.push_back(hit(A("grabattack", {{"knee0", 6}, {"knee1", 10}, {"grab0", 8}}), 6, 0));
    m.push_back(hit(A("grabattack2", {{"slam0", 10}, {"slam1", 14}, {"idle0", 8}}), 14, 1));
    m.push_back(A("throw", {{"throw0", 12}, {"throw1", 18}, {"idle0", 6}}));
    m.push_back(hit(A("jumpattack", {{"jump1", 6}, {"jkick", 60}}), 12, 1));
    m.push_back(hit(A("jumpattack2", {{"dkick", 60}}), 10, 1));
    return m;
}

// Builds one figure_model per cast member in a fixed order: the two heroes, six enemies with the
// rider among them, then the boss. Each block starts from hero_moves or common_moves and appends
// its attacks. It then pairs the spec with a model_src, whose header holds the property lines, and
// with the colour swaps for the alternative outfit.
static std::vector<figure_model> build_figures() {
    std::vector<figure_model> out;
    {   // the heavy brawler: slow, tough, hard hits
        auto m = hero_moves();
        m.push_back(snd(hit(A("attack1", {{"jab0", 5}, {"jab1", 9}, {"idle0", 6}}), 9, 0), "data/sounds/swing.wav", 1));
        m.push_back(snd(hit(A("attack2", {{"hook0", 7}, {"hook1", 11}, {"idle0", 7}}), 12, 0), "data/sounds/swing.wav", 1));
        m.push_back(snd(hit(A("attack3", {{"slam0", 10}, {"slam1", 14}, {"idle0", 8}}), 18, 1), "data/sounds/swing.wav", 1));
        m.push_back(hit(A("special", {{"spin0", 6}, {"spin1", 6}, {"spin2", 6}, {"spin1", 6}, {"spin0", 6}}), 14, 1));
        // The third value of a frame_ref is its move, so the two dash1 frames move by 10 and then
        // 8. model_draft writes a move line only on change, giving move 10, move 8 and then move 0
        // on idle0.
        m.push_back(hit(A("freespecial", {{"dash0", 6}, {"dash1", 8, 10}, {"dash1", 8, 8}, {"idle0", 6}}), 15, 1));
        // Remap pairs are from-ramp to-ramp. Bruno's alternative outfit turns RAMP_RED into
        // RAMP_BLUE and RAMP_DENIM into RAMP_OLIVE.
        out.push_back({&BRUNO,
                       {"Bruno", "bruno",
                        "type player\nhealth 120\nspeed 8\nshadow 4\n", m},
                       {{RAMP_RED, RAMP_BLUE}, {RAMP_DENIM, RAMP_OLIVE}}});
    }
    {   // the fast fighter: quick feet, kicks, less health
        auto m = hero_moves();
        m.push_back(snd(hit(A("attack1", {{"jab0", 3}, {"jab1", 6}, {"idle0", 4}}), 6, 0), "data/sounds/swing.wav", 1));
        m.push_back(snd(hit(A("attack2", {{"kick0", 4}, {"kick1", 8}, {"idle0", 5}}), 8, 0), "data/sounds/swing.wav", 1));
        m.push_back(snd(hit(A("attack3", {{"rkick0", 5}, {"rkick1", 11}, {"idle0", 6}}), 13, 1), "data/sounds/swing.wav", 1));
        m.push_back(hit(A("special", {{"spin0", 5}, {"spin1", 5}, {"spin2", 5}, {"spin1", 5}}), 10, 1));
        // As with the brawler's dash, the two slide frames carry moves of 12 and 10, and rise1
        // carries 0, which writes a move 0 line to reset it.
        m.push_back(hit(A("freespecial", {{"kick0", 4}, {"slide", 10, 12}, {"slide", 10, 10}, {"rise1", 8}}), 11, 1));
        out.push_back({&KIRA,
                       {"Kira", "kira",
                        "type player\nhealth 90\nspeed 14\nshadow 3\n", m},
                       {{RAMP_TEAL, RAMP_PINK}, {RAMP_CLOTH_BLACK, RAMP_CLOTH_WHITE}}});
    }
    {   // grabs and throws the players
        auto m = common_moves();
        m.push_back(range(hit(A("attack1", {{"hook0", 10}, {"hook1", 12}, {"idle0", 10}}), 12, 0), -10, 60));
        m.push_back(A("throw", {{"throw0", 14}, {"throw1", 22}, {"idle0", 10}}));
        m.push_back(hit(A("special", {{"slam0", 10}, {"slam1", 16}, {"idle0", 8}}), 10, 1));
        out.push_back({&TANK, {"Tank", "tank", "type enemy\nhealth 70\nscore 900\nspeed 6\nshadow 5\n", m},
                       {{RAMP_OLIVE, RAMP_MAROON}, {RAMP_GREY, RAMP_DENIM}}});
    }
    {   // throws knives from a distance, jabs up close
        auto m = common_moves();
        // The knife throw's range of 60 to 260 and the jab's range of -10 to 50 do not overlap.
        // throwframe 1 marks knife1, the second frame, and the header carries a load Knife line.
        // The knife has no power, so the draft writes no attack box for it.
        anim_src knife = range(A("attack1", {{"knife0", 22}, {"knife1", 12}, {"knife2", 18}}), 60, 260);
        knife.throwframe = 1;
        m.push_back(knife);
        m.push_back(range(hit(A("attack2", {{"jab0", 6}, {"jab1", 10}, {"idle0", 8}}), 6, 0), -10, 50));
        out.push_back({&DIRK, {"Dirk", "dirk", "type enemy\nhealth 40\nscore 600\nspeed 10\nshadow 3\nload Knife\n", m},
                       {{RAMP_LEATHER, RAMP_GREEN}, {RAMP_HAIR_RED, RAMP_HAIR_BLOND}}});
    }
    {   // shoots from afar
        auto m = common_moves();
        // The gun has no power, so model_draft writes only zero attack lines for it. shootframe
        // and soundframe are both 1, so the gunshot sound line sits just before the aim1 frame
        // line.
        anim_src gun = range(A("attack1", {{"aim0", 26}, {"aim1", 10}, {"aim0", 18}}), 90, 300);
        gun.shootframe = 1;
        gun.sound = "data/sounds/gunshot.wav";
        gun.soundframe = 1;
        m.push_back(gun);
        m.push_back(range(hit(A("attack2", {{"cross0", 7}, {"cross1", 10}, {"idle0", 8}}), 7, 0), -10, 45));
        out.push_back({&REX, {"Rex", "rex", "type enemy\nhealth 45\nscore 700\nspeed 8\nshadow 3\nload Shot\n", m},
                       {{RAMP_BLUE, RAMP_RED}, {RAMP_GREY, RAMP_CLOTH_WHITE}}});
    }
    {   // leaps and throws stars
        auto m = common_moves();
        // Power 0 keeps the star toss free of attack boxes in the draft. The two toss1 frames
        // differ in delay (30, then 60), so a second delay line is written between them.
        anim_src toss = hit(A("jumpattack", {{"toss0", 12}, {"toss1", 30}, {"toss1", 60}}), 0, 0);
        toss.throwframe = 1;
        m.push_back(toss);
        m.push_back(range(hit(A("attack1", {{"kick0", 6}, {"kick1", 10}, {"idle0", 8}}), 8, 0), -10, 60));
        out.push_back({&JAX, {"Jax", "jax", "type enemy\nhealth 40\nscore 700\nspeed 12\nshadow 3\nload Star\n", m},
                       {{RAMP_PURPLE, RAMP_GREEN}, {RAMP_RED, RAMP_YELLOW}}});
    }
    {   // punishes jumps with a leaping uppercut
        auto m = common_moves();
        // The same upper poses appear twice: here as "upper" with jumpframe 1, and below as
        // attack2 with shorter delays and a range. Only this animation gets a jumpframe line.
        anim_src upper = hit(A("upper", {{"upper0", 10}, {"upper1", 16}, {"idle0", 8}}), 14, 1);
        upper.jumpframe = 1;
        m.push_back(upper);
        m.push_back(range(hit(A("attack1", {{"jab0", 6}, {"jab1", 9}, {"idle0", 8}}), 7, 0), -10, 50));
        m.push_back(range(hit(A("attack2", {{"upper0", 8}, {"upper1", 14}, {"idle0", 8}}), 12, 1), -10, 40));
        out.push_back({&HOOK, {"Hook", "hook", "type enemy\nhealth 55\nscore 800\nspeed 9\nshadow 4\n", m},
                       {{RAMP_YELLOW, RAMP_CYAN}, {RAMP_MAROON, RAMP_CLOTH_BLACK}}});
    }
    {   // the biker's rider once knocked off the bike
        auto m = common_moves();
        m.push_back(range(hit(A("attack1", {{"jab0", 6}, {"jab1", 10}, {"idle0", 8}}), 7, 0), -10, 50));
        // With an empty remap, cast_draw stores no remap strips for this model and cast_models
        // writes no remap line.
        out.push_back({&KAY, {"K'", "kay", "type enemy\nhealth 30\nscore 500\nspeed 10\nshadow 3\n", m}, {}});
    }
    {   // the boss: grabs, hits hard, breaks free with a spin
        auto m = common_moves();
        m.push_back(range(hit(A("attack1", {{"jab0", 6}, {"jab1", 10}, {"idle0", 8}}), 10, 0), -10, 60));
        m.push_back(range(hit(A("attack2", {{"hook0", 10}, {"hook1", 12}, {"idle0", 10}}), 14, 0), -10, 65));
        m.push_back(range(hit(A("attack3", {{"kick0", 10}, {"kick1", 14}, {"idle0", 10}}), 18, 1), -10, 75));
        m.push_back(hit(A("grab", {{"grab0", 12}, {"knee0", 8}, {"knee1", 12}, {"knee0", 8}, {"knee1", 12}, {"grab0", 8}}), 6, 0));
        m.push_back(hit(A("special", {{"roar", 10}, {"spin0", 8}, {"spin1", 8}, {"spin2", 8}, {"spin0", 8}}), 12, 1));
        // A single swap, maroon to purple, so the boss's remap strips are 4 pixels wide.
        out.push_back({&VARGO, {"Vargo", "vargo", "type enemy\nhealth 220\nscore 5000\nspeed 7\nshadow 6\n", m},
                       {{RAMP_MAROON, RAMP_PURPLE}}});
    }
    return out;
}

// Built once on first call and then shared by cast_draw, cast_models and cast_spec, so all three
// see the same specs, animations and remaps.
static const std::vector<figure_model>& figures() {
    static const std::vector<figure_model> f = build_figures();
    return f;
}

// The alternative outfit as two strips: the base picture holds every
// outfit colour, the remap picture the colour it becomes.
static void remap_strips(const figure_model& fm, picture* base, picture* alt) {
    // Each remap pair is treated as four consecutive colour indices starting at its ramp value.
    // Bruno's two pairs give 8-pixel strips, and pixel 5 holds RAMP_DENIM + 1 in base and
    // RAMP_OLIVE + 1 in alt.
    int n = int(fm.remap.size()) * 4;
    *base = picture(n, 1);
    *alt = picture(n, 1);
    for (size_t i = 0; i < fm.remap.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            base->set(int(i) * 4 + k, 0, uint8_t(fm.remap[i].first + k));
            alt->set(int(i) * 4 + k, 0, uint8_t(fm.remap[i].second + k));
        }
}

void cast_draw(art_registry& art, std::map<std::string, picture>& pictures) {
    for (const figure_model& fm : figures()) {
        // A set, so that a pose used by several animations (idle0 closes many) is drawn only once.
        std::set<std::string> poses;
        for (const anim_src& a : fm.src.anims)
            for (const frame_ref& f : a.frames) poses.insert(f.pic);
        // One canvas per figure gives every frame the same hot spot. model_draft relies on this,
        // since it writes only one offset line per animation, taken from its first found frame.
        figure_canvas cv = canvas_for(*fm.spec);
        for (const std::string& name : poses) {
            const pose* p = find_pose(fm.spec->style, name);
            // An unknown pose only warns and is left out of art. model_draft then writes a
            // missing-picture comment for it, and check_model fails on any model file that still
            // names it.
            if (!p) {
                std::fprintf(stderr, "mkdemo: no pose named '%s' for %s\n", name.c_str(), fm.src.name.c_str());
                continue;
            }
            frame_art fa;
            figure_boxes boxes;
            // draw_figure reports the body and strike boxes of what it drew. They are kept with
            // the picture so that model_draft can write them and check_model can compare script
            // boxes against them.
            fa.pic = draw_figure(*fm.spec, *p, &boxes);
            fa.hot_x = cv.hot_x;
            fa.hot_y = cv.hot_y;
            fa.body = boxes.body;
            fa.strike = boxes.strike;
            // The key has no extension, "data/chars/<dir>/<pose>", which is the same path
            // model_draft builds to look the frame up.
            art["data/chars/" + fm.src.dir + "/" + name] = std::move(fa);
        }
        // Stored under the same path as the icon line that cast_models adds to the header.
        pictures["data/chars/" + fm.src.dir + "/icon"] = draw_portrait(*fm.spec);
        if (!fm.remap.empty()) {
            picture base, alt;
            remap_strips(fm, &base, &alt);
            pictures["data/chars/" + fm.src.dir + "/remap0"] = base;
            pictures["data/chars/" + fm.src.dir + "/remap1"] = alt;
        }
    }
}

// Built once on first call. Each figure's model source is copied and given icon, optional remap
// and die-sound lines, whose paths match the pictures cast_draw stores. things_models then appends
// the things after all figures.
const std::vector<model_src>& cast_models() {
    static const std::vector<model_src> all = [] {
        std::vector<model_src> v;
        for (const figure_model& fm : figures()) {
            model_src m = fm.src;
            m.header += "icon data/chars/" + m.dir + "/icon\n";
            if (!fm.remap.empty())
                m.header += "remap data/chars/" + m.dir + "/remap0 data/chars/" + m.dir + "/remap1\n";
            // Each figure's die sound is named after its folder, for example
            // data/sounds/die_kira.wav.
            m.header += "diesound data/sounds/die_" + m.dir + ".wav\n";
            v.push_back(m);
        }
        things_models(v);
        return v;
    }();
    return all;
}

// ---- model file drafts

static void box_words(char* buf, size_t n, const rect& r, int hot_x, int hot_y) {
    (void)hot_x;
    (void)hot_y;
    // Writes left, top, width and height. The hot-spot arguments are unused, so boxes stay in
    // picture coordinates, which check_model's reader turns back into corners.
    std::snprintf(buf, n, "%d %d %d %d", r.x0, r.y0, r.width(), r.height());
}

// Writes a model script: a name comment and name line, the header, then for each animation its
// flags and one frame line per drawn picture. Delay, move, bbox and attack lines are written only
// on change, because the loader carries each value on to the following frames.
std::string model_draft(const model_src& m, const art_registry& art) {
    std::string out = "# " + m.name + "\nname " + m.name + "\n" + m.header;
    char buf[160];
    for (const anim_src& a : m.anims) {
        out += "\nanim " + a.name + "\n";
        if (a.loop) out += "loop 1\n";
        if (a.range_min != INT_MIN) {
            std::snprintf(buf, sizeof buf, "range %d %d\n", a.range_min, a.range_max);
            out += buf;
        }
        if (a.throwframe >= 0) out += "throwframe " + std::to_string(a.throwframe) + "\n";
        if (a.shootframe >= 0) out += "shootframe " + std::to_string(a.shootframe) + "\n";
        if (a.jumpframe >= 0) out += "jumpframe " + std::to_string(a.jumpframe) + "\n";
        // delay starts at -1, so the first frame always writes its delay. move starts at 0, so a
        // move line appears only once some frame moves.
        int delay = -1, move = 0;
        bool offset_done = false;
        // The empty strings force a bbox line on the first frame and record that no attack line
        // has been written yet.
        std::string bbox_now = "", attack_now = "";
        for (size_t i = 0; i < a.frames.size(); ++i) {
            const frame_ref& f = a.frames[i];
            std::string path = "data/chars/" + m.dir + "/" + f.pic;
            auto it = art.find(path);
            if (it == art.end()) {
                out += "# missing picture " + path + "\n";
                // A skipped frame still counts for soundframe, because i indexes the full frame
                // list.
                continue;
            }
            const frame_art& fa = it->second;
            // The offset comes from the first found frame only. This is enough because cast_draw
            // gives every frame of a figure the same hot spot.
            if (!offset_done) {
                out += "offset " + std::to_string(fa.hot_x) + " " + std::to_string(fa.hot_y) + "\n";
                offset_done = true;
            }
            if (f.delay != delay) {
                out += "delay " + std::to_string(f.delay) + "\n";
                delay = f.delay;
            }
            if (f.move != move) {
                out += "move " + std::to_string(f.move) + "\n";
                move = f.move;
            }
            box_words(buf, sizeof buf, fa.body, fa.hot_x, fa.hot_y);
            // An empty body is written as a zero box, which check_model reads back as a frame that
            // cannot be hit.
            std::string b = fa.body.empty() ? "0 0 0 0" : buf;
            if (b != bbox_now) {
                out += "bbox " + b + "\n";
                bbox_now = b;
            }
            std::string at;
            // A frame whose animation has neither power nor blast writes zeros even if a striking
            // part was drawn. A blast line leaves out the drop, while an attack line ends with it.
            if (!fa.strike.empty() && (a.power > 0 || a.blast)) {
                box_words(buf, sizeof buf, fa.strike, fa.hot_x, fa.hot_y);
                at = std::string(a.blast ? "blast " : "attack ") + buf + " " + std::to_string(a.power) +
                     (a.blast ? "" : " " + std::to_string(a.drop));
            } else {
                at = "attack 0 0 0 0 0 0";
            }
            // A zero attack line is written only to clear an earlier one. For jab0, jab1, idle0
            // with a strike drawn only on jab1, nothing is written before jab0, the attack line
            // comes before jab1 and the zero line before idle0.
            if (at != attack_now && !(attack_now.empty() && at == "attack 0 0 0 0 0 0")) {
                out += at + "\n";
                attack_now = at;
            }
            if (!a.sound.empty() && int(i) == a.soundframe) out += "sound " + a.sound + "\n";
            out += "frame " + path + "\n";
        }
    }
    return out;
}

const character_spec& rider_spec() { return KAY; }

// A linear search over the figures. Things are not among them, so a thing's folder gives nullptr.
const character_spec* cast_spec(const std::string& dir) {
    for (const figure_model& fm : figures())
        if (fm.src.dir == dir) return fm.spec;
    return nullptr;
}
