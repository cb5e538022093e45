/*
 * Draws the cast: the dog Pip and the two children, with any name other than "pip" or "mia" drawn
 * with Theo's look. DrawActor opens a local frame at the actor's page position and size with
 * BeginLocal, then draws either DrawDog or DrawChild. DrawChild takes colours from a Look and
 * joint angles from PoseLimbs. Both return a hand or mouth point in figure units. After the frame
 * closes, that point is mirrored and scaled to the page so a fishing line to a hooked catch or a
 * kite string can join props placed on the page. HeadTop uses ActorHeight with the same position
 * and scale.
 */
#include "tools/datapack/comics/ComicCast.h"

#include "tools/datapack/comics/ComicProps.h"

#include <cmath>
#include <numbers>

namespace Comics {

namespace {

using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

struct Look {
    // Colours for one child; the hex literals are used as they stand.
    uint32_t skin, jumper, trousers, hair;
    // Scales the 100-unit figure, giving 0.96 for Mia and 1.04 for Theo.
    double height; // of the whole figure at size 100
};
const Look MIA{0xFFD9A273, TEAL, 0xFF33415E, 0xFF3B2417, 96};
const Look THEO{SKIN, AMBER, 0xFF3D5A80, 0xFF9A6A3A, 104};

// Limb angles in degrees from straight down, positive towards the way the figure faces.
struct Limbs {
    // Along turns these with sin for x and cos for y, so 0° points down, 90° points forward and
    // 180° points up.
    double backThigh, backShin, frontThigh, frontShin;
    double backUpper, backFore, frontUpper, frontFore;
    double lift = 0; // hips raised (a jump) or lowered (sitting: negative)
    double lean = 0; // the body tilted forward
};

// Values run in field order: back thigh, back shin, front thigh, front shin, back upper arm, back
// forearm, front upper arm, front forearm, then lift and lean if given. "point" holds the front
// arm forward at 88°, while "reach" raises it nearly straight up at 172°/178°. "sit" and "sleep"
// share one pose whose lift of -16 lowers the hips. Any unknown pose gets the standing pose.
Limbs PoseLimbs(const std::string& pose) {
    if (pose == "walk")
        return {-22, -34, 24, 12, 22, 40, -22, -12};
    if (pose == "run")
        return {-45, -95, 60, 10, 65, 110, -50, -20, 0, 12};
    if (pose == "point")
        return {-5, -5, 5, 5, -10, -5, 88, 88};
    if (pose == "wave")
        return {-5, -5, 5, 5, -10, -5, 110, 160};
    if (pose == "cheer")
        return {-8, -8, 8, 8, -125, -150, 125, 150};
    if (pose == "hold")
        return {-5, -5, 5, 5, 35, 85, 40, 90};
    if (pose == "carry")
        return {-5, -5, 5, 5, 75, 90, 80, 95};
    if (pose == "reach")
        return {-5, -5, 5, 5, -10, -5, 172, 178};
    if (pose == "sit" || pose == "sleep")
        return {80, 10, 86, 14, 30, 70, 40, 80, -16};
    if (pose == "fall")
        return {95, 120, 100, 140, -150, -170, 150, 175, -16};
    if (pose == "jump")
        return {-30, -95, 40, -20, -125, -150, 125, 150, 22};
    return {-5, -5, 5, 5, -12, -6, 12, 6};
}

// For example, going from the hip (0,-40) at 180° for 32 gives (0, -40 + 32·cos π) = (0,-72), so
// the shoulder lies 32 straight above the hip.
Point Along(Point from, double angleDeg, double length) {
    return {from.x + length * std::sin(angleDeg * DEG), from.y + length * std::cos(angleDeg * DEG)};
}

// Strokes the two-segment path in ink 3 units wider, then restrokes the preserved path in the limb
// colour, leaving a 1.5 ink border on each side. The round caps and joins stay set on the context
// after return.
void Limb(cairo_t* cr, Point a, Point b, Point c, uint32_t colour, double width) {
    SetColour(cr, INK);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width + 3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_stroke_preserve(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// hooked: a fishing line that runs to a catch in the air (drawn by the caller), not down.
void Held(cairo_t* cr, const std::string& item, Point hand, bool mouth, bool hooked = false) {
    const double hx = hand.x, hy = hand.y;
    if (item == "umbrella") {
        Line(cr, hx, hy, hx, hy - 48, INK, 2.5);
        cairo_move_to(cr, hx - 46, hy - 44);
        cairo_curve_to(cr, hx - 44, hy - 84, hx + 44, hy - 84, hx + 46, hy - 44);
        // Five curves run right to left along the rim, each ending a 23-unit step further, giving
        // the canopy's scalloped underside.
        for (int i = 2; i >= -2; --i)
            cairo_curve_to(cr, hx + i * 23 + 14, hy - 50, hx + i * 23 + 8, hy - 50,
                           hx + i * 23 - (i == -2 ? 0 : 0), hy - 44);
        cairo_close_path(cr);
        FillInk(cr, 0xFF6A5ACD);
    } else if (item == "balloon") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, hx, hy);
        cairo_curve_to(cr, hx + 6, hy - 20, hx - 6, hy - 34, hx, hy - 52);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, hx, hy - 70);
        cairo_scale(cr, 0.85, 1);
        Disc(cr, 0, 0, 19, RED);
        cairo_restore(cr);
        Disc(cr, hx - 6, hy - 78, 4, 0x80FFFFFFu, false);
    } else if (item == "book") {
        cairo_rectangle(cr, hx - 2, hy - 12, 18, 14);
        FillInk(cr, RED, 1.5);
        Line(cr, hx + 7, hy - 12, hx + 7, hy + 2, INK, 1);
    } else if (item == "bread") {
        cairo_save(cr);
        cairo_translate(cr, hx + 4, hy - 4);
        cairo_scale(cr, 1.6, 0.8);
        Disc(cr, 0, 0, 9, Mix(AMBER, WOOD, 0.3), true);
        cairo_restore(cr);
    } else if (item == "rod") {
        // The rod tip sits at (+66,-52) from the hand. DrawActor uses the same offset to start the
        // line to a catch, so the two must change together.
        Line(cr, hx - 6, hy + 6, hx + 66, hy - 52, DARK_WOOD, 3);
        if (hooked)
            return;
        // An unhooked line droops from the tip to a float 92 units below it.
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, hx + 66, hy - 52);
        cairo_curve_to(cr, hx + 78, hy - 20, hx + 82, hy + 10, hx + 84, hy + 40);
        cairo_stroke(cr);
        Disc(cr, hx + 84, hy + 40, 3, RED, false);
    } else if (item == "basket") {
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx, hy + 6, 10, PI, 2 * PI);
        SetColour(cr, DARK_WOOD);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Disc(cr, hx - 5, hy + 6, 4, RED, false);
        Disc(cr, hx + 4, hy + 5, 4, GREEN, false);
        cairo_move_to(cr, hx - 13, hy + 6);
        cairo_line_to(cr, hx + 13, hy + 6);
        cairo_line_to(cr, hx + 10, hy + 22);
        cairo_line_to(cr, hx - 10, hy + 22);
        cairo_close_path(cr);
        FillInk(cr, Mix(WOOD, SAND, 0.4), 1.5);
    } else if (item == "snowball") {
        Disc(cr, hx + 4, hy - 6, 9, WHITE);
    } else if (item == "flowers") {
        for (int i = -1; i <= 1; ++i) {
            Line(cr, hx, hy + 4, hx + i * 6 + 4, hy - 16, GREEN, 1.5);
            Disc(cr, hx + i * 6 + 4, hy - 18, 4, i == 0 ? AMBER : RED);
        }
    } else if (item == "apple") {
        Disc(cr, hx + 3, hy - 5, 6, RED);
    } else if (item == "suitcase") {
        Line(cr, hx - 5, hy, hx + 5, hy, INK, 3);
        RoundedRect(cr, hx - 16, hy + 3, 32, 26, 3);
        FillInk(cr, RED);
    } else if (item == "lantern") {
        Line(cr, hx, hy, hx, hy + 6, INK, 1.5);
        RoundedRect(cr, hx - 6, hy + 6, 12, 16, 4);
        FillInk(cr, LIGHT, 1.5);
    } else if (item == "kite") {
        Disc(cr, hx, hy, 4, WOOD);
    } else if (item == "sandwich") {
        cairo_move_to(cr, hx - 4, hy + 2);
        cairo_line_to(cr, hx + 16, hy - 8);
        cairo_line_to(cr, hx + 14, hy + 6);
        cairo_close_path(cr);
        FillInk(cr, Mix(AMBER, WHITE, 0.5), 1.5);
        Line(cr, hx, hy + 1, hx + 14, hy - 2, GREEN, 2);
    } else if (item == "stick") {
        Line(cr, hx - 4, hy + 4, hx + 40, hy - 30, DARK_WOOD, 2.5);
        RoundedRect(cr, hx + 36, hy - 38, 12, 10, 3);
        FillInk(cr, WHITE, 1.5);
    } else if (item == "carrot") {
        cairo_move_to(cr, hx - 2, hy - 4);
        cairo_line_to(cr, hx + 22, hy);
        cairo_line_to(cr, hx - 2, hy + 4);
        cairo_close_path(cr);
        FillInk(cr, AMBER, 1.5);
        Line(cr, hx - 2, hy, hx - 8, hy - 5, GREEN, 2);
    } else if (item == "cap") {
        cairo_arc(cr, hx + 4, hy - 2, 9, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, RED, 1.5);
        cairo_rectangle(cr, hx + 4, hy - 4, 12, 3);
        FillInk(cr, RED, 1.5);
    } else if (item == "fish") {
        cairo_save(cr);
        // Held in the mouth, a fish lies level. In a hand, it is turned 1.3 radians so it hangs.
        cairo_translate(cr, hx + (mouth ? 6 : 2), hy + 10);
        cairo_rotate(cr, mouth ? 0.0 : 1.3);
        cairo_move_to(cr, -12, -6);
        cairo_curve_to(cr, -4, -14, 8, -12, 12, -6);
        cairo_curve_to(cr, 8, 0, -4, 2, -12, -6);
        cairo_line_to(cr, -18, -12);
        cairo_line_to(cr, -18, 0);
        cairo_close_path(cr);
        FillInk(cr, Mix(TEAL, WHITE, 0.3), 1.5);
        cairo_restore(cr);
    } else if (item == "plank") {
        cairo_rectangle(cr, hx - 60, hy - 6, 96, 7);
        FillInk(cr, WOOD, 1.5);
    } else if (item == "wateringcan") {
        RoundedRect(cr, hx - 6, hy - 2, 22, 18, 3);
        FillInk(cr, TEAL, 1.5);
        Line(cr, hx + 14, hy + 8, hx + 30, hy - 2, TEAL, 3);
        SetColour(cr, Mix(WATER, WHITE, 0.2));
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, hx + 32 + (i % 2) * 4, hy + 6 + i * 8, 1.8, 0, 2 * PI);
            cairo_fill(cr);
        }
    } else if (item == "seed") {
        Disc(cr, hx + 3, hy + 3, 2.5, DARK_WOOD, false);
    } else if (item == "bowl") {
        cairo_arc(cr, hx + 4, hy - 4, 13, 0, PI);
        cairo_close_path(cr);
        FillInk(cr, WHITE, 1.5);
        Line(cr, hx + 6, hy - 4, hx + 14, hy - 22, WOOD, 2.5);
    } else if (item == "ticket") {
        cairo_rectangle(cr, hx - 2, hy - 8, 16, 10);
        FillInk(cr, AMBER, 1.2);
    }
}

