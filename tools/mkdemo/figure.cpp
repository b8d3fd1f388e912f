// The figure renderer: forward kinematics over the skeleton, then each body
// part as a group of tapered capsules with a dark outline, a fill, a shade on
// the side away from the light (top left) and a thin highlight.

#include "figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct vec2 {
    float x, y;
};
static vec2 operator+(vec2 a, vec2 b) { return {a.x + b.x, a.y + b.y}; }
static vec2 operator*(vec2 a, float s) { return {a.x * s, a.y * s}; }

static constexpr float DEG = 3.14159265f / 180.0f;
// Limb direction: 0 = down, 90 = forwards.
static vec2 limb_dir(float a) { return {std::sin(a * DEG), std::cos(a * DEG)}; }
// Torso direction (from hip towards the neck): 0 = up, 90 = forwards.
static vec2 torso_dir(float a) { return {std::sin(a * DEG), -std::cos(a * DEG)}; }

// Proportions of a figure derived from its height, bulk and build.
struct skeleton {
    float head_r, torso_len, upper_arm, fore_arm, thigh, shin, foot;
    float r_hip, r_chest, r_neck, r_upper_arm, r_fore_arm, r_fist, r_thigh, r_shin, r_ankle;
};

static skeleton build_skeleton(const character_spec& c) {
    const float u = c.height / 8.0f, b = c.bulk;
    const figure_build& f = c.build;
    skeleton s{};
    s.head_r = u * 0.74f * f.head;
    s.torso_len = u * 2.45f * f.torso_len;
    s.upper_arm = u * 1.42f * f.arm_len;
    s.fore_arm = u * 1.3f * f.arm_len;
    s.thigh = u * 1.84f * f.leg_len;
    s.shin = u * 1.78f * f.leg_len;
    s.foot = u * 0.66f;
    s.r_hip = u * 0.66f * b * f.waist;
    s.r_chest = u * 0.95f * b * f.shoulders;
    s.r_neck = u * 0.33f * b * f.neck;
    s.r_upper_arm = u * 0.35f * std::pow(b, 0.8f) * f.arms;
    s.r_fore_arm = u * 0.3f * std::pow(b, 0.8f) * f.arms;
    s.r_fist = s.r_fore_arm * 0.95f * f.fists;
    s.r_thigh = u * 0.46f * b * f.thighs;
    s.r_shin = u * 0.35f * b * f.calves;
    s.r_ankle = u * 0.25f * std::sqrt(b);
    return s;
}

figure_canvas canvas_for(const character_spec& c) {
    int w = int(c.height * 1.9f * std::max(1.0f, c.bulk * 0.9f)) & ~1;
    int h = int(c.height * 1.45f);
    return {w, h, w / 2, h - 6};
}

// One capsule of a part group: a segment with a radius at each end.
struct capsule {
    vec2 a, b;
    float ra, rb;
    uint8_t ramp;
};

struct canvas {
    picture pic;
    figure_boxes boxes;
};

// Distance from p to segment ab, with the parameter t of the nearest point.
static float seg_dist(vec2 p, vec2 a, vec2 b, float* t, vec2* n) {
    float vx = b.x - a.x, vy = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
    float l2 = vx * vx + vy * vy;
    float tt = l2 > 0 ? std::clamp((wx * vx + wy * vy) / l2, 0.0f, 1.0f) : 0.0f;
    float cx = a.x + vx * tt, cy = a.y + vy * tt;
    float dx = p.x - cx, dy = p.y - cy;
    float d = std::sqrt(dx * dx + dy * dy);
    *t = tt;
    *n = d > 0 ? vec2{dx / d, dy / d} : vec2{0, 0};
    return d;
}

static rect capsule_bounds(const capsule& c, float extra) {
    float r = std::max(c.ra, c.rb) + extra;
    return {int(std::floor(std::min(c.a.x, c.b.x) - r)), int(std::floor(std::min(c.a.y, c.b.y) - r)),
            int(std::ceil(std::max(c.a.x, c.b.x) + r)) + 1, int(std::ceil(std::max(c.a.y, c.b.y) + r)) + 1};
}

