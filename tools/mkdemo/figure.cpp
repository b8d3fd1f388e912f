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

// Proportions of a figure derived from its height and bulk.
struct skeleton {
    float head_r, torso_len, upper_arm, fore_arm, thigh, shin, foot;
    float r_hip, r_chest, r_neck, r_upper_arm, r_fore_arm, r_fist, r_thigh, r_shin;
};

static skeleton build_skeleton(const character_spec& c) {
    float u = c.height / 8.0f, b = c.bulk;
    skeleton s{};
    s.head_r = u * 0.62f;
    s.torso_len = u * 2.55f;
    s.upper_arm = u * 1.45f;
    s.fore_arm = u * 1.35f;
    s.thigh = u * 1.9f;
    s.shin = u * 1.85f;
    s.foot = u * 0.75f;
    s.r_hip = u * 0.68f * b;
    s.r_chest = u * 0.95f * b;
    s.r_neck = u * 0.35f * b;
    s.r_upper_arm = u * 0.38f * b;
    s.r_fore_arm = u * 0.33f * b;
    s.r_fist = u * 0.42f * std::sqrt(b);
    s.r_thigh = u * 0.46f * b;
    s.r_shin = u * 0.36f * b;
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

static void draw_item(picture& pic, const character_spec& c, vec2 hand, float angle) {
    vec2 d = limb_dir(angle);
    switch (c.item) {
    case held_item::knife: {
        vec2 tip = hand + d * (c.height * 0.16f);
        draw_group(pic, {{hand, tip, 1.6f, 0.6f, RAMP_STEEL}}, false);
        break;
    }
    case held_item::gun: {
        vec2 muzzle = hand + d * (c.height * 0.13f);
        draw_group(pic, {{hand, muzzle, 2.0f, 1.6f, RAMP_CLOTH_BLACK}, {hand, hand + vec2{0, 3.5f}, 1.5f, 1.2f, RAMP_CLOTH_BLACK}}, false);
        break;
    }
    case held_item::stick: {
        vec2 a = hand + d * (-c.height * 0.06f), b = hand + d * (c.height * 0.34f);
        draw_group(pic, {{a, b, 1.8f, 1.6f, RAMP_WOOD}}, false);
        break;
    }
    case held_item::none:
        break;
    }
}

static void draw_head(picture& pic, const character_spec& c, const skeleton& s, vec2 centre, float tilt, rect* box) {
    float r = s.head_r;
    // hair that hangs behind the head goes first
    if (c.hair_kind == hair_style::long_back) {
        vec2 a = centre + vec2{-r * 0.5f, 0}, b = centre + vec2{-r * 0.9f, r * 1.5f};
        draw_group(pic, {{a, b, r * 0.75f, r * 0.55f, c.hair}}, false);
    } else if (c.hair_kind == hair_style::ponytail) {
        vec2 a = centre + vec2{-r * 0.8f, -r * 0.4f}, b = centre + vec2{-r * 2.0f, r * 0.9f};
        draw_group(pic, {{a, b, r * 0.42f, r * 0.3f, c.hair}}, false);
    }
    *box = rect_union(*box, draw_group(pic, {{centre, centre, r, r, c.skin}}, false));
    // hair, cap or helmet over the top and back of the head
    float ct = std::cos(tilt * DEG), st = std::sin(tilt * DEG);
    uint8_t cover = c.hair;
    for (int y = int(centre.y - r - 2); y <= int(centre.y + r + 2); ++y)
        for (int x = int(centre.x - r - 2); x <= int(centre.x + r + 2); ++x) {
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            if (dx * dx + dy * dy > r * r) continue;
            // rotate into the head's own frame
            float hx = dx * ct + dy * st, hy = -dx * st + dy * ct;
            bool covered = false;
            switch (c.hair_kind) {
            case hair_style::bald: break;
            case hair_style::short_cut: covered = hy < -r * 0.35f || (hx < -r * 0.25f && hy < r * 0.25f); break;
            case hair_style::long_back:
            case hair_style::ponytail: covered = hy < -r * 0.3f || (hx < -r * 0.15f && hy < r * 0.55f); break;
            case hair_style::mohawk: covered = hy < -r * 0.55f && hx > -r * 0.6f && hx < r * 0.4f; break;
            case hair_style::cap:
            case hair_style::helmet: covered = hy < -r * 0.2f || (c.hair_kind == hair_style::helmet && hx < -r * 0.1f); break;
            case hair_style::bandana: covered = hy < -r * 0.3f && hy > -r * 0.75f; break;
            }
            if (!covered) continue;
            int step = (dx + dy > r * 0.5f) ? 2 : ((dx + dy < -r * 0.9f) ? 0 : 1);
            pic.set(x, y, uint8_t(cover + step));
        }
    if (c.hair_kind == hair_style::mohawk) {
        for (int i = 0; i < 3; ++i) {
            vec2 base = centre + vec2{(-0.4f + 0.35f * i) * r, -r * 0.8f};
            draw_group(pic, {{base, base + vec2{-r * 0.2f, -r * 0.55f}, r * 0.28f, r * 0.12f, c.hair}}, false);
        }
    }
    if (c.hair_kind == hair_style::cap) {  // a brim towards the front
        vec2 a = centre + vec2{r * 0.2f * ct, -r * 0.35f}, b = a + vec2{r * 1.1f * ct, r * 1.1f * st};
        draw_group(pic, {{a, b, r * 0.22f, r * 0.18f, c.hair}}, false);
    }
    if (c.hair_kind == hair_style::bandana) {
        vec2 knot = centre + vec2{-r, -r * 0.45f};
        draw_group(pic, {{knot, knot + vec2{-r * 0.7f, r * 0.4f}, r * 0.2f, r * 0.15f, c.hair}}, false);
    }
    if (c.beard) {
        for (int y = int(centre.y); y <= int(centre.y + r + 1); ++y)
            for (int x = int(centre.x - r * 0.2f); x <= int(centre.x + r + 1); ++x) {
                float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                if (dx * dx + dy * dy <= r * r && dy > r * 0.25f) pic.set(x, y, uint8_t(c.hair + (dx > r * 0.5f ? 1 : 2)));
            }
    }
    // eye and brow on the front of the face
    float ex = centre.x + r * 0.45f * ct + r * 0.05f * st, ey = centre.y - r * 0.05f + r * 0.45f * st;
    int eh = r > 5 ? 2 : 1;
    for (int k = 0; k < eh; ++k) pic.set(int(ex), int(ey) + k, COL_OUTLINE);
    if (r > 5) pic.set(int(ex) - 1, int(ey) - 1, COL_OUTLINE);
    // mouth
    pic.set(int(centre.x + r * 0.55f * ct), int(centre.y + r * 0.5f), uint8_t(c.skin + 3));
}

picture draw_figure(const character_spec& c, const pose& p, figure_boxes* out) {
    skeleton s = build_skeleton(c);
    figure_canvas cv = canvas_for(c);
    picture pic(cv.w, cv.h);
    float stand_hip = s.thigh + s.shin + s.r_shin * 0.5f;

    // pass 1: joints relative to the hip at the origin
    vec2 hip{0, 0};
    vec2 neck = hip + torso_dir(p.lean) * s.torso_len;
    vec2 chest = hip + torso_dir(p.lean) * (s.torso_len * 0.62f);
    vec2 shoulder = hip + torso_dir(p.lean) * (s.torso_len * 0.86f);
    // A heavy build's shoulders rise around the neck; its head sits higher by
    // as much, so that it still shows above them.
    const float shoulder_rise = std::max(0.0f, s.r_neck * 1.6f - s.head_r * 0.9f);
    vec2 head = neck + torso_dir(p.lean + p.head) * (s.head_r * 0.95f + shoulder_rise);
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
        consider(fa, s.r_shin);
        consider(bka, s.r_shin);
        consider(ft, s.r_shin * 0.8f);
        consider(bt, s.r_shin * 0.8f);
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

    auto arm_group = [&](vec2 e, vec2 h, bool far, rect* fist) {
        std::vector<capsule> g{{at(shoulder), at(e), s.r_upper_arm, s.r_upper_arm * 0.9f, c.sleeve},
                               {at(e), at(h), s.r_fore_arm, s.r_fore_arm * 0.9f, c.forearm}};
        draw_group(pic, g, far);
        *fist = draw_group(pic, {{at(h), at(h), s.r_fist, s.r_fist, c.gloves}}, far);
    };
    auto leg_group = [&](vec2 k, vec2 a, vec2 t, bool far, rect* foot, rect* knee) {
        std::vector<capsule> g{{at(hip), at(k), s.r_thigh, s.r_thigh * 0.9f, c.pants},
                               {at(k), at(a), s.r_shin * 1.05f, s.r_shin, c.pants}};
        rect legs = draw_group(pic, g, far);
        *foot = draw_group(pic, {{at(a), at(t), s.r_shin * 0.85f, s.r_shin * 0.7f, c.shoes}}, far);
        *knee = {int(at(k).x - s.r_thigh - 1), int(at(k).y - s.r_thigh - 1), int(at(k).x + s.r_thigh + 2), int(at(k).y + s.r_thigh + 2)};
        return legs;
    };

    // back to front: back arm, back leg, front leg, torso, head, front arm
    arm_group(be, bh, true, &fist_b);
    rect legs_b = leg_group(bk, bka, bt, true, &foot_b, &knee_b);
    rect legs_f = leg_group(fk, fa, ft, false, &foot_f, &knee_f);
    std::vector<capsule> torso{{at(hip), at(chest), s.r_hip, s.r_chest, c.shirt},
                               {at(chest), at(neck), s.r_chest, s.r_neck * 1.6f, c.shirt}};
    rect torso_box = draw_group(pic, torso, false);
    // the pelvis in the trousers' colour, with a belt across its top
    draw_group(pic, {{at(hip), at(hip + torso_dir(p.lean) * (s.r_hip * 0.35f)), s.r_hip, s.r_hip * 0.98f, c.pants}}, false);
    {
        vec2 mid = hip + torso_dir(p.lean) * (s.r_hip * 0.75f);
        vec2 across = torso_dir(p.lean + 90) * (s.r_hip * 0.92f);
        draw_group(pic, {{at(mid + across * -1.0f), at(mid + across), 1.3f, 1.3f, c.belt}}, false);
    }
    draw_group(pic, {{at(neck), at(neck + torso_dir(p.lean + p.head) * (s.head_r * 0.5f)), s.r_neck, s.r_neck, c.skin}}, false);
    draw_head(pic, c, s, at(head), p.lean + p.head, &head_box);
    if (c.item != held_item::none && p.show_item) draw_item(pic, c, at(fh), p.fa_s + p.fa_e + p.lean * 0.3f);
    arm_group(fe, fh, false, &fist_f);

    // the body box: torso, head and the upper legs, slightly inset so that a
    // hit has to reach the figure, not just the outline
    (void)legs_b;
    (void)legs_f;
    rect thighs = rect_union(rect{int(at(hip).x - s.r_hip), int(at(hip).y), int(at(hip).x + s.r_hip), int(at(hip).y + 1)},
                             rect{int(std::min(at(fk).x, at(bk).x)), int(std::min(at(fk).y, at(bk).y)),
                                  int(std::max(at(fk).x, at(bk).x)) + 1, int(std::max(at(fk).y, at(bk).y)) + 1});
    body = rect_union(rect_union(torso_box, head_box), thighs);
    boxes.body = {body.x0 + 1, body.y0 + 1, body.x1 - 1, body.y1};
    if (p.no_body) boxes.body = {};

    auto grow = [](rect r, int m) { return r.empty() ? r : rect{r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m}; };
    switch (p.hit) {
    case strike::none: break;
    case strike::front_fist: boxes.strike = grow(fist_f, 2); break;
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
