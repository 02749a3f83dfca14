// Draws every picture of Tovrel: UI sprites, the steering-wheel designs, the app icon and the ground
// textures. Usage: make_images <assets dir>   (writes <dir>/Images/UI/*.png, <dir>/Images/*.png,
// <dir>/Images/Textures/*.png). Everything is deterministic: the same source gives the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "raster.h"

using namespace art;

namespace {

// ---------------------------------------------------------------------------------------------
// Palette: deep navy, warm amber/orange, white, with green/red/grey for states.
namespace pal {
// These are namespace-scope objects, initialised from top to bottom within this source file. The
// star looks further down copy some of them while they are being initialised themselves, so the
// palette has to stay above those.
const Col navy900 = hex(0x0F1B33);
const Col navy800 = hex(0x16264A);
const Col navy700 = hex(0x1E3766);
const Col navy600 = hex(0x274A8A);
const Col blue500 = hex(0x3A6FD0);
const Col blue400 = hex(0x5590EE);
const Col amber300 = hex(0xFFD45C);
const Col amber400 = hex(0xFFB627);
const Col orange500 = hex(0xFF8C1A);
const Col orange700 = hex(0xC4560A);
const Col gold200 = hex(0xFFEB8A);
const Col gold400 = hex(0xFFC72E);
const Col gold600 = hex(0xF29A0C);
const Col gold800 = hex(0xB5600A);
const Col green400 = hex(0x5CD273);
const Col green600 = hex(0x2E9E4A);
const Col green800 = hex(0x1C6E33);
const Col red500 = hex(0xE5484D);
const Col red700 = hex(0xA82630);
const Col grey200 = hex(0xDDE2EA);
const Col grey300 = hex(0xC3CAD5);
const Col grey500 = hex(0x8D96A6);
const Col grey700 = hex(0x5C6576);
const Col white = hex(0xFFFFFF);
const Col offWhite = hex(0xF4F6FB);
const Col shadow = hex(0x0A1224);
}  // namespace pal

// The assets directory. main sets it once before the first picture is drawn; save and makeIcons
// put it in front of their relative paths.
std::string gOut;

// Writes one finished picture below gOut and logs its size. The first failed write ends the whole
// run with status 1, so a half-finished set cannot pass for a good one; pictures saved before that
// stay on disk. It makes no directories, so the target's folder has to be made with mkdirs first.
void save(const Image& im, const std::string& rel) {
    std::string path = gOut + "/" + rel;
    if (!im.savePng(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::printf("  %s (%dx%d)\n", rel.c_str(), im.width(), im.height());
}

// Creates a directory and its parents by making every prefix that ends at a slash: "out/Images/UI"
// gives "out", "out/Images" and "out/Images/UI". The result of mkdir is ignored because an
// existing directory also counts as an error there; a directory that really could not be made
// shows up later, when save cannot write into it.
void mkdirs(const std::string& p) {
    std::string cur;
    // Runs one step past the last character so that the full path, which has no slash after it, is
    // created too.
    for (size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            // For an absolute path the first slash comes while cur is still empty, and there is
            // nothing to create yet.
            if (!cur.empty()) mkdir(cur.c_str(), 0755);
        }
        if (i < p.size()) cur += p[i];
    }
}

// Soft drop shadow under a shape.
void dropShadow(Image& im, const Sdf& s, float dy, float soft, float alpha) {
    // Fills the shape's own outline, moved down by dy, with a blurred edge. It has to be drawn
    // before the shape, which then covers everything but the part that sticks out below.
    im.fill(translate(s, {0, dy}), solid(pal::shadow), soft, alpha);
}

// The game's "chunky" body: a soft shadow, a darker lip below the shape, the body with a vertical
// gradient and a faint gloss on its upper part. top/bottom are the shape's vertical extent.
void chunky(Image& im, const Sdf& s, float top, float bottom, Col hi, Col lo, Col lip, float lipH,
            float shadowAlpha = 0.28f) {
    // Gloss inset and shadow sizes are meant for an image 256 pixels wide and scale with the
    // width: a 192-pixel pedal gets u = 0.75 and a gloss inset of 3.75. lipH is not scaled;
    // callers give it in real pixels.
    float u = im.width() / 256.0f;
    if (shadowAlpha > 0) dropShadow(im, s, lipH + 4 * u, 7 * u, shadowAlpha);
    // The lip is the whole shape moved down by lipH. The body painted over it next leaves a strip
    // of that height showing at the bottom, so the order of these two fills makes the thickness.
    im.fill(translate(s, {0, lipH}), solid(lip));
    im.fill(s, linear({0, top}, {0, bottom}, hi, lo));
    // gloss: the upper part of an inset copy, very faint
    float mid = top + (bottom - top) * 0.45f;
    // The gloss fades to zero alpha exactly at mid, where the half plane cuts it, so the cut
    // leaves no visible edge. For the level buttons, with top 14 and bottom 226, mid is 14 + 212 x
    // 0.45 = 109.4.
    im.fill(intersect(offset(s, -5 * u), halfPlane({0, mid}, {0, 1})),
            linear({0, top}, {0, mid}, withAlpha(pal::white, 0.22f), withAlpha(pal::white, 0.0f)));
}

// ---------------------------------------------------------------------------------------------
// Letters and marks drawn as strokes (rounded sans look). o = top-left of the letter's stem
// centre line, h = stem height (centre line), hw = half stroke width.

Sdf letterD(V2 o, float h, float hw) {
    // The path runs along the top, round a half circle from 12 to 6 o'clock and back to the stem's
    // foot; the closing flag of polyline then draws the stem. With h = 84 the straight part is
    // 10.1 and the radius 42, so the centre line is 52 wide, and the stroke adds hw on each side.
    float x1 = 0.12f * h, r = h * 0.5f;
    Path p;
    p.move(o).line({o.x + x1, o.y}).arcTo({o.x + x1, o.y + r}, r, 0, 180, 40).line({o.x, o.y + h});
    return polyline(p.pts, hw, true);
}
Sdf letterP(V2 o, float h, float hw, float bowl = 0.56f) {
    float r = h * bowl * 0.5f, x1 = 0.16f * h;
    Path p;
    p.move({o.x, o.y + h}).line(o).line({o.x + x1, o.y}).arcTo({o.x + x1, o.y + r}, r, 0, 180, 32).line(
        {o.x, o.y + 2 * r});
    return polyline(p.pts, hw, false);
}
// Built like the P with a bowl of 0.54 h, plus a separate slanting leg. The leg starts at the
// height where the bowl closes, slightly right of the curve's start, and ends level with the
// stem's foot: for h = 84 it runs from 45.4 down to 84.
Sdf letterR(V2 o, float h, float hw) {
    float r = h * 0.27f, x1 = 0.14f * h;
    Path p;
    p.move({o.x, o.y + h}).line(o).line({o.x + x1, o.y}).arcTo({o.x + x1, o.y + r}, r, 0, 180, 32).line(
        {o.x, o.y + 2 * r});
    Sdf leg = capsule({o.x + x1 + 0.02f * h, o.y + 2 * r}, {o.x + x1 + 0.32f * h, o.y + h}, hw);
    return unite({polyline(p.pts, hw, false), leg});
}
// s scales the positions and hw the stroke, independently of each other. At s = 40 the centre line
// is 0.74 x 40 = 29.6 wide, so a caller that changes the size has to choose a fitting hw as well.
Sdf checkMark(V2 c, float s, float hw) {
    return polyline({{c.x - 0.36f * s, c.y + 0.02f * s}, {c.x - 0.1f * s, c.y + 0.28f * s}, {c.x + 0.38f * s, c.y - 0.26f * s}},
                    hw);
}
Sdf chevronRight(V2 c, float s, float hw) {
    return polyline({{c.x - 0.18f * s, c.y - 0.34f * s}, {c.x + 0.16f * s, c.y}, {c.x - 0.18f * s, c.y + 0.34f * s}}, hw);
}
// Two chevrons whose centres are 0.4 s apart, both at full size s, so the mark is wider than a
// single chevron of the same s.
Sdf skipMark(V2 c, float s, float hw) {
    return unite({chevronRight({c.x - 0.2f * s, c.y}, s, hw), chevronRight({c.x + 0.2f * s, c.y}, s, hw)});
}
// s is the side of the square whose diagonals are drawn; the round stroke ends reach hw beyond it.
Sdf crossMark(V2 c, float s, float hw) {
    return unite({capsule({c.x - s / 2, c.y - s / 2}, {c.x + s / 2, c.y + s / 2}, hw),
                  capsule({c.x + s / 2, c.y - s / 2}, {c.x - s / 2, c.y + s / 2}, hw)});
}

// Rounded five-point star with outer radius ro.
Sdf starShape(V2 c, float ro, float ratio = 0.48f, float round = 0.07f) {
    // Rounds the points by building a smaller polygon and growing it by rr. At ro = 110, rr is
    // 7.7, the polygon's outer radius 95.4 and its inner one 49.7. More is taken off the tips (1.9
    // rr) than the growth gives back (1 rr), so the rounded tips end about 7 pixels inside ro.
    float rr = ro * round;
    return offset(polygon(starPoints(c, ro - rr * 1.9f, ro * ratio - rr * 0.4f, 5, 0)), rr);
}

// Padlock: the body centred at c, s = overall height.
struct Lock {
    // Kept as separate shapes so that drawLock can colour each one, while the lock glyph joins the
    // first two and cuts the keyhole out.
    Sdf body, shackle, keyhole;
};
// All measures are fractions of s. For s = 100 the body spans y from -14 to +46 around c, and the
// shackle's centre line is a half circle of radius 25 around y = -16, so with its stroke it tops
// out at -48.5. Together that is close to the stated height, with c about in the middle.
Lock lockShapes(V2 c, float s) {
    float bw = 0.42f * s, bh = 0.3f * s;
    V2 bc{c.x, c.y + 0.16f * s};
    Lock l;
    l.body = box(bc, {bw, bh}, 0.1f * s);
    float sr = 0.25f * s, shw = 0.075f * s;
    V2 sc{c.x, bc.y - bh - 0.02f * s};
    // The angles run from 270 to 450 so that the arc passes over the top, from 9 through 12 to 3
    // o'clock. The two legs go 0.12 s further down and end 0.1 s inside the body, which leaves no
    // gap between shackle and body.
    l.shackle = unite({arc(sc, sr, 270, 450, shw), capsule({sc.x - sr, sc.y}, {sc.x - sr, sc.y + 0.12f * s}, shw),
                       capsule({sc.x + sr, sc.y}, {sc.x + sr, sc.y + 0.12f * s}, shw)});
    l.keyhole = unite({circle({bc.x, bc.y - 0.05f * s}, 0.075f * s),
                       polygon({{bc.x - 0.04f * s, bc.y - 0.03f * s}, {bc.x + 0.04f * s, bc.y - 0.03f * s},
                                {bc.x + 0.06f * s, bc.y + 0.16f * s}, {bc.x - 0.06f * s, bc.y + 0.16f * s}})});
    return l;
}
// Paints from back to front: the grown outline of the whole lock, the shackle, the body over the
// shackle's legs, the sheen, then the keyhole. An outlineW of 0 leaves the outline out.
void drawLock(Image& im, V2 c, float s, Col body, Col bodyLo, Col shackle, Col outlineCol, float outlineW) {
    Lock l = lockShapes(c, s);
    Sdf all = unite({l.body, l.shackle});
    if (outlineW > 0) im.fill(offset(all, outlineW), solid(outlineCol));
    im.fill(l.shackle, linear({c.x, c.y - 0.5f * s}, {c.x, c.y}, shade(shackle, 1.25f), shackle));
    // The gradient's ends, -0.14 s and +0.46 s, are the body's top and bottom as lockShapes places
    // them (0.16 s plus or minus 0.3 s). If the proportions there change, these numbers have to
    // follow.
    im.fill(l.body, linear({c.x, c.y - 0.14f * s}, {c.x, c.y + 0.46f * s}, body, bodyLo));
    im.fill(intersect(offset(l.body, -0.03f * s), halfPlane({0, c.y + 0.02f * s}, {0, 1})),
            solid(withAlpha(pal::white, 0.25f)));
    im.fill(l.keyhole, solid(shade(bodyLo, 0.55f)));
}

// ---------------------------------------------------------------------------------------------
// Stars

struct StarLook {
    // The colours of one star. The two facet colours carry their own alpha, because they are laid
    // over the gradient and only tint it. The looks below are filled by position, so the field
    // order matters.
    Col hi, lo, lip, outline, facetLight, facetDark;
};
const StarLook kGoldStar{pal::gold200, pal::gold600, pal::gold800, hex(0x8A4A06), withAlpha(pal::white, 0.22f),
                         withAlpha(hex(0xB5600A), 0.18f)};
const StarLook kGreyStar{hex(0xD7DCE4), hex(0x9AA3B3), hex(0x6B7385), hex(0x545C6C), withAlpha(pal::white, 0.2f),
                         withAlpha(hex(0x3C4352), 0.12f)};

void drawStar(Image& im, V2 c, float ro, const StarLook& k) {
    // Every thickness is given for a star of radius 110 and scaled from there: at radius 50, u is
    // 0.45 and the 5-pixel outline becomes 2.3.
    float u = ro / 110.0f;
    Sdf st = starShape(c, ro);
    dropShadow(im, st, 9 * u, 8 * u, 0.25f);
    im.fill(translate(offset(st, 5 * u), {0, 7 * u}), solid(k.outline));
    // The outline is painted twice, once moved down by 7 and once in place, so that the dark edge
    // surrounds the lip as well as the star. The lip moves by 6 and the outline by 7, which keeps
    // a dark line visible below the lip.
    im.fill(offset(st, 5 * u), solid(k.outline));
    im.fill(translate(st, {0, 6 * u}), solid(k.lip));
    im.fill(st, linear({c.x, c.y - ro}, {c.x, c.y + ro * 0.85f}, k.hi, k.lo));
    // bevel facets: the left half of every point a little lighter, the right half darker
    Sdf inner = offset(st, -11 * u);
    im.fill(inner, [=](V2 p) {
        // Ten wedges of 36 degrees, two per point, counted clockwise from the top tip. The wedge
        // from 0 to 36 is number 0 and gets the dark colour; the one from 324 to 360 is number 9
        // and gets the light one, so the top point is lit on its left.
        int facet = int(std::floor(clockAngle(c, p) / 36.0f)) % 2;
        return facet ? k.facetLight : k.facetDark;
    });
    // gloss spot on the upper-left
    im.fill(intersect(inner, circle({c.x - 0.32f * ro, c.y - 0.62f * ro}, 0.42f * ro)),
            solid(withAlpha(pal::white, 0.28f)), 6 * u);
}

void makeStars() {
    {
        Image im(256, 256);
        drawStar(im, {128, 134}, 110, kGoldStar);
        save(im, "Images/UI/StarColor.png");
    }
    {
        Image im(256, 256);
        drawStar(im, {128, 134}, 110, kGreyStar);
        save(im, "Images/UI/StarGrey.png");
    }
    {
        Image im(256, 256);
        // The locked star is the grey one with a padlock over its lower right. The white outline
        // of 6 pixels separates the navy lock from the grey behind it.
        drawStar(im, {128, 134}, 110, kGreyStar);
        drawLock(im, {190, 186}, 92, pal::navy600, pal::navy800, pal::grey300, pal::white, 6);
        save(im, "Images/UI/StarLocked.png");
    }
    // One strip for each rating from 0 to 3. Stars with an index below n are gold, so rating_2
    // shows gold, gold, grey from the left.
    for (int n = 0; n <= 3; ++n) {
        Image im(384, 128);
        // The middle star sits 10 pixels higher and is drawn with radius 56 instead of 50, which
        // gives the row a slight arch.
        V2 cs[3] = {{72, 72}, {192, 62}, {312, 72}};
        float rs[3] = {50, 56, 50};
        for (int i = 0; i < 3; ++i) drawStar(im, cs[i], rs[i], i < n ? kGoldStar : kGreyStar);
        save(im, "Images/UI/rating_" + std::to_string(n) + ".png");
    }
}

// ---------------------------------------------------------------------------------------------
// Level buttons and daily-challenge badges

void cornerBadge(Image& im, V2 c, float r, Col ring, const Sdf& mark, Col markCol) {
    // The mark comes ready placed by the caller; this only puts a disc under it. The coloured ring
    // lies outside r, so the badge needs r + 5 pixels of room: centred at (206, 44) with r = 30 it
    // reaches x = 241 and y = 9, still inside the 256-pixel button.
    dropShadow(im, circle(c, r), 4, 5, 0.3f);
    im.fill(circle(c, r + 5), solid(ring));
    im.fill(circle(c, r), linear({c.x, c.y - r}, {c.x, c.y + r}, pal::white, pal::grey200));
    im.fill(mark, solid(markCol));
}

void makeLevelButtons() {
    // Half sizes 110 and 106 around (128, 120) give a box from y = 14 to y = 226, the very values
    // passed on as top and bottom. The free space below is for the lip of 12 and the shadow, which
    // lies 4 pixels lower still.
    const Sdf sq = box({128, 120}, {110, 106}, 46);
    const float top = 14, bottom = 226;
    struct Look {
        const char* name;
        Col hi, lo, lip;
    };
    Look looks[] = {{"levelunlocked", pal::blue400, pal::navy600, pal::navy800},
                    {"levelskipped", pal::amber300, pal::orange500, pal::orange700},
                    {"levelcompleted", pal::green400, pal::green600, pal::green800},
                    {"levellocked", pal::grey300, pal::grey500, pal::grey700}};
    for (const Look& k : looks) {
        Image im(256, 256);
        chunky(im, sq, top, bottom, k.hi, k.lo, k.lip, 12);
        // a thin light inner border
        im.fill(outline(offset(sq, -9), 2.0f), solid(withAlpha(pal::white, 0.18f)));
        // The name serves both as file name and as the key for the extra mark. A look whose name
        // matches none of the branches, such as levelunlocked, is saved as the plain button.
        std::string n = k.name;
        if (n == "levelskipped") {
            V2 c{206, 44};
            cornerBadge(im, c, 30, pal::orange700, skipMark(c, 40, 6.5f), pal::orange500);
        } else if (n == "levelcompleted") {
            V2 c{206, 44};
            cornerBadge(im, c, 30, pal::green800, checkMark(c, 40, 7.5f), pal::green600);
        } else if (n == "levellocked") {
            drawLock(im, {128, 116}, 120, pal::offWhite, pal::grey300, pal::grey200, pal::grey700, 7);
        }
        save(im, "Images/UI/" + n + ".png");
    }
}

void makeDailyBadges() {
    // locked switches the page to greys and adds the padlock, done adds the round tick. With both
    // false, as for DC_Unlocked, the plain calendar page remains.
    struct Look {
        const char* name;
        Col head, headLo;
        bool locked, done;
    };
    Look looks[] = {{"DC_Unlocked", pal::amber400, pal::orange500, false, false},
                    {"DC_Completed", pal::green400, pal::green600, false, true},
                    {"DC_locked", pal::grey300, pal::grey500, true, false}};
    for (const Look& k : looks) {
        Image im(256, 256);
        Sdf body = boxLTRB(22, 34, 234, 230, 36);
        Col bodyHi = k.locked ? pal::grey200 : pal::white, bodyLo = k.locked ? pal::grey300 : pal::offWhite;
        chunky(im, body, 34, 230, bodyHi, bodyLo, k.locked ? pal::grey500 : pal::grey300, 10);
        // header band
        Sdf head = intersect(body, halfPlane({0, 96}, {0, 1}));
        im.fill(head, linear({0, 34}, {0, 96}, k.head, k.headLo));
        // A faint line from y = 94 to 100 that shades the fold between header and page. The box is
        // wider than the page on purpose; the intersection trims it to the page's edge.
        im.fill(intersect(body, box({128, 97}, {120, 3})), solid(withAlpha(pal::shadow, 0.15f)));
        // binder rings
        for (float x : {80.0f, 176.0f}) {
            im.fill(circle({x, 64}, 11), solid(withAlpha(pal::shadow, 0.35f)));
            // The gradient runs across the narrow side, from x - 9 to x + 9, so the flat capsule
            // looks like a round metal ring. The dark hole drawn before it stays visible around
            // its lower end.
            im.fill(capsule({x, 20}, {x, 58}, 9), linear({x - 9, 0}, {x + 9, 0}, pal::navy600, pal::navy800));
            im.fill(capsule({x - 3, 24}, {x - 3, 50}, 2.5f), solid(withAlpha(pal::white, 0.3f)));
        }
        // faint day grid in the body's lower part
        for (int r = 0; r < 2; ++r)
            for (int cc = 0; cc < 5; ++cc) {
                // Five columns at x = 52 to 204, centred on 128, in two rows at y = 186 and 208.
                // The padlock and the tick are drawn later and may cover some of these cells.
                V2 c{52.0f + cc * 38.0f, 186.0f + r * 22.0f};
                im.fill(box(c, {11, 6}, 3), solid(withAlpha(k.locked ? pal::grey500 : pal::grey300, 0.45f)));
            }
        if (k.locked) drawLock(im, {128, 142}, 104, pal::navy600, pal::navy800, pal::grey500, pal::white, 6);
        if (k.done) {
            V2 c{200, 196};
            dropShadow(im, circle(c, 38), 4, 5, 0.3f);
            im.fill(circle(c, 42), solid(pal::white));
            im.fill(circle(c, 36), linear({c.x, c.y - 36}, {c.x, c.y + 36}, pal::green400, pal::green600));
            im.fill(checkMark(c, 44, 7.5f), solid(pal::white));
        }
        save(im, std::string("Images/UI/") + k.name + ".png");
    }
}

// ---------------------------------------------------------------------------------------------
// Gear box: an R (top) / D (bottom) gate with the knob at the engaged gear.

void makeGearBox(bool reverse) {
    // Both pictures share one layout, and reverse only decides which letter, dot and knob position
    // are lit. The heights 100 for R and 280 for D are used for the slot's ends, the letters, the
    // dots and the knob, so moving a gear means changing all of them.
    Image im(256, 384);
    Sdf panel = boxLTRB(12, 10, 244, 366, 44);
    chunky(im, panel, 10, 366, pal::navy700, pal::navy900, hex(0x080F1F), 10);
    im.fill(outline(offset(panel, -8), 2.0f), solid(withAlpha(pal::white, 0.10f)));
    // gate slot
    V2 s0{176, 100}, s1{176, 280};
    im.fill(capsule(s0, s1, 20), solid(hex(0x060B16)));
    im.fill(capsule({s0.x, s0.y + 3}, {s1.x, s1.y + 3}, 14), solid(hex(0x101C36)));
    // gear letters
    float h = 84, hw = 13;
    // A letter's origin is its top, so half the height is taken off to centre it on the gear's
    // line: 100 - 42 = 58 for the R.
    Sdf R = letterR({58, 100 - h / 2}, h, hw);
    Sdf D = letterD({56, 280 - h / 2}, h, hw);
    Col off = hex(0x3B5686);
    Sdf active = reverse ? R : D, idle = reverse ? D : R;
    float ay = reverse ? 100.0f : 280.0f;
    // A glow behind the engaged letter. Its alpha falls to zero at radius 70, the circle's own
    // edge, so no rim shows. It is drawn before the letters so that they stay sharp.
    im.fill(circle({84, ay}, 70), radial({84, ay}, 70, withAlpha(pal::amber400, 0.35f), withAlpha(pal::amber400, 0)));
    im.fill(idle, solid(off));
    im.fill(offset(active, 3), solid(withAlpha(pal::orange700, 0.7f)));
    im.fill(active, linear({0, ay - h / 2}, {0, ay + h / 2}, pal::amber300, pal::orange500));
    // small indicator dots beside the letters
    im.fill(circle({128, 100}, 6), solid(reverse ? pal::amber400 : off));
    im.fill(circle({128, 280}, 6), solid(reverse ? off : pal::amber400));
    // the knob
    V2 k{176, ay};
    dropShadow(im, circle(k, 40), 8, 8, 0.5f);
    im.fill(circle({k.x, k.y + 6}, 40), solid(hex(0x6B3A08)));
    im.fill(circle(k, 40), linear({0, k.y - 40}, {0, k.y + 40}, pal::amber300, pal::orange500));
    im.fill(ring(k, 26, 3), solid(withAlpha(pal::orange700, 0.45f)));
    im.fill(circle({k.x - 12, k.y - 16}, 13), solid(withAlpha(pal::white, 0.45f)), 6);
    save(im, reverse ? "Images/UI/rv_gearbox.png" : "Images/UI/fw_gearbox.png");
}

// ---------------------------------------------------------------------------------------------
// Steering wheels: top view, 512x512, rotated by the game about the centre; every design has a
// marker at 12 o'clock so the player can read the wheel's turn.

enum class RimPattern { Solid, Stitched, Grips, Perforated, Carbon, TwoTone, Wood, Stripes };
enum class SpokeShape { Bar, Wide, Twin, Drilled };
enum class HubShape { Circle, Square, Hexagon, Pad };
enum class Emblem { Star, P, Ring, Chevron, Bolts };

// Everything that tells one wheel design from another. The table in makeSteeringWheels fills it by
// position, so a new field in the middle would shift the values of every row. spokeAngles are
// clock degrees: 90 points to 3 o'clock, 180 straight down.
struct WheelStyle {
    Col rim;
    RimPattern pattern;
    Col accent;  // stitches, grip sections, stripes
    Col marker;
    std::vector<float> spokeAngles;
    SpokeShape spokeShape;
    Col spoke;
    HubShape hubShape;
    Col hub;
    Emblem emblem;
    Col emblemCol;
    bool flatBottom;
    float thickness;  // rim half width
};

void drawWheel(Image& im, const WheelStyle& w) {
    // The centre of the 512-pixel image, which has to stay the wheel's centre because the game
    // turns the picture about it. R is the rim's centre line; with the thickest rim in the table,
    // half width 31, the outer edge lies at 235 and leaves 21 pixels for edge and shadow.
    const V2 c{256, 256};
    const float R = 204, hw = w.thickness;
    // the rim's guide shape: a disc, optionally with a flat bottom
    Sdf guide = circle(c, R);
    // Cuts the disc at 0.8 R below the centre, y = 419.2. The rim is a band around this guide's
    // edge, so it follows the straight part too, with the same thickness.
    if (w.flatBottom) guide = intersect(guide, halfPlane({0, c.y + 0.8f * R}, {0, 1}));
    Sdf rim = outline(guide, hw);
    if (w.pattern == RimPattern::Grips) {
        std::vector<Sdf> bumps{rim};
        // Forty bumps, one every 9 degrees, centred on the rim's inner edge. At half width 28 each
        // has a radius of about 9, so they swell inward and leave the outer edge round.
        for (float a = 0; a < 360; a += 9) bumps.push_back(circle(clock(c, R - hw, a), hw * 0.32f));
        rim = uniteAll(bumps);
    }
    // spokes
    std::vector<Sdf> spokes;
    for (float a : w.spokeAngles) {
        // Each spoke starts 30 pixels from the centre, hidden under the hub, and ends on the rim's
        // centre line, hidden under the rim. Both are painted after the spokes, so no spoke end
        // can be seen.
        V2 p0 = clock(c, 30, a), p1 = clock(c, R, a);
        // d points along the spoke and n across it. The shapes below are built from these two, so
        // they work for any angle.
        V2 d = norm(p1 - p0), n{-d.y, d.x};
        switch (w.spokeShape) {
            case SpokeShape::Bar: spokes.push_back(capsule(p0, p1, 17)); break;
            case SpokeShape::Twin:
                // Two thin bars, 18 pixels either side of the spoke's axis at the hub and 15 at
                // the rim, so the pair narrows slightly outward.
                spokes.push_back(capsule(p0 + n * 18, p1 + n * 15, 8));
                spokes.push_back(capsule(p0 - n * 18, p1 - n * 15, 8));
                break;
            case SpokeShape::Wide:
            // Wide and Drilled share one tapered plate, 40 pixels to each side at the hub and 16
            // at the rim before the rounding of 6. Drilled then loses two holes at 118 and 152
            // from the centre, which lie between the hub and the rim's inner edge.
            case SpokeShape::Drilled: {
                V2 q0 = clock(c, 40, a);
                Sdf sp = offset(polygon({q0 + n * 40, p1 + n * 16, p1 - n * 16, q0 - n * 40}), 6);
                if (w.spokeShape == SpokeShape::Drilled)
                    sp = subtract(sp, unite({circle(clock(c, 118, a), 12), circle(clock(c, 152, a), 9)}));
                spokes.push_back(sp);
                break;
            }
        }
    }
    // spokes end at the rim's centre line (matters for the flat-bottomed rims)
    Sdf spokeAll = intersect(uniteAll(spokes), guide);
    Sdf hubS;
    switch (w.hubShape) {
        case HubShape::Circle: hubS = circle(c, 66); break;
        case HubShape::Square: hubS = box(c, {62, 62}, 22); break;
        case HubShape::Hexagon: hubS = offset(polygon(regularPoints(c, 64, 6, 30)), 6); break;
        case HubShape::Pad: hubS = box({c.x, c.y + 6}, {84, 58}, 30); break;
    }
    // One joined shape for the shadow. Shadows drawn part by part would darken twice where hub,
    // spokes and rim overlap.
    Sdf all = unite({rim, spokeAll, hubS});

    // shadow
    dropShadow(im, all, 10, 12, 0.35f);
    // spokes: dark edge, metal body
    im.fill(offset(spokeAll, 3), solid(shade(w.spoke, 0.45f)));
    // Light from above: the metal is brightest from 80 pixels above the centre upward and darkest
    // from 140 pixels below it downward, whatever the spoke's angle.
    im.fill(spokeAll, [=](V2 p) {
        float t = clampf((p.y - c.y + 80) / 220.0f, 0, 1);
        return mix(shade(w.spoke, 1.25f), shade(w.spoke, 0.8f), t);
    });
    im.fill(outline(offset(spokeAll, -4), 1.2f), solid(withAlpha(pal::white, 0.18f)));

    // rim: dark edge, then a tube-shaded body carrying the pattern
    im.fill(offset(rim, 3.5f), solid(shade(w.rim, 0.35f)));
    // Gives the rim's flat colour at a point, before any shading; the fill below multiplies the
    // tube shading onto it. Stitched, Perforated, Grips and Solid take the plain rim colour here,
    // and the first two get their detail painted on afterwards.
    auto base = [=](V2 p) -> Col {
        float a = clockAngle(c, p);
        // The hand positions: 38 degrees either side of 3 o'clock (90) and of 9 o'clock (270).
        bool grip = (a > 52 && a < 128) || (a > 232 && a < 308);
        switch (w.pattern) {
            case RimPattern::TwoTone: return grip ? w.accent : w.rim;
            case RimPattern::Wood: {
                if (grip) return w.accent;
                float r = len(p - c);
                // Wood grain as rings around the hub. r x 0.9 gives a dark line about every 7
                // pixels, the noise bends the lines and the angle term makes them drift along the
                // rim. The place where the angle jumps from 360 to 0 lies under the marker band.
                // Squaring g narrows the dark lines.
                float n = fbm(p.x, p.y, 512, 8, 3, 11);
                float g = 0.5f + 0.5f * std::sin(r * 0.9f + n * 9.0f + a * 0.05f);
                return mix(w.rim, shade(w.rim, 0.62f), g * g);
            }
            case RimPattern::Carbon: {
                // The weave is a checkerboard of 7-pixel cells turned by 45 degrees. Odd and even
                // cells take their shading along different axes, f being the position inside the
                // cell from 0 to 1, which makes neighbouring cells look like crossing threads.
                V2 q = rotateAbout(p, c, 45);
                int cx = int(std::floor(q.x / 7)), cy = int(std::floor(q.y / 7));
                bool weave = ((cx + cy) & 1) != 0;
                float f = weave ? (q.x / 7 - cx) : (q.y / 7 - cy);
                return mix(w.rim, shade(w.rim, 1.35f), 0.3f + 0.4f * std::sin(f * kPi));
            }
            case RimPattern::Stripes: {
                // t runs from 0 at the rim's inner edge to 1 at the outer one and slants the
                // stripes by almost one period. 360 x 1.5 = 540 is 36 whole periods of 15, so the
                // stripes close up at 12 o'clock. The added 720 is 48 periods and does not move
                // them.
                float t = (len(p - c) - (R - hw)) / (2 * hw);
                float s = std::fmod(a * 1.5f + t * 14.0f + 720.0f, 15.0f);
                return s < 7.5f ? w.rim : w.accent;
            }
            default: return w.rim;
        }
    };
    im.fill(rim, [=](V2 p) {
        // guide is negative inside and positive outside its edge, so d tells where on the rim's
        // cross-section a point lies. For flat-bottomed wheels this follows the flat part as well,
        // which a plain distance from the centre would not.
        float d = guide(p);  // -hw .. hw across the rim
        float t = clampf((d + hw) / (2 * hw), 0, 1);
        // Brightness over the cross-section: 0.72 at both edges and 1.12 on the crown, as on a
        // round tube. light adds or takes up to a tenth, with its peak at 330 degrees, so the
        // wheel is lit from the upper left.
        float tube = 0.72f + 0.4f * std::sin(kPi * t);
        float a = clockAngle(c, p);
        float light = 1.0f + 0.1f * std::cos(radians(a + 30));
        Col b = base(p);
        float k = tube * light;
        // Only the part above 1 is damped. The brightest spot has k = 1.12 x 1.1 = 1.23 and is
        // drawn at about 1.14, which keeps pale rims from washing out.
        Col out = k <= 1 ? shade(b, k) : shade(b, 1 + (k - 1) * 0.6f);
        return out;
    });
    // a highlight line along the rim's crown
    im.fill(intersect(outline(offset(guide, -hw * 0.15f), 2.0f), halfPlane({0, c.y + 40}, {0, 1})),
            solid(withAlpha(pal::white, 0.22f)), 1.5f);
    if (w.pattern == RimPattern::Stitched) {
        // Two seams, 0.55 of the half width either side of the centre line, 16.5 pixels at hw =
        // 30. Each is a thin line whose alpha switches by angle: 2.4 degrees of thread, 1.6 of
        // gap, so 90 stitches go round and meet evenly at the top.
        for (float side : {-0.55f, 0.55f}) {
            Sdf line = outline(offset(guide, side * hw), 1.6f);
            im.fill(line, [=](V2 p) {
                float s = std::fmod(clockAngle(c, p) * (w.flatBottom ? 1.0f : 1.0f), 4.0f);
                return withAlpha(w.accent, s < 2.4f ? 1.0f : 0.0f);
            });
        }
    }
    // Holes appear only in the two hand sections, here 40 degrees either side of 3 and 9 o'clock;
    // elsewhere the paint is fully transparent and the leather below stays as it was.
    if (w.pattern == RimPattern::Perforated) {
        im.fill(offset(rim, -4), [=](V2 p) {
            float a = clockAngle(c, p);
            bool grip = (a > 50 && a < 130) || (a > 230 && a < 310);
            if (!grip) return withAlpha(pal::shadow, 0.0f);
            float r = len(p - c);
            // The section is divided into cells of 2.6 degrees by 9 pixels, with one hole in the
            // middle of each. ai and ri are the distances from that middle, still in degrees and
            // in pixels.
            float ai = std::fmod(a, 2.6f) - 1.3f;
            float ri = std::fmod(r + 1000.0f, 9.0f) - 4.5f;
            // Multiplying by r x pi / 180 turns the degrees into pixels of arc before the two are
            // combined: at r = 204 a degree is 3.56 pixels and a cell 9.3 wide, so the holes come
            // out round.
            float dd = std::sqrt(ai * ai * (r * 0.0174533f) * (r * 0.0174533f) + ri * ri);
            // Full strength up to 1.6 pixels from the hole's middle, fading to nothing at 2.6,
            // which gives each hole a soft edge.
            return withAlpha(shade(w.rim, 0.35f), clampf(2.6f - dd, 0, 1) * 0.9f);
        });
    }
    // the 12 o'clock marker: a band across the rim
    Sdf band = intersect(offset(rim, 1.0f), box({c.x, c.y - R}, {11, hw + 8}));
    // The marker is painted after the pattern, so it covers stitches and stripes alike. It is the
    // rim itself cut by a box 22 pixels wide at the top, which gives it the rim's curved ends.
    im.fill(band, linear({0, c.y - R - hw}, {0, c.y - R + hw}, shade(w.marker, 1.15f), shade(w.marker, 0.85f)));
    im.fill(outline(band, 1.0f), solid(withAlpha(pal::shadow, 0.35f)));

    // hub
    im.fill(offset(hubS, 4), solid(shade(w.hub, 0.4f)));
    // The light's centre lies up and to the left of the hub's middle, matching the light on the
    // rim.
    im.fill(hubS, radial({c.x - 20, c.y - 28}, 110, shade(w.hub, 1.3f), shade(w.hub, 0.8f)));
    im.fill(outline(offset(hubS, -7), 1.5f), solid(withAlpha(pal::white, 0.2f)));
    Col e = w.emblemCol;
    switch (w.emblem) {
        case Emblem::Star: im.fill(starShape({c.x, c.y + 2}, 30), solid(e)); break;
        // The origin of the letter is its stem, not its middle, so it starts 12 to the left; -26
        // is half of its height of 52.
        case Emblem::P: im.fill(letterP({c.x - 12, c.y - 26}, 52, 7.5f), solid(e)); break;
        case Emblem::Ring:
            im.fill(ring(c, 26, 5), solid(e));
            im.fill(circle(c, 10), solid(e));
            break;
        case Emblem::Chevron:
            im.fill(polyline({{c.x - 26, c.y + 12}, {c.x, c.y - 14}, {c.x + 26, c.y + 12}}, 8), solid(e));
            break;
        case Emblem::Bolts:
            for (int i = 0; i < 5; ++i) im.fill(circle(clock(c, 34, i * 72.0f), 8), solid(e));
            im.fill(circle(c, 14), solid(e));
            break;
    }
}

void makeSteeringWheels() {
    using RP = RimPattern;
    using SS = SpokeShape;
    using HS = HubShape;
    using EM = Emblem;
    // Spoke angles for the table, in clock degrees. Side spokes at 90 and 270 are level, and the
    // drooping ones at 100 and 260 point 10 degrees below that. No set has a spoke at 0, where the
    // marker is.
    const std::vector<float> three{90, 180, 270}, threeDroop{100, 180, 260}, two{90, 270}, twoDroop{100, 260},
        fourX{60, 120, 240, 300}, fourWide{75, 105, 255, 285};
    const Col black = hex(0x23262D), silver = hex(0xB8C0CC), chrome = hex(0xD9DEE6);
    // The position in this table is the number in the file name, so a row put in the middle
    // renumbers every later picture. New designs belong at the end.
    std::vector<WheelStyle> styles = {
        // 0: the standard black leather wheel with amber stitching
        {black, RP::Stitched, pal::amber400, pal::amber400, three, SS::Bar, silver, HS::Circle, pal::navy700, EM::Star,
         pal::amber400, false, 30},
        // 1: red sport with finger grips
        {hex(0xD8343B), RP::Grips, black, pal::white, three, SS::Wide, hex(0x3A3E47), HS::Circle, black, EM::Chevron,
         pal::white, false, 28},
        // 2: wood classic with black leather grips
        {hex(0xA0642D), RP::Wood, hex(0x2A2522), hex(0xF1E6C8), fourX, SS::Twin, chrome, HS::Circle, chrome, EM::Ring,
         hex(0x6E7480), false, 26},
        // 3: carbon racing, flat bottom
        {hex(0x30343C), RP::Carbon, black, pal::amber400, three, SS::Drilled, hex(0xA9B1BD), HS::Hexagon, black, EM::P,
         pal::amber400, true, 30},
        // 4: navy with white stitching, two spokes
        {pal::navy600, RP::Stitched, pal::white, pal::amber400, two, SS::Wide, hex(0x9AA6BA), HS::Pad, pal::navy700,
         EM::Star, pal::white, false, 30},
        // 5: white with orange grip sections
        {hex(0xF2F4F8), RP::TwoTone, pal::orange500, pal::navy700, threeDroop, SS::Wide, pal::orange500, HS::Circle,
         pal::offWhite, EM::P, pal::navy700, false, 29},
        // 6: green perforated leather
        {hex(0x2F8F4E), RP::Perforated, black, hex(0xFFE14D), fourX, SS::Bar, hex(0x2C3038), HS::Square,
         hex(0x2C3038), EM::Bolts, hex(0xC9CED6), false, 30},
        // 7: candy stripes
        {hex(0x8E44D6), RP::Stripes, hex(0xFF7AB8), pal::white, three, SS::Bar, hex(0xF3E9FF), HS::Circle,
         hex(0xFF7AB8), EM::Star, pal::white, false, 30},
        // 8: gold luxury
        {pal::gold400, RP::Stitched, hex(0x7A4506), black, twoDroop, SS::Twin, hex(0xE7C46A), HS::Circle, black,
         EM::Ring, pal::gold400, false, 27},
        // 9: yellow rally, flat bottom
        {hex(0xFFD21F), RP::Stitched, black, pal::red500, three, SS::Wide, black, HS::Hexagon, black, EM::Chevron,
         hex(0xFFD21F), true, 31},
        // 10: teal with grips
        {hex(0x1FA7A8), RP::Grips, black, pal::orange500, threeDroop, SS::Twin, hex(0x1A4D5C), HS::Circle,
         hex(0x1A4D5C), EM::Ring, pal::white, false, 28},
        // 11: polished chrome
        {hex(0xC9D0DA), RP::Solid, black, pal::red500, three, SS::Drilled, hex(0x9EA7B5), HS::Circle, pal::red500,
         EM::P, pal::white, false, 26},
        // 12: orange with navy grips
        {pal::orange500, RP::TwoTone, pal::navy700, pal::white, two, SS::Drilled, hex(0xB8C0CC), HS::Pad,
         pal::navy700, EM::Star, pal::amber400, false, 30},
        // 13: pink perforated
        {hex(0xF06BA8), RP::Perforated, black, pal::white, threeDroop, SS::Bar, hex(0xF7F1F5), HS::Square,
         hex(0xF7F1F5), EM::Bolts, hex(0xF06BA8), false, 29},
        // 14: black and red racing, flat bottom, yellow marker
        {hex(0x1E2026), RP::TwoTone, pal::red700, hex(0xFFD21F), fourWide, SS::Bar, hex(0x4A4F5A), HS::Hexagon,
         pal::red500, EM::Star, pal::white, true, 30},
    };
    for (size_t i = 0; i < styles.size(); ++i) {
        Image im(512, 512);
        drawWheel(im, styles[i]);
        save(im, "Images/UI/SteeringWheel_" + std::to_string(i) + ".png");
    }
}

// ---------------------------------------------------------------------------------------------
// Glows, pedals, coin, video

void makeHeadlights() {
    // Draws one round glow that carries its whole shape in the alpha, so it can be laid over any
    // scene. The colour goes from core at the centre to halo at 45 percent of the radius.
    auto glow = [](Col core, Col halo, const std::string& name) {
        Image im(128, 128);
        V2 c{64, 64};
        im.fill(circle(c, 64), [=](V2 p) {
            float t = len(p - c) / 63.5f;
            // Alpha is 1 in the centre and falls with a power of 1.6, helped by a small bright
            // core inside t = 0.25. Halfway out it is 0.5 ^ 1.6 x 0.75 = 0.25. As t reaches 1 at
            // 63.5 pixels, the glow is gone before the image's edge.
            float a = std::pow(clampf(1 - t, 0, 1), 1.6f) * (0.75f + 0.25f * (1 - smoothstep(0.0f, 0.25f, t)));
            Col col = mix(core, halo, smoothstep(0.0f, 0.45f, t));
            return withAlpha(col, a);
        });
        save(im, "Images/UI/" + name);
    };
    glow(hex(0xFFFFFF), hex(0xFFD9A0), "Headlight_Forward.png");
    glow(hex(0xFFF4F0), hex(0xFF2A1E), "Headlight_Reverse.png");
}

void makePedals() {
    // A slightly tapered metal plate on a hinge, with a ridged rubber pad and a coloured foot strip.
    auto pedal = [](float topHalfW, float botHalfW, float halfH, Col accent, const std::string& name) {
        Image im(192, 320);
        // The plate is 14 pixels shorter at the bottom than halfH asks for, which makes room for
        // lip and hinge. The gas pedal, halfH 150, runs from 10 to 296 and its hinge down to 312
        // of 320.
        const float cx = 96, top = 160 - halfH, bot = 160 + halfH - 14;
        // Builds the tapered plate shrunk by inset + round and grows it by round again, so the
        // corners are rounded and the edge ends inset pixels inside the full plate. For the pad,
        // 13 and 18 on a half width of 70: 70 - 31 + 18 = 57, which is 70 - 13.
        auto plate = [&](float inset, float round, float t, float b) {
            float k = inset + round;
            float tw = topHalfW - k, bw = botHalfW - k;
            return offset(polygon({{cx - tw, t + k}, {cx + tw, t + k}, {cx + bw, b - k}, {cx - bw, b - k}}), round);
        };
        // hinge under the plate
        Sdf hinge = box({cx, bot + 4}, {botHalfW - 22, 12}, 6);
        im.fill(offset(hinge, 2), solid(hex(0x2A2E36)));
        im.fill(hinge, linear({0, bot - 8}, {0, bot + 16}, hex(0x7C8594), hex(0x3F4550)));
        Sdf frame = plate(0, 26, top, bot);
        chunky(im, frame, top, bot, hex(0xDDE2EA), hex(0x8E97A6), hex(0x4B5261), 9, 0.35f);
        Sdf pad = plate(13, 18, top + 2, bot - 30);
        im.fill(offset(pad, 2.5f), solid(hex(0x5B6270)));
        im.fill(pad, linear({0, top}, {0, bot}, hex(0x3A3F4A), hex(0x23262D)));
        // The ridges are cut to this smaller copy of the pad, so they keep a margin of 9 pixels
        // even near its rounded corners.
        Sdf padInner = offset(pad, -9);
        // Ridges 21 pixels apart, as many as fit: the gas pedal gets 10, from y = 44 to 233, and
        // the shorter brake 7.
        for (float y = top + 34; y <= bot - 52; y += 21) {
            float t = (y - top) / (bot - top);
            // Interpolates the plate's half width at this height, then takes off 34, so the ridges
            // narrow or widen together with the plate.
            float hw = (topHalfW + (botHalfW - topHalfW) * t) - 34;
            Sdf ridge = intersect(capsule({cx - hw, y}, {cx + hw, y}, 5.5f), padInner);
            im.fill(translate(ridge, {0, 3}), solid(hex(0x15171C)));
            im.fill(ridge, linear({0, y - 5}, {0, y + 5}, hex(0x737A88), hex(0x454B57)));
        }
        // coloured foot strip and screws
        float sy = bot - 17;
        float sw = botHalfW - 34;
        // The strip is drawn twice, a darker copy 2 pixels lower first, which gives it a visible
        // thickness.
        im.fill(translate(box({cx, sy}, {sw, 6}, 6), {0, 2}), solid(shade(accent, 0.6f)));
        im.fill(box({cx, sy}, {sw, 6}, 6), solid(accent));
        for (float sx : {-1.0f, 1.0f}) {
            V2 sp{cx + sx * (botHalfW - 18), sy};
            im.fill(circle(sp, 6), solid(hex(0x5B6270)));
            im.fill(capsule({sp.x - 3, sp.y + 3}, {sp.x + 3, sp.y - 3}, 1.2f), solid(hex(0x2E323B)));
        }
        save(im, "Images/UI/" + name);
    };
    // Arguments are half widths at top and bottom, half the height, and the strip's colour. The
    // gas pedal is tall and narrow with an amber strip, the brake low and wide with a red one, so
    // they differ by shape as well as by colour.
    pedal(70, 58, 150, pal::amber400, "GasPedal.png");
    pedal(92, 84, 118, pal::red500, "BrakePedal.png");
}

void makeCoin() {
    Image im(256, 256);
    V2 c{128, 124};
    Sdf coin = circle(c, 110);
    dropShadow(im, coin, 12, 8, 0.3f);
    // Outline and edge are each moved down to form the coin's thickness: the outline by 10, the
    // gold edge by 8. The unmoved outline on the next line closes the dark rim around the face.
    im.fill(translate(offset(coin, 3), {0, 10}), solid(hex(0x8A4A06)));
    im.fill(offset(coin, 3), solid(hex(0x8A4A06)));
    im.fill(translate(coin, {0, 8}), solid(pal::gold800));
    im.fill(coin, linear({0, c.y - 110}, {0, c.y + 110}, pal::gold200, pal::gold600));
    im.fill(ring(c, 86, 5), solid(withAlpha(pal::gold800, 0.55f)));
    // The inner disc runs from dark to light, opposite to the face around it, so it looks pressed
    // into the coin.
    im.fill(circle(c, 80), linear({0, c.y - 80}, {0, c.y + 80}, pal::gold600, pal::gold400));
    Sdf st = starShape({c.x, c.y + 4}, 52);
    im.fill(translate(st, {0, 4}), solid(withAlpha(pal::gold800, 0.8f)));
    im.fill(st, linear({0, c.y - 50}, {0, c.y + 50}, pal::gold200, pal::gold400));
    // shine
    im.fill(intersect(coin, arc(c, 96, 290, 340, 6)), solid(withAlpha(pal::white, 0.6f)), 1.5f);
    // A small dot 12 degrees past the end of the shine arc, on the same radius of 96, continues
    // the highlight.
    im.fill(circle(clock(c, 96, 352), 6), solid(withAlpha(pal::white, 0.6f)), 1.5f);
    save(im, "Images/UI/coin.png");
}

void makeVideo() {
    Image im(256, 256);
    Sdf body = boxLTRB(18, 40, 238, 216, 34);
    chunky(im, body, 40, 216, pal::amber300, pal::orange500, pal::orange700, 10);
    // film strips top and bottom
    Sdf strips = intersect(body, unite({halfPlane({0, 74}, {0, 1}), halfPlane({0, 182}, {0, -1})}));
    // Shares the body's outline through the intersection, so the strips keep its rounded corners.
    im.fill(strips, solid(pal::navy800));
    // Seven holes per strip at x = 44 to 212, evenly spread around the middle at 128.
    for (int i = 0; i < 7; ++i) {
        float x = 44 + i * 28.0f;
        im.fill(box({x, 57}, {7, 6}, 2.5f), solid(pal::offWhite));
        im.fill(box({x, 199}, {7, 6}, 2.5f), solid(pal::offWhite));
    }
    // play button
    V2 c{128, 128};
    im.fill(circle({c.x, c.y + 3}, 40), solid(withAlpha(pal::orange700, 0.6f)));
    im.fill(circle(c, 40), solid(pal::white));
    // The triangle reaches 12 to the left but 22 to the right of the centre. Its centre of
    // gravity, (-12 - 12 + 22) / 3, then lies within a pixel of the disc's centre, so it looks
    // centred.
    Sdf tri = offset(polygon({{c.x - 12, c.y - 20}, {c.x + 22, c.y}, {c.x - 12, c.y + 20}}), 4);
    im.fill(tri, solid(pal::orange500));
    save(im, "Images/UI/video.png");
}

// ---------------------------------------------------------------------------------------------
// Plain tintable shapes

void makePlainShapes() {
    {
        Image im(128, 128);
        // Half sizes of 64 fill the 128-pixel image to its edge, so the sprite has no transparent
        // margin apart from the corners.
        im.fill(box({64, 64}, {64, 64}, 32), solid(pal::white));
        save(im, "Images/UI/panel.png");
    }
    {
        Image im(256, 128);
        Sdf b = box({128, 58}, {124, 54}, 44);
        // The lip is light grey rather than a colour: when the sprite is multiplied by a tint, the
        // white body takes the tint itself and the lip a darker tone of it.
        im.fill(translate(b, {0, 10}), solid(hex(0xB9BFCA)));
        im.fill(b, solid(pal::white));
        save(im, "Images/UI/button.png");
    }
    {
        Image im(256, 256);
        // Radius 127 instead of 128 leaves a pixel on each side for the smooth edge.
        im.fill(circle({128, 128}, 127), solid(pal::white));
        save(im, "Images/UI/circle.png");
    }
}

// ---------------------------------------------------------------------------------------------
// Icons: white glyphs on round navy badges (Images/UI/<name>.png), plus the bare white glyphs
// (Images/UI/Glyphs/<name>.png) for putting on tinted buttons.

Sdf ellipse(V2 c, V2 r, float rotDeg) {
    // Points are scaled so that the ellipse becomes a unit circle, and the result is multiplied by
    // the smaller radius. The value is exact on the outline but too small along the long axis: for
    // radii 22 and 16, a point 11 outside on the long side gives 0.5 x 16 = 8. Growing this shape
    // therefore adds more on its long side.
    float m = std::min(r.x, r.y);
    // The returned function outlives this call, so it has to hold copies of the centre, the radii
    // and m.
    return [=](V2 p) {
        // Turns the point back by the angle instead of turning the ellipse forward.
        V2 q = rotateAbout(p, c, -rotDeg) - c;
        return (len({q.x / r.x, q.y / r.y}) - 1) * m;
    };
}

Sdf speaker() {
    return offset(polygon({{72, 110}, {98, 110}, {132, 80}, {132, 176}, {98, 146}, {72, 146}}), 4);
}
Sdf note() {
    Sdf h1 = ellipse({94, 170}, {22, 16}, -20), h2 = ellipse({164, 156}, {22, 16}, -20);
    Sdf s1 = box({110, 124}, {6, 48}), s2 = box({180, 108}, {6, 48});
    Sdf beam = polygon({{104, 76}, {186, 58}, {186, 82}, {104, 100}});
    return unite({h1, h2, s1, s2, beam});
}
// Cuts a slot along the diagonal out of the glyph, wider than the slash by extra on each side, and
// then puts the slash into it. With extra = 10 the slot is 19 to each side and the slash 9, so
// both stay readable although they have the same colour.
Sdf slashCut(Sdf g, float extra) {
    Sdf slash = capsule({70, 70}, {186, 186}, 9);
    return unite({subtract(g, offset(slash, extra)), slash});
}
Sdf heart(V2 c, float s) {
    std::vector<V2> pts;
    // Samples a closed heart curve at 96 points. x spans -16 to 16, so s = 4.4 makes the heart
    // about 141 pixels wide. The formula's y grows upward, hence the minus sign when the point is
    // stored.
    for (int i = 0; i < 96; ++i) {
        float t = i * 2 * kPi / 96;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({c.x + x * s, c.y - y * s});
    }
    return polygon(pts);
}

// Returns the shape for an icon name, drawn for a 256-pixel square. There is no colour in it:
// details are holes cut out with subtract, so the badge shows through them. The names have to
// match the list in makeIcons, as an unknown one ends the program.
Sdf glyph(const std::string& n) {
    V2 c{128, 128};
    if (n == "Pause") return unite({box({104, 128}, {15, 46}, 8), box({152, 128}, {15, 46}, 8)});
    if (n == "Camera") {
        Sdf body = unite({box({128, 140}, {66, 44}, 16), box({128, 94}, {26, 14}, 7)});
        // The lens hole is cut first and a smaller disc put back inside it, which leaves an open
        // ring between radius 19 and 31. In the other order the disc would be cut away too.
        body = subtract(body, circle({128, 140}, 31));
        return subtract(unite({body, circle({128, 140}, 19)}), circle({172, 116}, 6));
    }
    if (n == "back")
        return unite({capsule({104, 128}, {178, 128}, 13), polyline({{136, 84}, {90, 128}, {136, 172}}, 13)});
    if (n == "lock") {
        Lock l = lockShapes({128, 122}, 150);
        return subtract(unite({l.body, l.shackle}), l.keyhole);
    }
    if (n == "settings") {
        std::vector<Sdf> parts{circle(c, 48)};
        // One tooth at 12 o'clock, turned around the centre in steps of 45 degrees. The hub hole
        // is cut last, after the teeth have joined the disc.
        for (int i = 0; i < 8; ++i) parts.push_back(rotate(box({128, 70}, {13, 16}, 4), c, i * 45.0f));
        return subtract(uniteAll(parts), circle(c, 20));
    }
    if (n == "trophy") {
        // The bowl is the lower half of a disc: this half plane points the other way from those
        // used for gloss and keeps what lies below y = 92.
        Sdf bowl = unite({boxLTRB(82, 70, 174, 92, 6), intersect(circle({128, 92}, 46), halfPlane({0, 92}, {0, -1}))});
        Sdf handles = unite({arc({84, 106}, 20, 180, 360, 6), arc({172, 106}, 20, 0, 180, 6)});
        Sdf stem = box({128, 150}, {9, 14});
        Sdf base = unite({box({128, 180}, {40, 10}, 4), box({128, 166}, {24, 7}, 3)});
        return subtract(unite({bowl, handles, stem, base}), starShape({128, 104}, 18));
    }
    if (n == "leaderboard") {
        return unite({boxLTRB(72, 128, 108, 186, 5), boxLTRB(112, 100, 146, 186, 5), boxLTRB(150, 144, 186, 186, 5),
                      starShape({129, 72}, 20)});
    }
    if (n == "share") {
        V2 a{90, 128}, b{164, 86}, d{164, 170};
        return unite({circle(a, 21), circle(b, 21), circle(d, 21), capsule(a, b, 7), capsule(a, d, 7)});
    }
    if (n == "rate") return heart({128, 132}, 4.4f);
    if (n == "garage") {
        Sdf house = offset(polygon({{128, 66}, {190, 108}, {190, 188}, {66, 188}, {66, 108}}), 5);
        house = subtract(house, boxLTRB(88, 120, 168, 192, 4));
        return unite({house, boxLTRB(96, 128, 160, 140, 3), boxLTRB(96, 148, 160, 160, 3), boxLTRB(96, 168, 160, 180, 3)});
    }
    if (n == "calendar") {
        Sdf body = boxLTRB(68, 80, 188, 184, 14);
        std::vector<Sdf> holes;
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) holes.push_back(box({94.0f + k * 34, 134.0f + r * 28}, {11, 9}, 3));
        body = subtract(body, uniteAll(holes));
        return unite({body, capsule({98, 66}, {98, 92}, 8), capsule({158, 66}, {158, 92}, 8)});
    }
    // The arc leaves out 40 degrees either side of 12 o'clock, and the upright stroke stands in
    // that gap.
    if (n == "exit") return unite({arc({128, 136}, 50, 40, 320, 12), capsule({128, 70}, {128, 128}, 12)});
    if (n == "credits") return unite({circle({128, 82}, 15), box({128, 150}, {13, 40}, 8)});
    if (n == "sound_on")
        return unite({speaker(), arc({132, 128}, 28, 45, 135, 8), arc({132, 128}, 54, 45, 135, 8)});
    if (n == "sound_off") return unite({speaker(), crossMark({174, 128}, 36, 8)});
    if (n == "music_on") return note();
    if (n == "music_off") return slashCut(note(), 10);
    // Reached when no name matched. Stopping here keeps an empty icon from being saved under a
    // mistyped name.
    std::fprintf(stderr, "unknown glyph %s\n", n.c_str());
    std::exit(1);
}

void makeIcons() {
    // main creates only the UI and texture folders, so the subfolder is made here, before the
    // first glyph is saved.
    mkdirs(gOut + "/Images/UI/Glyphs");
    const char* names[] = {"Pause", "Camera", "back", "lock", "settings", "trophy", "leaderboard", "share", "rate",
                           "garage", "calendar", "exit", "credits", "sound_on", "sound_off", "music_on", "music_off"};
    for (const char* name : names) {
        std::string n = name;
        // One shape serves both pictures: plain white for the glyph file, and moved and scaled for
        // the badge.
        Sdf g = glyph(n);
        {
            Image im(256, 256);
            im.fill(g, solid(pal::white));
            save(im, "Images/UI/Glyphs/" + n + ".png");
        }
        Image im(256, 256);
        Sdf disc = circle({128, 122}, 112);
        Col hi = pal::blue500, lo = pal::navy700, lip = pal::navy900;
        // The commas make each line a single statement, so all three colours change together under
        // the one condition. Red marks leaving and switched-off states, amber the rating and score
        // icons.
        if (n == "exit" || n == "sound_off" || n == "music_off") hi = hex(0xF0646A), lo = pal::red700, lip = hex(0x6E1720);
        if (n == "rate" || n == "trophy" || n == "leaderboard") hi = pal::amber300, lo = pal::orange500, lip = pal::orange700;
        chunky(im, disc, 10, 234, hi, lo, lip, 10);
        im.fill(ring({128, 122}, 100, 2), solid(withAlpha(pal::white, 0.14f)));
        // Glyphs are drawn around y = 128 but the disc's centre is at 122, so they move up by 6
        // first and then shrink to 82 percent about that centre.
        Sdf gg = scale(translate(g, {0, -6}), {128, 122}, 0.82f);
        im.fill(translate(gg, {0, 4}), solid(withAlpha(pal::shadow, 0.3f)), 2);
        im.fill(gg, solid(pal::white));
        save(im, "Images/UI/" + n + ".png");
    }
}

// The drag tutorial: a hand with a curved two-way arrow above the fingertip.
void makeSwipe() {
    Image im(256, 256);
    std::vector<Sdf> parts = {
        capsule({120, 96}, {120, 160}, 16),                               // index finger
        box({136, 186}, {42, 40}, 24),                                    // palm
        capsule({146, 150}, {146, 170}, 14), capsule({168, 156}, {168, 176}, 13),
        capsule({188, 164}, {188, 182}, 11),                              // folded fingers
        capsule({102, 184}, {82, 158}, 13),                               // thumb
    };
    // The fingers, palm and thumb become one shape, so outline and shadow go around the whole
    // hand. The lines between the fingers are drawn on top afterwards.
    Sdf hand = uniteAll(parts);
    dropShadow(im, hand, 6, 6, 0.3f);
    im.fill(offset(hand, 7), solid(pal::navy800));
    im.fill(hand, linear({0, 80}, {0, 230}, pal::white, pal::grey200));
    for (float x : {134.0f, 157.0f, 178.0f}) im.fill(capsule({x, 158}, {x, 176}, 2.2f), solid(withAlpha(pal::navy800, 0.6f)));
    im.fill(box({120, 92}, {8, 6}, 4), solid(withAlpha(pal::grey300, 0.9f)));  // fingernail
    // two-way curved arrow
    V2 ac{120, 150};
    float r = 96;
    // 305 to 415 degrees is an arc of 110 degrees centred on 12 o'clock; going past 360 makes it
    // run over the top. With radius 96 around (120, 150) its highest point is y = 54, above the
    // fingertip.
    Sdf bow = arc(ac, r, 305, 415, 9);
    // Builds an arrow head at angle deg of the arc. dir is +1 for clockwise and -1 for the other
    // way: the tip lies 14 degrees further along, t points toward it and n across, so the head
    // follows the curve at either end.
    auto head = [&](float deg, float dir) {
        V2 tip = clock(ac, r, deg + dir * 14);
        V2 base = clock(ac, r, deg);
        V2 t = norm(tip - base), n{-t.y, t.x};
        return offset(polygon({tip + t * 6, base + n * 20 - t * 4, base - n * 20 - t * 4}), 3);
    };
    Sdf arrow = unite({bow, head(305, -1), head(415, 1)});
    im.fill(offset(arrow, 5), solid(pal::navy800));
    im.fill(arrow, solid(pal::amber400));
    save(im, "Images/UI/swipe.png");
}

// ---------------------------------------------------------------------------------------------
// Logo emblem and app icon: a parking "P" with a car in front of it.

// Side-view car silhouette facing right; x0,y0 = top-left, L = length. Returns body, windows, wheels.
struct CarShapes {
    // Separate parts so that drawCar can cut the wheel arches out of the body and give each part
    // its own paint.
    Sdf body, windows, wheels, hubs;
};
CarShapes carShapes(float x0, float y0, float L) {
    // Maps fractions of the car's length to pixels, with the same factor for both axes, so the car
    // keeps its proportions. The wheels reach down to 0.30 + 0.095 = 0.395 of the length: a car
    // 280 long stands about 111 high.
    auto P = [&](float u, float v) { return V2{x0 + u * L, y0 + v * L}; };
    Path b;
    b.move(P(0.03f, 0.30f)).line(P(0.0f, 0.22f)).quad(P(0.0f, 0.15f), P(0.07f, 0.14f)).line(P(0.24f, 0.12f));
    b.quad(P(0.30f, 0.0f), P(0.40f, 0.0f)).line(P(0.60f, 0.0f)).quad(P(0.68f, 0.0f), P(0.76f, 0.12f));
    b.line(P(0.93f, 0.15f)).quad(P(1.0f, 0.17f), P(1.0f, 0.23f)).line(P(0.98f, 0.30f));
    CarShapes s;
    // Growing the outline a little rounds its corners; the windows are treated in the same way.
    s.body = offset(polygon(b.pts), 0.012f * L);
    s.windows = unite({offset(polygon({P(0.28f, 0.115f), P(0.34f, 0.035f), P(0.48f, 0.035f), P(0.48f, 0.115f)}), 0.008f * L),
                       offset(polygon({P(0.52f, 0.115f), P(0.52f, 0.035f), P(0.62f, 0.035f), P(0.70f, 0.115f)}), 0.008f * L)});
    s.wheels = unite({circle(P(0.22f, 0.30f), 0.095f * L), circle(P(0.78f, 0.30f), 0.095f * L)});
    s.hubs = unite({circle(P(0.22f, 0.30f), 0.04f * L), circle(P(0.78f, 0.30f), 0.04f * L)});
    return s;
}
void drawCar(Image& im, float x0, float y0, float L, Col bodyHi, Col bodyLo, Col outlineCol) {
    CarShapes s = carShapes(x0, y0, L);
    float arch = 0.02f * L;
    // The wheels, grown by the arch gap, are cut out of the body. The outline drawn next fills
    // that gap with its dark colour, so the wheels stand apart from the paintwork.
    Sdf body = subtract(s.body, offset(s.wheels, arch));
    // Outline first, as one shape around body and wheels, then everything else on top. The hubs
    // have to follow the wheels, which would cover them.
    im.fill(offset(unite({body, s.wheels}), 0.025f * L), solid(outlineCol));
    im.fill(body, linear({0, y0}, {0, y0 + 0.32f * L}, bodyHi, bodyLo));
    im.fill(intersect(body, box({x0 + 0.5f * L, y0 + 0.18f * L}, {0.5f * L, 0.012f * L})), solid(withAlpha(pal::white, 0.35f)));
    im.fill(s.windows, linear({0, y0}, {0, y0 + 0.12f * L}, hex(0x9FC4F5), hex(0x4E7FC9)));
    im.fill(s.wheels, solid(hex(0x20232A)));
    im.fill(s.hubs, solid(hex(0xC9CED6)));
    // head and tail lights
    im.fill(box({x0 + 0.975f * L, y0 + 0.19f * L}, {0.015f * L, 0.015f * L}, 0.01f * L), solid(hex(0xFFF3C4)));
    im.fill(box({x0 + 0.015f * L, y0 + 0.185f * L}, {0.012f * L, 0.015f * L}, 0.008f * L), solid(pal::red500));
}

void makeLogo() {
    // Positions depend on one another here: the car starts at y = 272 and is 280 long, so its
    // wheels end at 272 + 0.395 x 280 = 382.6, on the bay line drawn at 382. Moving or resizing
    // the car means moving that line as well.
    Image im(512, 512);
    V2 c{256, 250};
    Sdf disc = circle(c, 232);
    dropShadow(im, disc, 14, 14, 0.35f);
    im.fill(translate(disc, {0, 10}), solid(pal::orange700));
    im.fill(disc, linear({0, 18}, {0, 482}, pal::amber300, pal::orange500));
    im.fill(circle(c, 204), solid(pal::navy900));
    im.fill(circle(c, 198), radial({c.x, c.y - 80}, 280, pal::navy600, pal::navy900));
    // a parking bay under the car
    im.fill(box({256, 382}, {150, 5}, 4), solid(withAlpha(pal::white, 0.5f)));
    // the P
    Sdf P = letterP({200, 92}, 232, 25, 0.6f);
    im.fill(translate(P, {0, 8}), solid(withAlpha(pal::shadow, 0.5f)), 4);
    im.fill(P, linear({0, 70}, {0, 330}, pal::white, pal::grey200));
    // the car, overlapping the P's foot
    drawCar(im, 116, 272, 280, pal::amber300, pal::orange500, pal::navy900);
    // three small stars on the ring
    for (float a : {-28.0f, 0.0f, 28.0f}) {
        // Radius 218 is midway between the dark disc at 204 and the emblem's edge at 232. The
        // stars stand at 152, 180 and 208 degrees, at the bottom of the ring.
        V2 sc = clock(c, 218, 180 + a);
        im.fill(offset(starShape(sc, 17), 3), solid(pal::orange700));
        im.fill(starShape(sc, 17), solid(pal::white));
    }
    save(im, "Images/UI/logo.png");
}

void makeAppIcon() {
    Image im(256, 256);
    Sdf sq = box({128, 126}, {118, 116}, 52);
    // Same build as the logo in a smaller space: button body, white P, then the car over the P's
    // foot. The box spans y = 10 to 242, the values given to chunky.
    chunky(im, sq, 10, 242, pal::blue500, pal::navy700, pal::navy900, 6, 0.3f);
    im.fill(outline(offset(sq, -9), 3), solid(withAlpha(pal::white, 0.85f)));
    Sdf P = letterP({96, 44}, 118, 17, 0.58f);
    im.fill(translate(P, {0, 4}), solid(withAlpha(pal::shadow, 0.45f)), 2);
    im.fill(P, solid(pal::white));
    drawCar(im, 52, 150, 152, pal::amber300, pal::orange500, pal::navy900);
    save(im, "Images/icon.png");
}

// ---------------------------------------------------------------------------------------------
// Ground textures (tileable 256x256)

void makeTextures() {
    const int S = 256;
    // Fills a whole tile from a function of the pixel position and forces alpha to 1, so no
    // texture ends up with see-through pixels. The colour functions hand the tile width 256 to the
    // noise, so that it repeats with the tile.
    auto write = [&](const std::string& name, auto colourAt) {
        Image im(S, S);
        im.each([&](int x, int y, Col& px) {
            Col c = colourAt(float(x), float(y));
            px = {c.r, c.g, c.b, 1};
        });
        save(im, "Images/Textures/" + name);
    };
    write("asphalt.png", [](float x, float y) {
        // Brightness is a base of 0.20 with small amounts added per layer, each centred by taking
        // off 0.5 so that it darkens as often as it lightens. The last noise argument is a seed
        // and differs between the layers, which keeps their patterns apart.
        float low = fbm(x, y, 256, 4, 3, 1);
        float mid = fbm(x, y, 256, 32, 2, 5);
        float grain = hashf(int(x), int(y), 9);
        float v = 0.20f + 0.05f * (low - 0.5f) + 0.035f * (mid - 0.5f) + 0.05f * (grain - 0.5f);
        float speck = hashf(int(x), int(y), 21);
        if (speck > 0.985f) v += 0.09f;       // light aggregate stones
        else if (speck < 0.02f) v -= 0.05f;   // pits
        // Wear: patches rubbed a little lighter, oil stains darker, and thin cracks in places.
        v += 0.035f * smoothstep(0.56f, 0.76f, fbm(x, y, 256, 3, 2, 13));
        v -= 0.04f * smoothstep(0.62f, 0.74f, fbm(x, y, 256, 6, 3, 17));
        // The noise crosses 0.5 along winding lines, so the distance from 0.5 is close to zero
        // only in a thin band around them; those bands are the cracks. The second factor on the
        // next line is another noise that lets them show only in some patches.
        float ridge = std::abs(fbm(x, y, 256, 5, 3, 19) - 0.5f);
        float crack = (1 - smoothstep(0.003f, 0.011f, ridge)) * smoothstep(0.52f, 0.62f, fbm(x, y, 256, 4, 2, 23));
        v -= 0.035f * crack;
        // A little less red and more blue gives the grey a cool tone.
        return Col{v * 0.98f, v * 1.0f, v * 1.06f, 1};
    });
    {
        // grass: patchy green base, then thousands of short blades drawn with wrap-around
        Image im(S, S);
        im.each([](int x, int y, Col& px) {
            float low = fbm(x, y, 256, 4, 3, 31);
            float mid = fbm(x, y, 256, 16, 3, 37);
            float grain = hashf(x, y, 43);
            float v = 0.55f * low + 0.3f * mid + 0.15f * grain;
            Col c = mix(hex(0x3D7A2B), hex(0x74AE45), clampf((v - 0.3f) * 2.4f, 0, 1));
            float dry = smoothstep(0.6f, 0.75f, fbm(x, y, 256, 8, 2, 47));
            c = mix(c, hex(0x98AE55), dry * 0.35f);
            px = {c.r, c.g, c.b, 1};
        });
        // Each blade takes its position, lean, length and shade from hashes of its index, not from
        // a random generator, so every run draws the same grass. The lean is up to 35 degrees
        // either way and the length 4 to 10 pixels.
        for (int i = 0; i < 2600; ++i) {
            V2 p{hashf(i, 1, 101) * S, hashf(i, 2, 101) * S};
            float ang = (hashf(i, 3, 101) - 0.5f) * 70.0f, l = 4 + hashf(i, 4, 101) * 6;
            V2 tip = clock(p, l, ang);
            bool light = hashf(i, 5, 101) > 0.45f;
            Col col = light ? hex(0x8CC255) : hex(0x2F6322);
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) {
                    // The blade is drawn at up to nine places, one tile apart. One from (253, 5)
                    // to (257, -2) crosses the right and the top edge; the copy moved left by 256
                    // starts the part that enters at the left, and the one moved down by 256 the
                    // part at the bottom.
                    V2 o{float(ox * S), float(oy * S)};
                    V2 a = p + o, b = tip + o;
                    // Leaves out copies that lie wholly outside the tile. The margin of 2 covers
                    // the stroke's half width of 0.7 and its soft edge.
                    if (std::max(a.x, b.x) < -2 || std::min(a.x, b.x) > S + 2 || std::max(a.y, b.y) < -2 ||
                        std::min(a.y, b.y) > S + 2)
                        continue;
                    im.fill(capsule(a, b, 0.7f), solid(withAlpha(col, 0.45f)));
                }
        }
        save(im, "Images/Textures/grass.png");
    }
    write("concrete.png", [](float x, float y) {
        float low = fbm(x, y, 256, 4, 3, 61);
        float mid = fbm(x, y, 256, 16, 3, 67);
        float grain = hashf(int(x), int(y), 71);
        float v = 0.70f + 0.05f * (low - 0.5f) + 0.04f * (mid - 0.5f) + 0.035f * (grain - 0.5f);
        float pit = hashf(int(x), int(y), 73);
        if (pit > 0.993f) v -= 0.12f;
        // Slabs of 128 pixels: a dark joint along two edges with a worn light lip beside it, each slab a
        // shade of its own.
        const int jx = int(x) % 128, jy = int(y) % 128;
        // Whole-number division gives 0 or 1 on each axis, so the tile holds four slabs and each
        // keeps one shade throughout.
        v += 0.025f * (hashf(int(x) / 128, int(y) / 128, 79) - 0.5f);
        // Only the first pixels of a slab are joint: 0 and 1 dark, 2 and 3 light. The slab's far
        // edges need none, since the next slab, or the next copy of the tile, begins with its own.
        if (std::min(jx, jy) < 2) v -= 0.2f;
        else if (std::min(jx, jy) < 4) v += 0.03f;
        return Col{v * 1.01f, v * 1.0f, v * 0.97f, 1};
    });
    write("sand.png", [](float x, float y) {
        // Warm sand: wind ripples running across the tile (bent by noise, so no two crests are straight),
        // drifts of lighter and darker sand, and single grains.
        const float warp = 9.0f * (fbm(x, y, 256, 4, 3, 401) - 0.5f);
        // 6 waves down and 2 across are whole numbers over 256 pixels, so the ripples meet at the
        // tile's edges. The warp of up to 4.5 shifts them by at most 4.5 / 24, about a fifth of a
        // wave.
        const float phase = 2 * 3.14159265f * (6.0f * y + 2.0f * x + warp * 256.0f / 24.0f) / 256.0f;
        const float ripple = std::sin(phase) * 0.5f + 0.5f;
        float v = 0.9f + 0.05f * (ripple - 0.5f) * (0.6f + fbm(x, y, 256, 8, 2, 403));
        v += 0.07f * (fbm(x, y, 256, 3, 3, 407) - 0.5f);
        const float grain = hashf(int(x), int(y), 409);
        v += 0.05f * (grain - 0.5f);
        if (grain > 0.992f) v -= 0.16f;  // a darker pebble
        // Stretches a narrow range of brightness over the two colours: v = 0.78 gives the dark
        // sand and about 1.09 the light one; values beyond are clamped.
        Col c = mix(hex(0xC9A46E), hex(0xEBD3A5), clampf((v - 0.78f) * 3.2f, 0, 1));
        return c;
    });
    write("rock.png", [](float x, float y) {
        // Weathered rock: strata bent by noise, each band its own shade, cracks along them and down
        // across them, and lichen-grey patches.
        const float bend = 90.0f * (fbm(x, y, 256, 2, 3, 421) - 0.5f);
        // Five layers over the height, moved up or down by the noise by as much as 45 pixels.
        const float layer = (y + bend) / 256.0f * 5.0f;
        // bend can make layer negative, and % then gives a negative rest; adding 5 and taking % 5
        // again brings it to 0 to 4, for example -1 to 4. Layer 5 also becomes 0, so the bands
        // carry on across the top and bottom edges.
        const float band = hashf((int(std::floor(layer)) % 5 + 5) % 5, 0, 423);
        float v = 0.6f + 0.2f * (band - 0.5f) + 0.22f * (fbm(x, y, 256, 6, 5, 427) - 0.5f);
        // Distance to the nearest boundary between layers, from 0 to 0.5. The next line darkens
        // the boundary itself, and the one after lights a strip beside it that rises until 0.2 and
        // is gone at 0.35.
        const float edge = std::abs(layer - std::round(layer));
        v -= 0.12f * (1 - smoothstep(0.0f, 0.1f, edge));
        v += 0.06f * smoothstep(0.1f, 0.2f, edge) * (1 - smoothstep(0.2f, 0.35f, edge));  // a lit ledge
        const float ridge = std::abs(fbm(x, y, 256, 4, 3, 431) - 0.5f);
        v -= 0.16f * (1 - smoothstep(0.006f, 0.025f, ridge)) * smoothstep(0.5f, 0.62f, fbm(x, y, 256, 3, 2, 433));
        v += 0.05f * (hashf(int(x), int(y), 437) - 0.5f);
        const float lichen = smoothstep(0.62f, 0.75f, fbm(x, y, 256, 5, 3, 439));
        Col c = mix(Col{v * 1.04f, v * 0.97f, v * 0.9f, 1}, Col{v * 0.95f, v, v * 0.94f, 1}, lichen * 0.6f);
        return c;
    });
    write("cactus.png", [](float x, float y) {
        // A cactus's skin around its trunk: eight ribs lit on one side, pale spines along each rib.
        const float f = std::fmod(x, 32.0f) / 32.0f;
        // f runs from 0 to 1 across each 32-pixel rib. The sine is largest in the middle and zero
        // in the grooves, which makes the flat stripe look rounded; the next line darkens the
        // grooves further.
        float v = 0.75f + 0.3f * std::sin(f * 3.14159265f) + 0.06f * (fbm(x, y, 256, 8, 2, 451) - 0.5f);
        if (f < 0.06f || f > 0.94f) v *= 0.7f;
        // Spines sit on the crest of a rib, 2 rows out of every 12.
        const bool spine = std::abs(f - 0.5f) < 0.05f && int(y) % 12 < 2;
        Col c = mix(hex(0x2F5A2A), hex(0x6E9A4E), clampf(v - 0.4f, 0, 1));
        if (spine) c = hex(0xE8E2C6);
        return c;
    });
}