// Draws a group: first every outline, then every fill, so joints inside the
// group stay seamless while the group as a whole gets its dark edge.
// darker shifts every colour one step down the ramp (the far limbs).
static rect draw_group(picture& pic, const std::vector<capsule>& parts, bool darker) {
    rect bounds{};
    const vec2 light{0.55f, 0.83f};  // direction away from the light: down and to the right
    for (int pass = 0; pass < 2; ++pass)
        for (const capsule& c : parts) {
            rect r = capsule_bounds(c, 1.5f);
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    float t;
                    vec2 n;
                    float d = seg_dist({x + 0.5f, y + 0.5f}, c.a, c.b, &t, &n);
                    float rad = c.ra + (c.rb - c.ra) * t;
                    if (pass == 0) {
                        if (d <= rad + 1.0f) pic.set(x, y, COL_OUTLINE);
                        continue;
                    }
                    if (d > rad) continue;
                    float s = n.x * light.x + n.y * light.y;
                    int step = 1;  // fill
                    if (d > rad * 0.35f && s > 0.30f) step = 2;
                    if (d > rad * 0.55f && s < -0.62f) step = 0;
                    if (darker) step = std::min(3, step + 1);
                    pic.set(x, y, uint8_t(c.ramp + step));
                    bounds = rect_union(bounds, {x, y, x + 1, y + 1});
                }
        }
    return bounds;
}

// Draws the held item in the hand, pointing along the forearm; returns what it covered.
static rect draw_item(picture& pic, const character_spec& c, vec2 hand, float angle) {
    vec2 d = limb_dir(angle);
    switch (c.item) {
    case held_item::knife: {
        vec2 tip = hand + d * (c.height * 0.16f);
        return draw_group(pic, {{hand, tip, 1.6f, 0.6f, RAMP_STEEL}}, false);
    }
    case held_item::gun: {
        vec2 muzzle = hand + d * (c.height * 0.13f);
        return draw_group(pic, {{hand, muzzle, 2.0f, 1.6f, RAMP_CLOTH_BLACK}, {hand, hand + vec2{0, 3.5f}, 1.5f, 1.2f, RAMP_CLOTH_BLACK}}, false);
    }
    case held_item::stick: {
        vec2 a = hand + d * (-c.height * 0.06f), b = hand + d * (c.height * 0.34f);
        return draw_group(pic, {{a, b, 1.8f, 1.6f, RAMP_WOOD}}, false);
    }
    case held_item::none:
        break;
    }
    return {};
}