// A catch in the air (a boot, a fish) that a rod in the panel has hooked: its top, on the page.
const Prop* Catch(const Stage& stage) {
    // The first boot or fish prop with y of at least 15 counts as hooked, and lower ones do not.
    // The pointer refers into the stage's panel's props.
    for (const Prop& p : stage.panel->props)
        if ((p.name == "boot" || p.name == "fish") && p.y >= 15)
            return &p;
    return nullptr;
}

// The kite's string runs from the hand to the kite prop of the same panel, on the page.
void KiteString(const Stage& stage, Point hand) {
    // Only the first kite prop gets a string, and a panel without one draws nothing. The first
    // control point sits halfway across and 10 above the hand, the second near the kite, so the
    // string sags and then climbs.
    for (const Prop& p : stage.panel->props)
        if (p.name == "kite") {
            const Placement at = Place(stage, p);
            cairo_t* cr = stage.cr;
            SetColour(cr, INK);
            cairo_set_line_width(cr, 1.2);
            cairo_move_to(cr, hand.x, hand.y);
            cairo_curve_to(cr, hand.x + (at.x - hand.x) * 0.5, hand.y - 10,
                           at.x - (at.x - hand.x) * 0.1, at.y + (hand.y - at.y) * 0.4, at.x, at.y);
            cairo_stroke(cr);
            return;
        }
}