// The garage showroom's floor: one large polished tile of dark stone with a faint cloudy vein and a thin
// light grout line along two edges, so that repeated it lays a grid of tiles.
void makeShowroomFloor() {
    Image im(256, 256);
    im.each([](int x, int y, Col& px) {
        float low = fbm(x, y, 256, 3, 3, 201);
        float vein = fbm(x, y, 256, 12, 3, 211);
        float grain = hashf(x, y, 223);
        float v = 0.30f + 0.06f * (low - 0.5f) + 0.03f * (grain - 0.5f);
        // A rising and a falling step multiplied: the result is zero below 0.56 and above 0.72 and
        // peaks at 0.64, so only a thin band of the noise becomes a pale vein.
        v += 0.06f * smoothstep(0.56f, 0.64f, vein) * (1 - smoothstep(0.64f, 0.72f, vein));
        const int e = std::min(x, y);
        // The smaller of x and y is near zero along the left and top edges only. The line fades
        // over three pixels, 0.52, 0.47, 0.42, and the neighbouring tiles supply the other two
        // sides.
        if (e < 3) v = 0.52f - 0.05f * float(e);  // grout
        else if (e < 6) v *= 0.9f;                  // the tile's bevel
        px = {v * 0.96f, v * 0.98f, v * 1.05f, 1};
    });
    save(im, "Images/Textures/showroom_floor.png");
}