// The head in its own frame: x towards the face, y down, turned by tilt.
// A round skull with the jaw and chin below its front half and a small nose,
// so that the head reads as a face in profile and not as a ball.
static void draw_head(picture& pic, const character_spec& c, const skeleton& s, vec2 centre, float tilt, rect* box) {
    const float r = s.head_r;
    const float ct = std::cos(tilt * DEG), st = std::sin(tilt * DEG);
    auto at = [&](float hx, float hy) { return centre + vec2{hx * r * ct - hy * r * st, hx * r * st + hy * r * ct}; };
    // hair that hangs behind the head goes first
    if (c.hair_kind == hair_style::long_back) {
        draw_group(pic, {{at(-0.45f, -0.1f), at(-0.95f, 1.5f), r * 0.78f, r * 0.55f, c.hair}}, false);
    } else if (c.hair_kind == hair_style::ponytail) {
        draw_group(pic, {{at(-0.8f, -0.5f), at(-1.5f, 0.2f), r * 0.4f, r * 0.34f, c.hair},
                         {at(-1.5f, 0.2f), at(-1.75f, 1.2f), r * 0.34f, r * 0.22f, c.hair}}, false);
    }
    *box = rect_union(*box, draw_group(pic, {{at(0, 0), at(0, 0), r, r, c.skin},
                                             {at(0.1f, 0.3f), at(0.38f, 0.62f), r * 0.74f, r * 0.52f, c.skin},
                                             {at(0.86f, 0.05f), at(0.98f, 0.16f), r * 0.2f, r * 0.16f, c.skin}},
                                      false));
    // hair, cap or helmet over the top and back of the skull
    uint8_t cover = c.hair;
    const int reach = int(r * 1.4f) + 2;
    for (int y = int(centre.y) - reach; y <= int(centre.y) + reach; ++y)
        for (int x = int(centre.x) - reach; x <= int(centre.x) + reach; ++x) {
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            // into the head's own frame, in head radii
            float hx = (dx * ct + dy * st) / r, hy = (-dx * st + dy * ct) / r;
            bool skull = hx * hx + hy * hy <= 1.0f;
            bool covered = false;
            switch (c.hair_kind) {
            case hair_style::bald: break;
            case hair_style::short_cut: covered = skull && (hy < -0.4f || (hx < -0.2f && hy < 0.3f)); break;
            case hair_style::long_back:
            case hair_style::ponytail: covered = skull && (hy < -0.32f || (hx < -0.1f && hy < 0.6f)); break;
            case hair_style::mohawk: covered = skull && hy < -0.5f && hx > -0.75f && hx < 0.45f; break;
            case hair_style::cap: covered = skull && hy < -0.22f; break;
            case hair_style::helmet:  // an open-face shell a little larger than the skull
                covered = hx * hx + hy * hy <= 1.2f && (hy < -0.2f || (hx < -0.1f && hy < 0.55f));
                break;
            case hair_style::bandana: covered = skull && hy < -0.28f && hy > -0.72f; break;
            }
            if (!covered) continue;
            int step = (hx + hy > 0.45f) ? 2 : ((hx + hy < -0.95f) ? 0 : 1);
            pic.set(x, y, uint8_t(cover + step));
        }
    if (c.hair_kind == hair_style::helmet) {  // the visor's edge over the brow and the shell's outline
        draw_group(pic, {{at(0.05f, -0.3f), at(1.05f, -0.22f), r * 0.14f, r * 0.12f, RAMP_CLOTH_BLACK}}, false);
        for (float t = 0; t < 6.2832f; t += 0.04f) {
            float hx = 1.1f * std::cos(t), hy = 1.1f * std::sin(t);
            if (!(hy < -0.2f || (hx < -0.1f && hy < 0.55f))) continue;
            vec2 p = at(hx * 1.04f, hy * 1.04f);
            if (!pic.get(int(p.x), int(p.y))) pic.set(int(p.x), int(p.y), COL_OUTLINE);
        }
    }
    if (c.hair_kind == hair_style::mohawk) {
        for (int i = 0; i < 4; ++i) {
            float hx = -0.6f + 0.32f * i;
            draw_group(pic, {{at(hx, -0.8f), at(hx - 0.25f, -1.45f), r * 0.26f, r * 0.1f, c.hair}}, false);
        }
    }
    if (c.hair_kind == hair_style::cap) {  // a brim towards the front
        draw_group(pic, {{at(0.3f, -0.3f), at(1.25f, -0.2f), r * 0.2f, r * 0.16f, c.hair}}, false);
    }
    if (c.hair_kind == hair_style::bandana) {  // the knot's ends fly behind
        draw_group(pic, {{at(-0.95f, -0.5f), at(-1.7f, -0.15f), r * 0.2f, r * 0.13f, c.hair},
                         {at(-0.95f, -0.45f), at(-1.55f, 0.35f), r * 0.18f, r * 0.12f, c.hair}}, false);
    }
    if (c.beard) {  // over the jaw, below the cheek
        for (int y = int(centre.y) - reach; y <= int(centre.y) + reach; ++y)
            for (int x = int(centre.x) - reach; x <= int(centre.x) + reach; ++x) {
                float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                float hx = (dx * ct + dy * st) / r, hy = (-dx * st + dy * ct) / r;
                uint8_t v = pic.get(x, y);
                bool skin = v >= c.skin && v < c.skin + 4;
                if (skin && hy > 0.28f && hx > -0.35f && !(hy < 0.45f && hx > 0.55f))
                    pic.set(x, y, uint8_t(c.hair + (hx + hy > 1.0f ? 2 : 1)));
            }
    }
    // ear, eye and brow, mouth
    vec2 ear = at(-0.12f, 0.12f);
    pic.set(int(ear.x), int(ear.y), uint8_t(c.skin + 2));
    if (r > 6) pic.set(int(ear.x), int(ear.y) + 1, uint8_t(c.skin + 3));
    vec2 eye = at(0.52f, -0.02f);
    int ex = int(eye.x), ey = int(eye.y);
    if (r > 5.5f) {
        pic.set(ex - 1, ey, COL_EYE);
        pic.set(ex, ey, COL_OUTLINE);
        pic.set(ex, ey + 1, COL_OUTLINE);
        pic.set(ex - 1, ey - 2, COL_OUTLINE);
        pic.set(ex, ey - 2, COL_OUTLINE);
    } else {
        pic.set(ex, ey, COL_OUTLINE);
        pic.set(ex, ey - 1, COL_OUTLINE);
    }
    if (!c.beard) {
        vec2 mouth = at(0.62f, 0.58f);
        pic.set(int(mouth.x), int(mouth.y), uint8_t(c.skin + 3));
    }
}