void Face(cairo_t* cr, double cx, double cy, const std::string& mood) {
    SetColour(cr, INK);
    // The eyes sit at cx+1 and cx+8. Asleep turns them into closed lower arcs, and surprised
    // enlarges them from 1.9 to 2.4.
    if (mood == "asleep") {
        cairo_set_line_width(cr, 1.5);
        for (double ex : {1.0, 8.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + ex, cy - 2, 2.5, 0.1 * PI, 0.9 * PI);
        }
        cairo_stroke(cr);
    } else {
        const double r = mood == "surprised" ? 2.4 : 1.9;
        cairo_arc(cr, cx + 1, cy - 2, r, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 8, cy - 2, r, 0, 2 * PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.6);
    // With y pointing down, a tilt of 2 slopes both brows down towards the nose for "cross", and
    // -2 slopes them up for "sad".
    if (mood == "cross" || mood == "sad") {
        const double tilt = mood == "cross" ? 2 : -2;
        cairo_move_to(cr, cx - 2, cy - 7 - tilt);
        cairo_line_to(cr, cx + 3, cy - 7 + tilt);
        cairo_move_to(cr, cx + 6, cy - 7 + tilt);
        cairo_line_to(cr, cx + 11, cy - 7 - tilt);
        cairo_stroke(cr);
    }
    // Arcs through 0.15π–0.85π lie below their centre and smile, while 1.2π–1.8π lie above and
    // frown. A mood not listed leaves the face without a mouth.
    if (mood == "happy") {
        cairo_arc(cr, cx + 5, cy + 3, 4.5, 0.15 * PI, 0.85 * PI);
        cairo_stroke(cr);
    } else if (mood == "sad") {
        cairo_arc(cr, cx + 5, cy + 9, 4, 1.2 * PI, 1.8 * PI);
        cairo_stroke(cr);
    } else if (mood == "surprised") {
        cairo_arc(cr, cx + 5, cy + 6, 2.8, 0, 2 * PI);
        cairo_fill(cr);
    } else if (mood == "cross") {
        cairo_move_to(cr, cx + 2, cy + 6);
        cairo_line_to(cr, cx + 9, cy + 6);
        cairo_stroke(cr);
    } else if (mood == "calm") {
        cairo_move_to(cr, cx + 2, cy + 5);
        cairo_line_to(cr, cx + 8, cy + 5);
        cairo_stroke(cr);
    }
}

// A child, facing right, in local units with the feet at the origin; returns the front hand.
Point DrawChild(cairo_t* cr, const Look& look, bool isMia, const Actor& a, bool hooked) {
    // The parts are drawn from back to front: back leg and arm, ponytail, front leg, body, head,
    // then front arm, so nearer parts cover farther ones.
    const Limbs l = PoseLimbs(a.pose);
    const double k = look.height / 100;
    cairo_save(cr);
    cairo_scale(cr, k, k);
    // A fall tips the whole figure back 30° about a point 20 above the feet.
    if (a.pose == "fall") {
        cairo_translate(cr, 0, -20);
        cairo_rotate(cr, -30 * DEG);
        cairo_translate(cr, 0, 20);
    }
    // Sitting lowers the hips (a negative lift), a jump raises them.
    const Point hipPoint{0, -40 - l.lift};
    const Point shoulder = Along(hipPoint, 180 + l.lean, 32);
    // The head sits 16 above the shoulder and is nudged forward with the lean. The run's lean of
    // 12 moves it 1 + 2.4 units ahead.
    const Point head{shoulder.x + 1 + l.lean * 0.2, shoulder.y - 16};

    // Back limbs first, a shade darker.
    const uint32_t backTrousers = Mix(look.trousers, INK, 0.3);
    // Each leg is two 21-unit segments. Standing, the thigh and shin at -5° end about 1.8 below
    // the origin, so the feet rest on it.
    const Point bk = Along(hipPoint, l.backThigh, 21), bf = Along(bk, l.backShin, 21);
    Limb(cr, hipPoint, bk, bf, backTrousers, 7);
    Disc(cr, bf.x + 3, bf.y, 4, INK, false);
    const Point sb{shoulder.x - 2, shoulder.y + 3};
    const Point be = Along(sb, l.backUpper, 15), bh = Along(be, l.backFore, 15);
    Limb(cr, sb, be, bh, Mix(look.jumper, INK, 0.25), 6);
    Disc(cr, bh.x, bh.y, 3.5, look.skin);

    if (isMia) {
        // Ponytail behind the head.
        cairo_save(cr);
        cairo_translate(cr, head.x - 14, head.y + 2);
        cairo_rotate(cr, 0.4);
        cairo_scale(cr, 0.6, 1);
        Disc(cr, 0, 0, 11, look.hair);
        cairo_restore(cr);
    }

    // Legs and body.
    const Point fk = Along(hipPoint, l.frontThigh, 21), ff = Along(fk, l.frontShin, 21);
    Limb(cr, hipPoint, fk, ff, look.trousers, 7);
    Disc(cr, ff.x + 3, ff.y, 4, INK, false);
    cairo_save(cr);
    cairo_translate(cr, hipPoint.x, hipPoint.y);
    cairo_rotate(cr, -l.lean * DEG);
    RoundedRect(cr, -11, -34, 22, 36, 7);
    FillInk(cr, look.jumper);
    if (isMia)
        Line(cr, -10, -8, 10, -8, Mix(TEAL, WHITE, 0.5), 3);
    else
        Line(cr, -6, -28, 6, -28, Mix(AMBER, WHITE, 0.5), 3);
    cairo_restore(cr);

    // Head.
    Disc(cr, head.x, head.y, 14, look.skin);
    if (isMia) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, head.x, head.y, 14.5, 1.05 * PI, 1.95 * PI);
        cairo_curve_to(cr, head.x + 8, head.y - 10, head.x - 4, head.y - 6, head.x - 13,
                       head.y + 2);
        cairo_close_path(cr);
        FillInk(cr, look.hair, 1.5);
        Disc(cr, head.x - 13, head.y - 4, 3.5, RED, false); // hair tie
    } else if (a.bare) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, head.x, head.y, 14.5, 1.0 * PI, 1.9 * PI);
        cairo_curve_to(cr, head.x + 6, head.y - 8, head.x - 6, head.y - 8, head.x - 14, head.y + 2);
        cairo_close_path(cr);
        FillInk(cr, look.hair, 1.5);
    } else {
        // Cap: crown and a brim pointing forward.
        cairo_new_sub_path(cr);
        cairo_arc(cr, head.x, head.y - 2, 14.5, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, RED, 1.5);
        cairo_rectangle(cr, head.x + 6, head.y - 5, 15, 4);
        FillInk(cr, RED, 1.5);
        Disc(cr, head.x - 12, head.y + 2, 3, look.hair, false);
    }
    Face(cr, head.x + 1, head.y + 1, a.mood);

    // Front arm and what it holds.
    const Point sf{shoulder.x + 2, shoulder.y + 3};
    const Point fe = Along(sf, l.frontUpper, 15), fh = Along(fe, l.frontFore, 15);
    // Most held items are drawn before the front arm so the hand covers them. Umbrella, balloon
    // and rod come after the arm, so their pole, string or rod shows from the hand; only the rod
    // needs hooked.
    if (!a.hold.empty() && a.hold != "umbrella" && a.hold != "balloon" && a.hold != "rod")
        Held(cr, a.hold, fh, false);
    Limb(cr, sf, fe, fh, look.jumper, 6);
    Disc(cr, fh.x, fh.y, 3.5, look.skin);
    if (a.hold == "umbrella" || a.hold == "balloon" || a.hold == "rod")
        Held(cr, a.hold, fh, false, hooked);
    cairo_restore(cr);
    // The restore drops the scale k, so the hand is scaled here. The returned point still lacks
    // the actor's size and facing, which DrawActor applies.
    return {fh.x * k, fh.y * k};
}