// ---------------------------------------------------------------------------------------------
// Prop textures: grey detail the prop's colour tints (white ones keep their own colours)

// A 5x7 stencil font for the few letters and the digits painted on props.
const char* stencilGlyph(char c) {
    // Each glyph is one string of 35 characters, as adjacent literals are joined by the compiler:
    // 7 rows of 5, top row first, '1' for paint. The pixel at column x and row y is at y * 5 + x,
    // so every row has to stay exactly 5 long.
    switch (c) {
        case 'T': return "11111" "00100" "00100" "00100" "00100" "00100" "00100";
        case 'V': return "10001" "10001" "10001" "10001" "01010" "01010" "00100";
        case 'R': return "11110" "10001" "10001" "11110" "10100" "10010" "10001";
        case 'U': return "10001" "10001" "10001" "10001" "10001" "10001" "01110";
        case 'L': return "10000" "10000" "10000" "10000" "10000" "10000" "11111";
        case 'E': return "11111" "10000" "10000" "11110" "10000" "10000" "11111";
        case 'M': return "10001" "11011" "10101" "10101" "10001" "10001" "10001";
        case 'A': return "01110" "10001" "10001" "11111" "10001" "10001" "10001";
        case 'C': return "01110" "10001" "10000" "10000" "10000" "10001" "01110";
        case 'N': return "10001" "11001" "10101" "10011" "10001" "10001" "10001";
        case 'Y': return "10001" "10001" "01010" "00100" "00100" "00100" "00100";
        case '0': return "01110" "10001" "10011" "10101" "11001" "10001" "01110";
        case 'O': return "01110" "10001" "10001" "10001" "10001" "10001" "01110";
        case '1': return "00100" "01100" "00100" "00100" "00100" "00100" "01110";
        case '2': return "01110" "10001" "00001" "00110" "01000" "10000" "11111";
        case '4': return "00010" "00110" "01010" "10010" "11111" "00010" "00010";
        case '5': return "11111" "10000" "11110" "00001" "00001" "10001" "01110";
        case '8': return "01110" "10001" "10001" "01110" "10001" "10001" "01110";
        // Characters without a glyph come out blank, which also serves as the space in the
        // container number. They still take up a full letter's width.
        default: return "00000" "00000" "00000" "00000" "00000" "00000" "00000";
    }
}