float figure_hip_height(const character_spec& c) {
    skeleton s = build_skeleton(c);
    return s.thigh + s.shin + s.r_ankle * 1.1f;
}

picture draw_figure(const character_spec& c, const pose& p, figure_boxes* out) {
    skeleton s = build_skeleton(c);
    figure_canvas cv = canvas_for(c);
    picture pic(cv.w, cv.h);
    const float stand_hip = figure_hip_height(c);

    // pass 1: joints relative to the hip at the origin
    const vec2 hip{0, 0};
    const vec2 up = torso_dir(p.lean), across = torso_dir(p.lean + 90);
    vec2 waist = hip + up * (s.r_hip * 0.55f);
    vec2 neck = hip + up * s.torso_len;
    vec2 chest = hip + up * (s.torso_len * 0.62f);
    vec2 shoulder = hip + up * (s.torso_len * 0.84f);
    // A heavy build's shoulders rise around the neck; its head sits higher by
    // as much, so that it still shows above them.
    const float shoulder_rise = std::max(0.0f, s.r_neck * 1.5f - s.head_r * 0.8f);
    vec2 head = neck + torso_dir(p.lean + p.head) * (s.head_r * 0.92f + shoulder_rise);
    auto arm = [&](float sa, float ea, vec2* elbow, vec2* hand) {
        *elbow = shoulder + limb_dir(sa + p.lean * 0.3f) * s.upper_arm;
        *hand = *elbow + limb_dir(sa + ea + p.lean * 0.3f) * s.fore_arm;
    };
    auto leg = [&](float ha, float ka, vec2* knee, vec2* ankle, vec2* toe) {
        *knee = hip + limb_dir(ha) * s.thigh;
        *ankle = *knee + limb_dir(ha - ka) * s.shin;
        *toe = *ankle + limb_dir(ha - ka + 90) * s.foot;
    };
    vec2 fe, fh, be, bh, fk, fa, ft, bk, bka, bt;
    arm(p.fa_s, p.fa_e, &fe, &fh);
    arm(p.ba_s, p.ba_e, &be, &bh);
    leg(p.fl_h, p.fl_k, &fk, &fa, &ft);
    leg(p.bl_h, p.bl_k, &bk, &bka, &bt);

    // where the hip lands on the canvas
    float hip_y;
    if (p.lift < 0) {
        // the lowest point of the figure rests on the floor row
        float low = -1e9f;
        auto consider = [&](vec2 v, float r) { low = std::max(low, v.y + r); };
        consider(fa, s.r_ankle * 1.1f);
        consider(bka, s.r_ankle * 1.1f);
        consider(ft, s.r_ankle * 0.9f);
        consider(bt, s.r_ankle * 0.9f);
        consider(fk, s.r_thigh);
        consider(bk, s.r_thigh);
        consider(hip, s.r_hip);
        consider(neck, s.r_chest);
        consider(head, s.head_r);
        consider(fh, s.r_fist);
        consider(bh, s.r_fist);
        hip_y = float(cv.hot_y) - low;
    } else {
        hip_y = float(cv.hot_y) - stand_hip - p.lift;
    }
    vec2 o{float(cv.hot_x) + p.dx, hip_y};
    auto at = [&](vec2 v) { return v + o; };

    figure_boxes boxes{};
    rect body{}, fist_f{}, fist_b{}, foot_f{}, foot_b{}, knee_f{}, knee_b{}, head_box{};

    // An arm: the sleeve thick at the shoulder, the forearm narrowing to the
    // wrist, then the fist as a short block along the forearm with an edge of
    // its own, so that it reads as a hand and not as a ball.
    auto arm_group = [&](vec2 e, vec2 h, bool far, rect* fist) {
        std::vector<capsule> g{{at(shoulder), at(e), s.r_upper_arm * 1.12f, s.r_upper_arm * 0.86f, c.sleeve},
                               {at(e), at(h), s.r_fore_arm, s.r_fore_arm * 0.78f, c.forearm}};
        draw_group(pic, g, far);
        vec2 d = h + (h + e * -1.0f) * (s.r_fist * 0.45f / std::max(1.0f, std::hypot(h.x - e.x, h.y - e.y)));
        *fist = draw_group(pic, {{at(h), at(d), s.r_fist, s.r_fist * 0.92f, c.gloves}}, far);
    };
    // A leg: thigh and shin (in the trousers' colour, or the shins' own),
    // then the shoe, and a boot shaft up the shin when the figure wears boots.
    auto leg_capsules = [&](vec2 k, vec2 a) {
        uint8_t shin_ramp = c.shins ? c.shins : c.pants;
        return std::vector<capsule>{{at(hip), at(k), s.r_thigh, s.r_thigh * 0.8f, c.pants},
                                    {at(k), at(a), s.r_shin, s.r_ankle, shin_ramp}};
    };
    auto shoe = [&](vec2 k, vec2 a, vec2 t, bool far, rect* foot) {
        std::vector<capsule> g{{at(a), at(t), s.r_ankle * 1.15f, s.r_ankle * 0.85f, c.shoes}};
        if (c.boots > 0) {
            vec2 top = a + (k + a * -1.0f) * c.boots;
            g.push_back({at(a), at(top), s.r_ankle * 1.2f, (s.r_ankle + (s.r_shin - s.r_ankle) * c.boots) * 1.1f, c.shoes});
        }
        *foot = draw_group(pic, g, far);
    };
    auto knee_box = [&](vec2 k) {
        return rect{int(at(k).x - s.r_thigh - 1), int(at(k).y - s.r_thigh - 1), int(at(k).x + s.r_thigh + 2), int(at(k).y + s.r_thigh + 2)};
    };

    // back to front: back arm, back leg, torso, hips with the front leg, head, front arm
    arm_group(be, bh, true, &fist_b);
    draw_group(pic, leg_capsules(bk, bka), true);
    shoe(bk, bka, bt, true, &foot_b);
    knee_b = knee_box(bk);
    std::vector<capsule> torso{{at(waist), at(chest), s.r_hip * 0.95f, s.r_chest, c.shirt},
                               {at(chest), at(neck), s.r_chest, s.r_neck * 1.5f, c.shirt}};
    rect torso_box = draw_group(pic, torso, false);
    // The seat of the trousers is one piece with the front thigh: a flat oval
    // across the hips, not a ball.
    {
        std::vector<capsule> g = leg_capsules(fk, fa);
        vec2 seat = hip + up * (s.r_hip * 0.12f);
        g.insert(g.begin(), {at(seat + across * (-s.r_hip * 0.32f)), at(seat + across * (s.r_hip * 0.28f)), s.r_hip * 0.8f,
                             s.r_hip * 0.78f, c.pants});
        draw_group(pic, g, false);
        shoe(fk, fa, ft, false, &foot_f);
        knee_f = knee_box(fk);
    }
    if (c.coat) {  // the coat's skirt hangs from the waist over the thighs, swinging with them
        float swing = p.fl_h * 0.35f + p.bl_h * 0.65f;
        vec2 hem = hip + limb_dir(std::clamp(swing, -50.0f, 60.0f)) * (s.thigh * 0.72f);
        draw_group(pic, {{at(waist), at(hem), s.r_hip * 0.9f, s.r_hip * 1.05f, c.shirt}}, false);
    }
    {   // the belt across the top of the trousers
        vec2 mid = hip + up * (s.r_hip * 0.78f);
        vec2 half = across * (s.r_hip * 0.95f);
        float thick = c.sash ? 1.9f : 1.2f;
        draw_group(pic, {{at(mid + half * -1.0f), at(mid + half), thick, thick, c.belt}}, false);
        if (c.sash) {
            vec2 knot = mid + half * -0.9f;
            draw_group(pic, {{at(knot), at(knot + limb_dir(-35 + p.lean * 0.5f) * (s.r_hip * 1.5f)), 1.5f, 1.1f, c.belt}}, false);
        }
    }
    draw_group(pic, {{at(neck), at(neck + torso_dir(p.lean + p.head) * (s.head_r * 0.5f)), s.r_neck, s.r_neck, c.skin}}, false);
    draw_head(pic, c, s, at(head), p.lean + p.head, &head_box);
    rect item{};
    if (c.item != held_item::none && p.show_item) item = draw_item(pic, c, at(fh), p.fa_s + p.fa_e + p.lean * 0.3f);
    arm_group(fe, fh, false, &fist_f);

    // the body box: torso, head and the upper legs, slightly inset so that a
    // hit has to reach the figure, not just the outline
    rect thighs = rect_union(rect{int(at(hip).x - s.r_hip), int(at(hip).y), int(at(hip).x + s.r_hip), int(at(hip).y + 1)},
                             rect{int(std::min(at(fk).x, at(bk).x)), int(std::min(at(fk).y, at(bk).y)),
                                  int(std::max(at(fk).x, at(bk).x)) + 1, int(std::max(at(fk).y, at(bk).y)) + 1});
    body = rect_union(rect_union(torso_box, head_box), thighs);
    boxes.body = {body.x0 + 1, body.y0 + 1, body.x1 - 1, body.y1};
    if (p.no_body) boxes.body = {};

    auto grow = [](rect r, int m) { return r.empty() ? r : rect{r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m}; };
    switch (p.hit) {
    case strike::none: break;
    case strike::front_fist:  // a blade or a stick in the hand strikes with it
        boxes.strike = grow(c.item == held_item::knife || c.item == held_item::stick ? rect_union(fist_f, item) : fist_f, 2);
        break;
    case strike::back_fist: boxes.strike = grow(fist_b, 2); break;
    case strike::front_foot: boxes.strike = grow(foot_f, 2); break;
    case strike::back_foot: boxes.strike = grow(foot_b, 2); break;
    case strike::front_knee: boxes.strike = grow(knee_f, 1); break;
    case strike::head: boxes.strike = grow(head_box, 1); break;
    case strike::both_fists: boxes.strike = grow(rect_union(fist_f, fist_b), 2); break;
    case strike::body: boxes.strike = grow(body, 2); break;
    }
    if (out) *out = boxes;
    return pic;
}

picture draw_portrait(const character_spec& c) {
    pose p;
    p.fa_s = 5;
    p.fa_e = 10;
    p.ba_s = 5;
    p.ba_e = 10;
    picture full = draw_figure(c, p, nullptr);
    rect b = opaque_bounds(full);
    skeleton s = build_skeleton(c);
    // a square around the head, scaled down to 16x16 when the head is large
    int side = int(s.head_r * 3.0f) + 2;
    int hx = b.x0 + (b.width() - side) / 2 + int(s.head_r * 0.3f);
    picture head = crop(full, hx, b.y0 - 1, side, side);
    picture out(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) out.px[size_t(y) * 16 + x] = head.get(x * side / 16, y * side / 16);
    // a frame so that the portrait reads on any background
    for (int i = 0; i < 16; ++i) {
        out.set(i, 0, COL_OUTLINE);
        out.set(i, 15, COL_OUTLINE);
        out.set(0, i, COL_OUTLINE);
        out.set(15, i, COL_OUTLINE);
    }
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            if (!out.get(x, y)) out.set(x, y, ramp_dark(RAMP_GREY));
    return out;
}
