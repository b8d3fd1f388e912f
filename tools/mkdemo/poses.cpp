// Named poses, one line per frame. Angles: see figure.h (limbs from straight
// down, positive forwards; the knee bend turns the shin backwards; the elbow
// bend turns the forearm forwards).

#include "poses.h"

#include <map>

static std::map<std::string, pose> build_library() {
    std::map<std::string, pose> m;
    auto P = [] { return pose{}; };
    // standing guard and its breathing
    m["idle0"] = P().fa(30, 105).ba(20, 115);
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
    m["fall0"] = P().l(-50).hd(-10).fa(-130, 30).ba(-150, 20).fl(50, 30).bl(30, 40);
    m["fall1"] = P().l(-78).fa(-160, 20).ba(-170, 10).fl(80, 20).bl(60, 30);
    m["lie"] = P().l(-90).fa(95, 5).ba(85, 5).fl(92, 4).bl(86, 0).flat();
    m["rise0"] = P().l(-32).fl(85, 60).bl(78, 95).fa(-30, 10).ba(-45, 10);
    m["rise1"] = P().l(12).fl(62, 62).bl(0, 92).fa(40, 60).ba(10, 80);
    // punches
    m["jab0"] = P().l(8).fa(50, 70).ba(20, 115);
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
    return m;
}

const pose* find_pose(const std::string& name) {
    static const std::map<std::string, pose> library = build_library();
    auto it = library.find(name);
    return it == library.end() ? nullptr : &it->second;
}