// `joined` letters are painted (a sign), not stencilled: their cells run into one another.
void stencilText(Image& im, V2 at, float cell, const std::string& text, Col col, bool joined = false) {
    // With 0.5 the cells just touch; 0.62 makes each reach into its neighbours by 0.12 of a cell,
    // which closes the fine lines between them.
    const float half = cell * (joined ? 0.62f : 0.5f);
    for (size_t i = 0; i < text.size(); ++i) {
        const char* g = stencilGlyph(text[i]);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (g[y * 5 + x] == '1') {
                    // A letter advances 6 cells, 5 for itself and 1 of gap, so a text of n letters
                    // is 6n - 1 cells wide. at is the top-left corner of the first cell, and the
                    // 0.5 moves to the middle of each.
                    V2 c{at.x + (float(i) * 6 + float(x) + 0.5f) * cell, at.y + (float(y) + 0.5f) * cell};
                    im.fill(box(c, {half, half}), solid(col));
                }
    }
}

// Weathering shared by the painted props: a faint mottle, darker grime toward the foot (y grows
// downward), and a few streaks running down from the top.
float weathering(float x, float y, int w, int h, int seed) {
    // Returns a factor around 1 to multiply a colour with. h is used to place grime and streaks,
    // while w goes to the noise as its width. The offsets added to seed keep the layers different,
    // so callers leave gaps between the seeds they pass.
    float v = 1.0f + 0.06f * (fbm(x, y, w, 8, 3, seed) - 0.5f) + 0.04f * (hashf(int(x), int(y), seed + 3) - 0.5f);
    // Grime begins at 70 percent of the height and is strongest at the foot; the noise breaks up
    // its edge.
    v -= 0.12f * smoothstep(0.7f, 1.0f, y / float(h)) * fbm(x, y, w, 16, 2, seed + 5);
    // Columns 3 pixels wide are picked by hash, and those above 0.93 get a streak that fades
    // toward the foot. y x 0.2 stretches the noise to five times its length, so a streak changes
    // slowly on its way down.
    const int column = int(x) / 3;
    if (hashf(column, 0, seed + 7) > 0.93f) v -= 0.08f * (1 - y / float(h)) * fbm(x, y * 0.2f, w, 4, 2, seed + 9);
    return v;
}