// Pip, facing right; returns the mouth.
Point DrawDog(cairo_t* cr, const Actor& a) {
    // Only "sit", "sleep" and the moving poses change the body. Other poses stand.
    const bool sit = a.pose == "sit";
    const bool sleep = a.pose == "sleep";
    const double lift = a.pose == "jump" ? 20 : 0;
    const bool moving = a.pose == "walk" || a.pose == "run" || a.pose == "jump";
    cairo_save(cr);
    // A jump raises the whole dog by 20, and the returned mouth subtracts that lift so it matches
    // the raised drawing.
    cairo_translate(cr, 0, -lift);
    const uint32_t fur = WHITE;
    // Tail: up and wagging when happy, down otherwise.
    const bool happy = a.mood == "happy" || a.mood == "surprised";
    SetColour(cr, INK);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Point tailRoot = sit ? Point{-10, -6} : sleep ? Point{-18, -8} : Point{-17, -24};
    const Point tailTip =
        happy ? Point{tailRoot.x - 10, tailRoot.y - 16} : Point{tailRoot.x - 12, tailRoot.y + 8};
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, tailRoot.x, tailRoot.y);
    cairo_line_to(cr, tailTip.x, tailTip.y);
    cairo_stroke_preserve(cr);
    SetColour(cr, fur);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (happy) {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, tailRoot.x, tailRoot.y, 22, 1.15 * PI, 1.35 * PI);
        cairo_stroke(cr);
    }
    // Legs.
    auto leg = [&](double x0, double y0, double x1, double y1) {
        Line(cr, x0, y0, x1, y1, INK, 7);
        Line(cr, x0, y0, x1, y1, fur, 4);
    };
    // The head position depends on the pose, and the collar, snout, ear, eye and mouth all follow
    // it.
    Point headAt{19, -33};
    if (sleep) {
        cairo_save(cr);
        cairo_translate(cr, 0, -9);
        cairo_scale(cr, 2.1, 1);
        Disc(cr, 0, 0, 10, fur);
        cairo_restore(cr);
        headAt = {18, -12};
    } else if (sit) {
        leg(8, -14, 10, 0);
        leg(14, -14, 16, 0);
        cairo_save(cr);
        cairo_translate(cr, 2, -14);
        cairo_rotate(cr, -0.9);
        cairo_scale(cr, 1.6, 1);
        Disc(cr, 0, 0, 10, fur);
        cairo_restore(cr);
        Disc(cr, -6, -7, 8, fur);
        headAt = {14, -34};
    } else {
        // Moving poses spread the legs by 9 against 2, front and back legs swinging opposite ways.
        const double s = moving ? 9 : 2;
        leg(-12, -16, -12 - s, 0);
        leg(-6, -16, -6 + s * 0.4, 0);
        leg(8, -16, 8 - s * 0.4, 0);
        leg(14, -16, 14 + s, 0);
        cairo_save(cr);
        cairo_translate(cr, 0, -21);
        cairo_scale(cr, 1.9, 1);
        Disc(cr, 0, 0, 10, fur);
        cairo_restore(cr);
        Disc(cr, -6, -23, 4, INK, false); // a patch on the back
    }
    // Collar, head, snout, ear.
    const double hx = headAt.x, hy = headAt.y;
    Line(cr, hx - 8, hy + 8, hx - 2, hy + 11, RED, 4);
    Disc(cr, hx, hy, 10, fur);
    cairo_save(cr);
    cairo_translate(cr, hx + 9, hy + 3);
    cairo_scale(cr, 1.4, 1);
    Disc(cr, 0, 0, 5, fur);
    cairo_restore(cr);
    Disc(cr, hx + 15, hy + 1, 2.6, INK, false);
    cairo_save(cr);
    cairo_translate(cr, hx - 6, hy + 1);
    cairo_rotate(cr, a.mood == "sad" ? 0.2 : 0.5);
    cairo_scale(cr, 0.55, 1);
    Disc(cr, 0, 0, 9, INK, false);
    cairo_restore(cr);
    if (sleep || a.mood == "asleep") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.4);
        cairo_arc(cr, hx + 3, hy - 3, 2.5, 0.1 * PI, 0.9 * PI);
        cairo_stroke(cr);
    } else {
        Disc(cr, hx + 3, hy - 3, a.mood == "surprised" ? 2.4 : 1.8, INK, false);
    }
    // The tongue shows only when Pip is happy, holding nothing and not sleeping.
    if (a.mood == "happy" && a.hold.empty() && !sleep) {
        cairo_move_to(cr, hx + 9, hy + 7);
        cairo_line_to(cr, hx + 9, hy + 13);
        cairo_arc(cr, hx + 11, hy + 13, 2, PI, 2 * PI);
        cairo_line_to(cr, hx + 13, hy + 7);
        cairo_close_path(cr);
        FillInk(cr, 0xFFE07A7A, 1);
    } else if (a.mood == "surprised") {
        Disc(cr, hx + 11, hy + 9, 2.4, INK, false);
    }
    const Point mouth{hx + 12, hy + 8};
    // Any other item goes just above the mouth. The balloon is the exception: it is drawn last,
    // tied near the collar, so it rises over the head.
    if (a.hold == "cap") {
        // Worn, not carried: the cap sits on Pip's head, its brim forward.
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx + 1, hy - 6, 9, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, RED, 1.5);
        cairo_rectangle(cr, hx + 2, hy - 8, 13, 3.5);
        FillInk(cr, RED, 1.5);
    } else if (!a.hold.empty() && a.hold != "balloon") {
        Held(cr, a.hold, {mouth.x - 2, mouth.y - 8}, true);
    }
    if (a.hold == "balloon")
        Held(cr, "balloon", {hx - 4, hy + 10}, true);
    cairo_restore(cr);
    return {mouth.x, mouth.y - lift};
}

