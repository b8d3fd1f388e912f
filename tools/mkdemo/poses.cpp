// Named poses, one line per frame. Angles: see figure.h (limbs from straight
// down, positive forwards; the knee bend turns the shin backwards; the elbow
// bend turns the forearm forwards).

#include "poses.h"

#include <map>

// Builds every pose once into a map keyed by name. A family's own version is stored under
// "family:name", the key find_pose(family, name) builds, so a family only lists the frames it
// changes. Because entries are assigned through m[...], a repeated key would silently replace the
// earlier entry.
static std::map<std::string, pose> build_library() {
    std::map<std::string, pose> m;
    // Each entry starts from a fresh default-built pose, so settings from one chain never carry
    // into the next. Anything a chain leaves unset keeps the pose's default value.
    auto P = [] { return pose{}; };
    // standing guard and its breathing
    m["idle0"] = P().fa(30, 105).ba(20, 115);
    // idle1 is the only shared idle frame that sets the legs; idle0 leaves them at the defaults.
    m["idle1"] = P().fa(27, 109).ba(17, 119).fl(15, 16).bl(-9, 14);
    // walking: legs and arms swing in opposition
    m["walk0"] = P().l(8).fl(28, 8).bl(-24, 14).fa(-10, 60).ba(25, 70);
    m["walk1"] = P().l(8).fl(8, 42).bl(-6, 4).fa(5, 70).ba(10, 70);
    m["walk2"] = P().l(8).fl(-24, 14).bl(28, 8).fa(25, 70).ba(-10, 60);
    m["walk3"] = P().l(8).fl(-6, 4).bl(8, 42).fa(10, 70).ba(5, 70);
    // in the air
    m["jump0"] = P().l(10).fl(50, 80).bl(10, 60).fa(150, 20).ba(130, 20);
    m["jump1"] = P().l(12).fl(75, 115).bl(40, 100).fa(100, 40).ba(80, 50);
    m["land0"] = P().l(25).fl(55, 100).bl(5, 85).fa(60, 40).ba(40, 50);
    // being hit
    m["pain0"] = P().l(-15).hd(-15).fa(-40, 50).ba(-60, 40).fl(10, 10).bl(-18, 8);
    m["pain1"] = P().l(-26).hd(-20).fa(-70, 40).ba(-90, 30).fl(16, 16).bl(-20, 10).shift(-2);
    // knocked off the feet: the arms fly loose, bent at the elbows, one
    // flung forwards and up, the other trailing behind
    m["fall0"] = P().l(-50).hd(-10).fa(105, 55).ba(-95, 50).fl(50, 30).bl(30, 40);
    m["fall1"] = P().l(-78).hd(-6).fa(140, 50).ba(-125, 45).fl(80, 20).bl(60, 35);
    m["lie"] = P().l(-90).fa(95, 5).ba(85, 5).fl(92, 4).bl(86, 0).flat();
    m["rise0"] = P().l(-32).fl(85, 60).bl(78, 95).fa(-30, 10).ba(-45, 10);
    m["rise1"] = P().l(12).fl(62, 62).bl(0, 92).fa(40, 60).ba(10, 80);
    // punches
    m["jab0"] = P().l(8).fa(50, 70).ba(20, 115);
    // For jab, cross, hook, upper, kick, hkick, rkick, knee, slam and dash, only the frame ending
    // in 1 calls hits; the frame ending in 0 sets up the blow without one.
    m["jab1"] = P().l(12).fa(88, 0).ba(18, 118).shift(2).hits(strike::front_fist);
    m["cross0"] = P().l(0).ba(40, 80).fa(30, 110);
    m["cross1"] = P().l(18).ba(88, 0).fa(15, 120).shift(3).hits(strike::back_fist);
    m["hook0"] = P().l(-6).fa(-25, 95).ba(25, 110);
    m["hook1"] = P().l(20).fa(95, 15).ba(10, 110).shift(4).hits(strike::front_fist);
    m["upper0"] = P().l(22).fa(20, 140).fl(42, 72).bl(-10, 62);
    m["upper1"] = P().l(-5).fa(165, 10).ba(10, 100).fl(5, 5).bl(-15, 5).hits(strike::front_fist);
    // kicks
    m["kick0"] = P().l(-5).fl(80, 110).fa(30, 100).ba(10, 110);
    m["kick1"] = P().l(-20).fl(95, 0).bl(-8, 4).fa(20, 90).ba(-20, 60).hits(strike::front_foot);
    m["hkick0"] = P().l(-10).fl(90, 120).fa(30, 100).ba(0, 100);
    m["hkick1"] = P().l(-35).fl(125, 0).bl(-5, 4).fa(0, 90).ba(-30, 60).hits(strike::front_foot);
    m["rkick0"] = P().l(-10).bl(60, 110).fl(-5, 5).fa(40, 90).ba(20, 90);
    m["rkick1"] = P().l(-30).bl(100, 0).fl(-8, 5).fa(60, 40).ba(-10, 60).hits(strike::back_foot);
    // jkick, dkick and slide are single frames that call hits themselves, with no 0 frame before
    // them.
    m["jkick"] = P().l(-25).fl(100, 0).bl(40, 110).fa(60, 60).ba(-40, 40).hits(strike::front_foot);
    m["dkick"] = P().l(10).fl(45, 0).bl(80, 120).fa(120, 20).ba(-60, 30).hits(strike::front_foot);
    m["slide"] = P().l(-40).fl(90, 0).bl(60, 90).fa(-60, 40).ba(-90, 20).hits(strike::front_foot);
    // holding someone
    m["grab0"] = P().l(12).fa(75, 35).ba(70, 45).fl(20, 10).bl(-15, 8);
    m["knee0"] = P().l(8).fa(70, 40).ba(65, 50).fl(60, 110);
    m["knee1"] = P().l(14).fa(75, 45).ba(70, 55).fl(88, 135).hits(strike::front_knee);
    m["slam0"] = P().l(-10).fa(150, 20).ba(140, 30);
    m["slam1"] = P().l(30).fa(70, 10).ba(60, 20).shift(3).hits(strike::both_fists);
    m["throw0"] = P().l(-15).fa(160, 20).ba(150, 30).fl(20, 10).bl(-20, 10);
    m["throw1"] = P().l(-40).hd(-10).fa(-150, 20).ba(-160, 20).fl(25, 10).bl(-25, 5);
    // specials
    m["spin0"] = P().l(0).fa(90, 0).ba(-90, 0).fl(15, 10).bl(-15, 10).hits(strike::both_fists);
    m["spin1"] = P().l(0).fa(100, 10).ba(-100, 10).fl(30, 60).bl(-10, 50).hits(strike::both_fists);
    m["spin2"] = P().l(0).fa(80, 0).ba(-80, 0).fl(40, 80).bl(0, 70).hits(strike::both_fists);
    m["dash0"] = P().l(30).fa(80, 10).ba(-40, 40).fl(40, 40).bl(-50, 60);
    m["dash1"] = P().l(36).fa(90, 0).ba(-60, 30).fl(20, 10).bl(-70, 40).shift(6).hits(strike::front_fist);
    // picking something up
    m["get0"] = P().l(45).fa(20, 10).ba(10, 15).fl(40, 70).bl(-20, 60);
    m["get1"] = P().l(62).fa(5, 5).ba(0, 10).fl(55, 92).bl(-5, 82);
    // weapons
    m["knife0"] = P().l(-6).fa(-70, 110).ba(30, 90);
    m["knife1"] = P().l(16).fa(95, 10).ba(-10, 80).shift(3).noitem();
    m["knife2"] = P().l(8).fa(40, 90).ba(20, 100).noitem();
    m["aim0"] = P().l(0).fa(86, 4).ba(72, 22);
    m["aim1"] = P().l(-6).fa(96, 10).ba(78, 30).shift(-2);
    m["toss0"] = P().l(-10).fl(70, 110).bl(30, 100).fa(-60, 100).ba(40, 60);
    m["toss1"] = P().l(15).fl(80, 120).bl(40, 100).fa(110, 10).ba(-20, 60).noitem();
    // bosses taunt and roar
    m["roar"] = P().l(-12).hd(-12).fa(150, 30).ba(140, 40).fl(25, 10).bl(-25, 8);

    // ---- families: the same names, a character's own way of moving

    // "knife": a lanky thug hunched over his blade, knees bent, the knife
    // held low and forwards, the free hand up; he prowls
    m["knife:idle0"] = P().l(18).hd(-10).fa(34, 48).ba(-10, 105).fl(26, 30).bl(-16, 24);
    m["knife:idle1"] = P().l(20).hd(-11).fa(37, 44).ba(-8, 100).fl(28, 36).bl(-14, 30);
    m["knife:walk0"] = P().l(20).hd(-10).fl(34, 22).bl(-24, 34).fa(30, 50).ba(-20, 100);
    // knife:walk1 and knife:walk3 keep the same arms and swap the leg pairs (14, 56) and (-6, 20),
    // keeping the shared cycle's symmetry.
    m["knife:walk1"] = P().l(21).hd(-10).fl(14, 56).bl(-6, 20).fa(34, 48).ba(-8, 104);
    m["knife:walk2"] = P().l(20).hd(-10).fl(-22, 30).bl(34, 22).fa(38, 44).ba(4, 100);
    m["knife:walk3"] = P().l(21).hd(-10).fl(-6, 20).bl(14, 56).fa(34, 48).ba(-8, 104);
    m["knife:pain0"] = P().l(-10).hd(-18).fa(-30, 60).ba(-60, 70).fl(14, 20).bl(-18, 16);
    m["knife:pain1"] = P().l(-22).hd(-24).fa(-60, 50).ba(-85, 60).fl(18, 24).bl(-20, 18).shift(-2);
    // The knife family defines rise1 but not rise0, so find_pose("knife", "rise0") falls back to
    // the shared rise0 while rise1 comes from here. The ninja and boxer families do the same
    // below.
    m["knife:rise1"] = P().l(20).hd(-8).fl(62, 66).bl(0, 92).fa(36, 50).ba(0, 90);
    m["knife:knife0"] = P().l(-6).hd(-6).fa(-100, -75).ba(60, 30).fl(24, 24).bl(-20, 20);
    m["knife:knife1"] = P().l(22).hd(-8).fa(98, 4).ba(-40, 60).fl(30, 34).bl(-22, 12).shift(3).noitem();
    m["knife:knife2"] = P().l(16).hd(-8).fa(62, 24).ba(-20, 90).fl(28, 32).bl(-18, 20).noitem();
    m["knife:jab0"] = P().l(14).hd(-8).fa(20, 75).ba(10, 110).fl(30, 34).bl(-16, 26);
    // knife:jab0 and knife:jab1 give the family its own punch pair; its cross, hook and upper
    // still resolve to the shared frames.
    m["knife:jab1"] = P().l(24).hd(-8).fa(90, 2).ba(-30, 80).fl(36, 40).bl(-24, 14).shift(3).hits(strike::front_fist);

    // "gunner": upright and square, feet planted, the gun held at the hip
    // and the free hand near it; he marches
    m["gunner:idle0"] = P().l(0).hd(2).fa(12, 72).ba(28, 62).fl(16, 4).bl(-16, 2);
    m["gunner:idle1"] = P().l(1).hd(3).fa(12, 74).ba(27, 66).fl(16, 6).bl(-16, 4);
    // The gunner's walk keeps the front-arm pair at (12, 72) or (12, 74) while the back arm's
    // first value swings through -20, 0, 24 and 0 over the four frames.
    m["gunner:walk0"] = P().l(3).fl(24, 4).bl(-22, 10).fa(12, 72).ba(-20, 40);
    m["gunner:walk1"] = P().l(3).fl(6, 36).bl(-6, 2).fa(12, 74).ba(0, 36);
    m["gunner:walk2"] = P().l(3).fl(-22, 10).bl(24, 4).fa(12, 72).ba(24, 40);
    m["gunner:walk3"] = P().l(3).fl(-6, 2).bl(6, 36).fa(12, 74).ba(0, 36);
    m["gunner:aim0"] = P().l(-2).hd(4).fa(86, 4).ba(74, 20).fl(20, 6).bl(-22, 4);
    m["gunner:aim1"] = P().l(-9).hd(0).fa(98, 12).ba(80, 30).fl(18, 8).bl(-24, 6).shift(-2);
    m["gunner:cross0"] = P().l(-2).fa(16, 72).ba(34, 96).fl(18, 6).bl(-18, 4);
    m["gunner:cross1"] = P().l(16).fa(18, 74).ba(88, 0).fl(26, 10).bl(-24, 4).shift(3).hits(strike::back_fist);

    // "ninja": small and quick, low on bent knees with the legs wide, the
    // front hand open in guard and a star ready behind the head
    m["ninja:idle0"] = P().l(16).hd(-10).fa(72, 50).ba(-100, -95).fl(40, 62).bl(-28, 36);
    m["ninja:idle1"] = P().l(18).hd(-11).fa(76, 44).ba(-104, -92).fl(43, 70).bl(-26, 42);
    m["ninja:walk0"] = P().l(26).hd(-14).fl(44, 46).bl(-36, 36).fa(70, 50).ba(-100, -95);
    m["ninja:walk1"] = P().l(27).hd(-14).fl(22, 80).bl(-10, 40).fa(74, 46).ba(-104, -92);
    m["ninja:walk2"] = P().l(26).hd(-14).fl(-30, 40).bl(40, 46).fa(70, 50).ba(-100, -95);
    m["ninja:walk3"] = P().l(27).hd(-14).fl(-6, 40).bl(20, 80).fa(74, 46).ba(-104, -92);
    m["ninja:pain0"] = P().l(-6).hd(-20).fa(-20, 80).ba(-50, 70).fl(30, 40).bl(-22, 24);
    m["ninja:rise1"] = P().l(24).hd(-12).fl(60, 70).bl(-10, 90).fa(70, 50).ba(-100, -95);
    m["ninja:toss0"] = P().l(24).hd(-10).fl(95, 140).bl(55, 130).fa(-100, -80).ba(70, 40);
    m["ninja:toss1"] = P().l(12).hd(-6).fl(85, 110).bl(15, 60).fa(104, 0).ba(-70, 40).noitem();
    m["ninja:kick0"] = P().l(-4).hd(-6).fl(96, 135).bl(-12, 20).fa(60, 60).ba(-30, 120);
    m["ninja:kick1"] = P().l(-30).hd(8).fl(100, 0).bl(-10, 10).fa(40, 80).ba(-50, 90).hits(strike::front_foot);

    // "boxer": broad and heavy-armed, chin tucked behind a high guard, on the
    // balls of his feet; he shuffles
    m["boxer:idle0"] = P().l(12).hd(10).fa(40, 118).ba(20, 136).fl(20, 14).bl(-18, 16);
    m["boxer:idle1"] = P().l(14).hd(10).fa(42, 112).ba(22, 130).fl(22, 22).bl(-16, 24);
    m["boxer:walk0"] = P().l(13).hd(10).fl(24, 12).bl(-20, 18).fa(42, 116).ba(18, 136);
    m["boxer:walk1"] = P().l(14).hd(10).fl(8, 32).bl(-10, 12).fa(40, 118).ba(22, 132);
    m["boxer:walk2"] = P().l(13).hd(10).fl(-12, 14).bl(22, 14).fa(38, 120).ba(24, 130);
    m["boxer:walk3"] = P().l(14).hd(10).fl(-4, 12).bl(8, 32).fa(40, 118).ba(22, 132);
    m["boxer:pain0"] = P().l(-12).hd(-14).fa(10, 130).ba(-10, 140).fl(12, 12).bl(-18, 10);
    m["boxer:pain1"] = P().l(-24).hd(-20).fa(-20, 120).ba(-40, 120).fl(16, 18).bl(-20, 12).shift(-2);
    m["boxer:rise1"] = P().l(16).hd(8).fl(62, 62).bl(0, 92).fa(40, 118).ba(20, 136);
    m["boxer:jab0"] = P().l(12).hd(10).fa(56, 84).ba(20, 136).fl(20, 14).bl(-18, 16);
    m["boxer:jab1"] = P().l(18).hd(10).fa(90, 0).ba(22, 134).fl(26, 16).bl(-22, 10).shift(3).hits(strike::front_fist);
    m["boxer:upper0"] = P().l(26).hd(8).fa(14, 120).ba(24, 130).fl(44, 74).bl(-12, 64);
    m["boxer:upper1"] = P().l(-8).hd(-6).fa(168, 16).ba(30, 120).fl(8, 6).bl(-18, 8).hits(strike::front_fist);

    // "wrestler": a wide, heavy stance on bent knees with both arms out
    // low and forwards, ready to take hold; he lumbers
    m["wrestler:idle0"] = P().l(14).hd(-6).fa(58, 46).ba(44, 52).fl(24, 22).bl(-22, 18);
    // The wrestler family stops at idle and walk frames, so every other name, such as jab1 or
    // throw0, resolves to the shared pose.
    m["wrestler:idle1"] = P().l(16).hd(-7).fa(60, 42).ba(46, 48).fl(26, 28).bl(-20, 24);
    m["wrestler:walk0"] = P().l(15).hd(-6).fl(28, 16).bl(-24, 22).fa(50, 50).ba(52, 44);
    m["wrestler:walk1"] = P().l(16).hd(-6).fl(10, 42).bl(-8, 16).fa(56, 46).ba(48, 48);
    m["wrestler:walk2"] = P().l(15).hd(-6).fl(-20, 20).bl(28, 16).fa(62, 42).ba(42, 52);
    m["wrestler:walk3"] = P().l(16).hd(-6).fl(-8, 16).bl(10, 42).fa(56, 46).ba(48, 48);
    return m;
}

// The map is a function-local static, built on first use rather than at program start. C++ makes
// that first initialisation happen once even with concurrent callers. Because the map is const and
// lives until program exit, the pointers find_pose hands out stay valid.
static const std::map<std::string, pose>& library() {
    static const std::map<std::string, pose> all = build_library();
    return all;
}

const pose* find_pose(const std::string& name) {
    auto it = library().find(name);
    // Returns the address of the stored pose, not a copy; a name with no entry yields nullptr,
    // which callers must check.
    return it == library().end() ? nullptr : &it->second;
}

// Example: ("boxer", "jab1") finds "boxer:jab1"; ("boxer", "kick0") misses "boxer:kick0" and falls
// back to the shared "kick0"; ("", "idle0") skips the family lookup entirely.
const pose* find_pose(const std::string& family, const std::string& name) {
    // An empty family skips building and searching a ":name" key and goes straight to the shared
    // lookup.
    if (!family.empty()) {
        auto it = library().find(family + ":" + name);
        if (it != library().end()) return &it->second;
    }
    // Reached when the family has no version or there is no family; this returns nullptr only when
    // the shared name is missing too.
    return find_pose(name);
}