void makePropTextures() {
    // Like the helper of the ground textures, but it samples at pixel centres, clamps each channel
    // because lit edges go above 1, and returns the image so that the caller can draw more on it
    // before saving.
    auto paint = [](int w, int h, auto colourAt) {
        Image im(w, h);
        im.each([&](int x, int y, Col& px) {
            Col c = colourAt(float(x) + 0.5f, float(y) + 0.5f);
            px = {clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), 1};
        });
        return im;
    };
    // A container's corrugated wall, 256 pixels along 6 m: 24 ribs lit from the left, the top and
    // bottom rails, corner posts at the ends, and weathering.
    save(paint(256, 128, [](float x, float y) {
             const float f = std::fmod(x, 256.0f / 24.0f) / (256.0f / 24.0f);
             // One rib's profile from left to right over 10.7 pixels: a bright edge, the face, a
             // dark far side and the recess.
             float v = f < 0.15f ? 1.12f : f < 0.5f ? 0.96f : f < 0.65f ? 0.74f : 0.9f;
             v *= weathering(x, y, 256, 128, 301);
             // The rails replace the wall's value instead of shading it, so no ribs show through.
             // The extra 0.15 lights the first two rows of the top rail and a thin line at the
             // upper edge of the bottom one.
             if (y < 7 || y > 119) v = 0.62f + 0.06f * (hashf(int(x), int(y), 307) - 0.5f) + (y < 2 || (y > 119 && y < 121) ? 0.15f : 0);
             // Taking the smaller value makes the corner posts dark over both ribs and rails.
             if (x < 5 || x > 250) v = std::min(v, 0.58f);
             const float g = v * 0.93f;
             return Col{g, g, g, 1};
         }),
         "Images/Textures/container.png");
    // A container's doors: two leaves, four locking bars with their handles and cams, hinges at the
    // sides and a customs plate.
    {
        Image im = paint(128, 128, [](float x, float y) {
            float v = 0.92f * weathering(x, y, 128, 128, 311);
            if (std::abs(x - 64) < 1.5f) v *= 0.55f;                          // the leaves' seam
            if (x < 4 || x > 124 || y < 5 || y > 123) v = 0.6f;               // the frame
            // The locking bars, a light core 2.4 pixels wide between dark edges. The same four
            // positions come again in the loop below for handles and cams, so both lists have to
            // change together.
            for (float bx : {18.0f, 46.0f, 82.0f, 110.0f})
                if (std::abs(x - bx) < 2.5f && y > 5 && y < 123) v = std::abs(x - bx) < 1.2f ? 1.05f : 0.5f;
            return Col{v, v, v, 1};
        });
        for (float bx : {18.0f, 46.0f, 82.0f, 110.0f}) {
            // Handles point toward the seam at x = 64: right on the left leaf, left on the right
            // one.
            const float hx = bx + (bx < 64 ? 7.0f : -7.0f);
            im.fill(capsule({bx, 76}, {hx, 76}, 2.0f), solid(hex(0x8A8A8A)));
            im.fill(box({bx, 12}, {4, 3}, 1), solid(hex(0x6A6A6A)));
            im.fill(box({bx, 116}, {4, 3}, 1), solid(hex(0x6A6A6A)));
        }
        for (float hy : {24.0f, 64.0f, 104.0f}) {
            im.fill(box({6, hy}, {2.5f, 5}), solid(hex(0x5A5A5A)));
            im.fill(box({122, hy}, {2.5f, 5}), solid(hex(0x5A5A5A)));
        }
        im.fill(box({64 + 26, 40}, {9, 6}, 1), solid(hex(0xC8C8C8)));
        save(im, "Images/Textures/container_door.png");
    }
    // The shipping line's label, white on the wall's colour: its wave mark and the container number.
    {
        Image im(128, 64);
        im.fill(box({64, 32}, {64, 32}), solid(hex(0xF2F2EE)));
        // Painted over the full white box with 3 pixels less on every side, which leaves the white
        // border.
        im.fill(box({64, 32}, {61, 29}), solid(hex(0x1E3766)));
        for (int i = 0; i < 3; ++i) {
            const float y0 = 14 + 7.0f * float(i);
            im.fill(polyline({{10, y0 + 4}, {18, y0}, {26, y0 + 4}, {34, y0}}, 1.8f), solid(hex(0xFFB627)));
        }
        stencilText(im, {44, 12}, 2.4f, "TVRL", hex(0xF2F2EE));
        // Eleven characters, the space included, make 65 cells of 1.6, or 104 pixels, so the
        // number runs from x = 11 to 115 inside the 128-pixel label.
        stencilText(im, {11, 40}, 1.6f, "TVRU 204518", hex(0xF2F2EE));
        save(im, "Images/Textures/container_label.png");
    }
    // The desert motel's sign: MOTEL in white on a red board with a white rim and a row of bulbs, and a
    // green VACANCY under it.
    {
        Image im(256, 128);
        im.fill(box({128, 64}, {128, 64}), solid(hex(0xF4EFE2)));
        im.fill(box({128, 64}, {122, 58}, 6), solid(hex(0xB8322A)));
        for (int i = 0; i < 14; ++i) {
            const float bx = 20 + 16.0f * float(i);
            im.fill(circle({bx, 14}, 3.2f), solid(hex(0xFFD45C)));
            im.fill(circle({bx, 114}, 3.2f), solid(hex(0xFFD45C)));
        }
        // 29 is the width of five letters in cells, 5 x 6 - 1; half of it in pixels is taken off
        // 128 to centre the word, and 3 more moves it slightly left. The line below does the same
        // with 41 cells for seven letters. A different text needs a different number.
        stencilText(im, {128 - 29.0f * 6.4f * 0.5f - 3, 30}, 6.4f, "MOTEL", hex(0xFFFFFF), true);
        stencilText(im, {128 - 41.0f * 2.4f * 0.5f, 84}, 2.4f, "VACANCY", hex(0x7CE08A), true);
        save(im, "Images/Textures/motel_sign.png");
    }
    // The harbour's flags, the hoist on the left: the shipping line's (navy, its amber wave mark and a
    // white band) and the harbour's own (blue over white over red, an amber anchor-ring in the middle).
    {
        Image im(256, 160);
        im.fill(box({128, 80}, {128, 80}), solid(hex(0x1E3766)));
        im.fill(box({128, 138}, {128, 8}), solid(hex(0xF2F2EE)));
        for (int i = 0; i < 3; ++i) {
            const float y0 = 44 + 22.0f * float(i);
            im.fill(polyline({{70, y0 + 12}, {100, y0}, {130, y0 + 12}, {160, y0}, {190, y0 + 12}}, 5.0f),
                    solid(hex(0xFFB627)));
        }
        save(im, "Images/Textures/flag_line.png");
    }
    {
        Image im(256, 160);
        // The three bands are centred at 27, 80 and 133 with a half height of 27, so neighbours
        // overlap by a pixel and no gap can open between them.
        im.fill(box({128, 27}, {128, 27}), solid(hex(0x2457A8)));
        im.fill(box({128, 80}, {128, 27}), solid(hex(0xF4F4F0)));
        im.fill(box({128, 133}, {128, 27}), solid(hex(0xC8302C)));
        im.fill(ring({128, 80}, 20, 5), solid(hex(0xFFB627)));
        im.fill(box({128, 80}, {3, 26}), solid(hex(0xFFB627)));
        save(im, "Images/Textures/flag_harbour.png");
    }
    // A kerb stone: concrete grain, the rounded top edge lit, a joint at each end.
    save(paint(256, 32, [](float x, float y) {
             float v = 0.9f + 0.07f * (fbm(x, y * 4, 256, 16, 3, 321) - 0.5f) + 0.06f * (hashf(int(x), int(y), 323) - 0.5f);
             // The top light fades out over the first 5 rows and the shade below grows over the
             // last 5, so the face between them stays even and the edge looks rounded.
             if (y < 5) v += 0.12f * (1 - y / 5);
             if (y > 27) v -= 0.18f * (y - 27) / 5;
             if (x < 3 || x > 253) v *= 0.55f;
             return Col{v, v, v * 0.98f, 1};
         }),
         "Images/Textures/kerb.png");
    // A road barrier's rail: red and white stripes slanting across 3 m, worn at the edges.
    save(paint(256, 32, [](float x, float y) {
             // Pixels become metres along the rail, with 0.3 m added from bottom to top to slant
             // the stripes. A red and white pair takes 0.6 m, so five whole pairs fit the 3 m and
             // the pattern repeats without a break.
             const float metres = x / 256.0f * 3.0f + (32 - y) / 32.0f * 0.3f;
             const bool red = std::fmod(metres, 0.6f) < 0.3f;
             Col c = red ? hex(0xC8262C) : hex(0xF0F0EC);
             const float wear = weathering(x, y, 256, 32, 331) * (y < 2 || y > 29 ? 0.8f : 1.0f);
             return Col{c.r * wear, c.g * wear, c.b * wear, 1};
         }),
         "Images/Textures/barrier.png");
    // Painted steel (bollards, posts, rails): worn paint with scratches showing lighter metal.
    {
        Image im = paint(128, 128, [](float x, float y) {
            float v = 0.95f * weathering(x, y, 128, 128, 341);
            return Col{v, v, v, 1};
        });
        // Forty thin strokes, 3 to 12 pixels long in any direction, placed by hashes of their
        // index so that they are the same on every run.
        for (int i = 0; i < 40; ++i) {
            V2 p{hashf(i, 1, 343) * 128, hashf(i, 2, 343) * 128};
            V2 q = clock(p, 3 + hashf(i, 3, 343) * 9, hashf(i, 4, 343) * 360);
            im.fill(capsule(p, q, 0.5f), solid(withAlpha(hex(0xFFFFFF), 0.35f)));
        }
        save(im, "Images/Textures/painted_metal.png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Without a directory nothing is drawn: status 2 means wrong usage, status 1 a picture that
    // could not be drawn or written. 0 is reached only after every picture has been saved. Further
    // arguments are ignored.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets dir>\n", argv[0]);
        return 2;
    }
    gOut = argv[1];
    // Both folders have to exist before the first save. The parents, such as the assets directory
    // itself, are created along the way.
    mkdirs(gOut + "/Images/UI");
    mkdirs(gOut + "/Images/Textures");
    std::printf("drawing pictures into %s\n", gOut.c_str());
    // The calls share nothing but gOut, each working on images of its own, so their order only
    // affects the order of the log.
    makeStars();
    makeLevelButtons();
    makeDailyBadges();
    makeGearBox(false);
    makeGearBox(true);
    makeSteeringWheels();
    makeHeadlights();
    makePedals();
    makeCoin();
    makeVideo();
    makePlainShapes();
    makeIcons();
    makeSwipe();
    makeLogo();
    makeAppIcon();
    makeTextures();
    makeShowroomFloor();
    makePropTextures();
    return 0;
}