double ActorHeight(const Actor& a) {
    // Heights are in local units before the actor's size is applied. Pip is 44 standing, 24 asleep
    // and 64 jumping. A child sitting, sleeping or falling loses 16, so Mia's 96 becomes 80, and a
    // jump adds 22.
    if (a.name == "pip")
        return a.pose == "sleep" ? 24 : a.pose == "jump" ? 64 : 44;
    const double base = a.name == "mia" ? MIA.height : THEO.height;
    if (a.pose == "sit" || a.pose == "sleep" || a.pose == "fall")
        return base - 16;
    if (a.pose == "jump")
        return base + 22;
    return base;
}

} // namespace

void DrawActor(const Stage& stage, const Actor& actor) {
    // Size 100 draws at the natural scale, and 50 halves every measurement.
    const double s = actor.size / 100;
    const double px = stage.PageX(actor.x), py = stage.PageY(actor.y);
    BeginLocal(stage.cr, px, py, s, actor.faceLeft);
    Point hand;
    if (actor.name == "pip")
        hand = DrawDog(stage.cr, actor);
    else
        hand = DrawChild(stage.cr, actor.name == "mia" ? MIA : THEO, actor.name == "mia", actor,
                         actor.hold == "rod" && Catch(stage) != nullptr);
    cairo_restore(stage.cr);
    if (actor.hold == "rod")
        if (const Prop* caught = Catch(stage)) {
            // The line from the rod's tip to the catch.
            const double k = (actor.name == "mia" ? MIA : THEO).height / 100;
            const Point tip{hand.x + 66 * k, hand.y - 52 * k};
            const Placement at = Place(stage, *caught);
            Line(stage.cr, px + (actor.faceLeft ? -tip.x : tip.x) * s, py + tip.y * s, at.x,
                 at.y - 40 * at.scale, INK, 1);
        }
    // The string joins a page-placed prop, so it is drawn after the local frame is closed, using
    // the hand mapped to the page the same way.
    if (actor.hold == "kite")
        KiteString(stage, {px + (actor.faceLeft ? -hand.x : hand.x) * s, py + hand.y * s});
}

Point HeadTop(const Stage& stage, const Actor& actor) {
    const double s = actor.size / 100;
    const double px = stage.PageX(actor.x), py = stage.PageY(actor.y);
    // Pip's head is forward of its feet, so its offset is 20 against 2 for a child, and it is
    // mirrored when the actor faces left.
    const double dx = actor.name == "pip" ? 20 : 2;
    return {px + (actor.faceLeft ? -dx : dx) * s, py - ActorHeight(actor) * s};
}

} // namespace Comics
