#!/usr/bin/env python3
"""The level sheet: a top-down picture of every level (docs/levels/P<pack>_<n>.png:
obstacles, the bay, the route, forward legs in blue and reverse legs in
magenta, the car at its start) and the table in docs/levels.md: what each level
asks of the player, the narrowest clearance the driven car keeps along its
route, and the autopilot's time with each car.

    python3 tools/levels/sheet.py BUILD_DIR [--jobs N]

Drives every route with every car (fingers) in parallel, as the level checker
does, and traces the sedan's drive to measure the clearance it really keeps.
"""
import concurrent.futures
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import check_levels  # noqa: E402
import clearance  # noqa: E402
import make_levels  # noqa: E402
from blocks import ROOT  # noqa: E402

DOCS = os.path.join(ROOT, "docs")
PICTURES = os.path.join(DOCS, "levels")
CARS = {1: "Sedan", 2: "SUV", 3: "Sport", 4: "Video"}

COLOURS = {
    "ParkedCar": (120, 126, 140), "Wall": (96, 92, 88), "Kerb": (200, 60, 50), "Cone": (255, 130, 20),
    "Barrier": (220, 40, 40), "Hedge": (60, 120, 50), "Pillar": (230, 190, 30), "Bollard": (40, 40, 44),
    "Container": (150, 70, 60), "House": (200, 180, 150), "StreetLamp": (60, 64, 70), "Tree": (50, 100, 45),
    "Bush": (80, 130, 60), "Rail": (40, 40, 40),
}
GROUND = (214, 214, 210)
BAY = (80, 150, 95)
LINE = (250, 215, 40)
FORWARD = (30, 90, 220)
REVERSE = (210, 40, 170)
CAR = (20, 20, 20)
SLOPE = (236, 226, 196)   # a ramp's foot; its hatching darkens to HATCH at the top
HATCH = (150, 120, 70)
DECK = (190, 186, 176)
UPPER = (150, 146, 140)   # a car park's upper floor
ARROW = (255, 255, 255)
HOLD = (235, 90, 20)      # the lines of a bay on a slope, where the brake must hold the car
CHECKPOINT = (60, 100, 175)  # a bay to stop in before the last, in a level of several
MOVER = (240, 120, 0)     # a moving obstacle where it stands as the level starts
MOVER_PATH = (250, 170, 60)  # and the way it moves


class Picture:
    """A small RGB raster with convex polygons and thick lines, written as PNG."""

    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def poly(self, pts, colour):
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.h - 1, int(math.ceil(max(ys))))
        c = bytes(colour)
        n = len(pts)
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            if len(xs) < 2:
                continue
            xa, xb = max(0, int(round(min(xs)))), min(self.w - 1, int(round(max(xs))) - 1)
            if xb >= xa:
                self.px[(y * self.w + xa) * 3:(y * self.w + xb + 1) * 3] = c * (xb - xa + 1)

    def outline(self, pts, colour, width=1.5):
        for i in range(len(pts)):
            self.line(pts[i], pts[(i + 1) % len(pts)], colour, width)

    def line(self, a, b, colour, width=2.0):
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy)
        if d < 1e-6:
            return
        nx, ny = -dy / d * width / 2, dx / d * width / 2
        self.poly([(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)],
                  colour)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def colour_of(name):
    for key, c in COLOURS.items():
        if name.startswith(key):
            # An unlit obstacle of the dark streets: its own colour, darkened.
            return tuple(int(v * 0.45) for v in c) if name.endswith("Unlit") else c
    return (140, 140, 140)


def draw(level, path, size=420, pic=None, origin=(0, 0)):
    """The level from above as a player sees it: +x to the right, the car's
    right-hand side (-z) down. Into a picture of its own at `path`, or into
    `pic` at `origin` (a contact sheet)."""
    x0, x1, z0, z1 = level.course_bounds(margin=3.0)
    scale = size / max(x1 - x0, z1 - z0)
    w, h = int((x1 - x0) * scale) + 1, int((z1 - z0) * scale) + 1
    own = pic is None
    if own:
        pic = Picture(w, h, GROUND)
    else:
        pic.poly([(origin[0], origin[1]), (origin[0] + w, origin[1]), (origin[0] + w, origin[1] + h),
                  (origin[0], origin[1] + h)], GROUND)

    def at(x, z):
        return ((x - x0) * scale + origin[0], (z1 - z) * scale + origin[1])
    storey = [f for f in getattr(level, "floors", []) if hasattr(f, "strips")]
    for f in getattr(level, "floors", []):
        # A car park's upper floor: shaded darker than the ground it stands over.
        if not hasattr(f, "strips"):
            pic.poly([at(*c) for c in f.outline()], UPPER)
    for r in storey:
        # Its turning ramp: each stretch shaded from the ground's pale to the deck's dark as it climbs.
        strips = r.strips()
        for i, quad in enumerate(strips):
            t = (i + 0.5) / len(strips)
            pic.poly([at(*c) for c in quad], tuple(int(a + (b - a) * t) for a, b in zip(SLOPE, UPPER)))
    for r in level.ramps:
        # A ramp: its slope hatched across, darker toward the top, with an arrow up it; its deck flat and pale.
        slope, deck = r.outline()
        if deck:
            pic.poly([at(*c) for c in deck], DECK)
        pic.poly([at(*c) for c in slope], SLOPE)
        w = r.width / 2
        k = max(2, int(r.length / 0.8))
        for i in range(k):
            a = r.length * (i + 0.5) / k
            shade = tuple(int(s - (s - t) * i / (k - 1)) for s, t in zip(SLOPE, HATCH))
            pic.line(at(*r.world(a, -w)), at(*r.world(a, w)), shade, max(1.0, 0.14 * scale))
    for cx, cz, ch in getattr(level, "checkpoints", []):
        # A checkpoint bay: blue, with as many white bars at its head as its place in the order.
        ax, az = math.sin(math.radians(ch)), math.cos(math.radians(ch))
        px, pz = az, -ax
        corners = [at(cx + u * 1.4 * px + v * 2.8 * ax, cz + u * 1.4 * pz + v * 2.8 * az)
                   for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        pic.poly(corners, CHECKPOINT)
        pic.outline(corners, LINE, max(1.0, 0.12 * scale))
    if level.bay_at:
        bx, bz, bh = level.bay_at
        ax, az = math.sin(math.radians(bh)), math.cos(math.radians(bh))
        px, pz = az, -ax
        corners = [at(bx + u * 1.4 * px + v * 2.8 * ax, bz + u * 1.4 * pz + v * 2.8 * az)
                   for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        pic.poly(corners, BAY)
        pic.outline(corners, HOLD if level.bay_hold else LINE, max(1.0, (0.3 if level.bay_hold else 0.12) * scale))
        sx, sz = bx + 2.25 * ax, bz + 2.25 * az
        if not level.bay_hold:  # a bay on a slope has no spot at its head
            pic.poly([at(sx + u * 0.6 * px + v * 0.25 * ax, sz + u * 0.6 * pz + v * 0.25 * az)
                      for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1))], (255, 255, 255))
    for name, corners in level.obstacles():
        pic.poly([at(*c) for c in corners], colour_of(name))
    for m in getattr(level, "movers", []):
        # A moving obstacle: the way it goes, dashed, and where it stands at the start.
        for i, (a, b) in enumerate(zip(m.path, m.path[1:])):
            if i % 2 == 0 or len(m.path) < 4:
                pic.line(at(*a), at(*b), MOVER_PATH, max(1.5, 0.25 * scale))
        for r in m.shape(0) or m.shape(m.period / 2):
            pic.poly([at(*c) for c in r], MOVER)
    for r in storey:
        # Arrows up the turning ramp along its middle line, over everything else.
        nodes = r.nodes
        for i in range(1, len(nodes) - 1, 3):
            (ax, az, _, _), (bx, bz, bh, _) = nodes[i - 1], nodes[i]
            hx, hz = math.sin(math.radians(bh)), math.cos(math.radians(bh))
            pic.line(at(ax, az), at(bx, bz), ARROW, max(1.5, 0.2 * scale))
            for sd in (-1, 1):
                pic.line(at(bx, bz), at(bx - hx * 0.9 + hz * sd * 0.7, bz - hz * 0.9 - hx * sd * 0.7), ARROW,
                         max(1.5, 0.2 * scale))
    for r in level.ramps:
        # The arrow up the slope goes over everything else, the bay included.
        tip = r.world(r.length * 0.85, 0)
        pic.line(at(*r.world(r.length * 0.15, 0)), at(*tip), ARROW, max(1.5, 0.2 * scale))
        for s in (-1, 1):
            pic.line(at(*tip), at(*r.world(r.length * 0.85 - 1.0, s * 0.8)), ARROW, max(1.5, 0.2 * scale))
    for leg in level.legs:
        colour = REVERSE if leg["gear"] == "reverse" else FORWARD
        pts = [at(x, z) for x, z in leg["points"]]
        for a, b in zip(pts, pts[1:]):
            pic.line(a, b, colour, max(1.5, 0.18 * scale))
    pic.outline([at(*c) for c in clearance.car_outline(-1.35, 0, 1, 0)], CAR, max(1.0, 0.1 * scale))
    if own:
        pic.png(path)


def contact(levels, path, cell=230, columns=7):
    """Every level of a list side by side, for looking at a pack at a glance."""
    rows = (len(levels) + columns - 1) // columns
    pic = Picture(columns * (cell + 6), rows * (cell + 6), (255, 255, 255))
    for i, L in enumerate(levels):
        draw(L, None, size=cell, pic=pic, origin=((i % columns) * (cell + 6) + 3, (i // columns) * (cell + 6) + 3))
    pic.png(path)


def traced_clearance(build, level, car=1):
    """Drives the level with the car and measures how near its body comes to any
    solid prop before it parks (m)."""
    pack, n = check_levels.split(level.name)
    route = os.path.join(check_levels.ROUTES, level.name + ".json")
    script = "car %d\nlevel %d %d\ndrive %s fingers 120\n" % (car, pack, n, route)
    env = dict(os.environ, TOVREL_DRIVE_TRACE="1", TOVREL_DRIVE_TRACE_EVERY="3")
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.join(build, "tovrel"), "--headless", "--data-dir", d, "--script", "-"],
                           input=script, capture_output=True, text=True, cwd=ROOT, env=env)
    obstacles = level.obstacles()
    best = 1e9
    rx = r"rear \(([-0-9.e]+), ([-0-9.e]+)\) heading \(([-0-9.e]+), ([-0-9.e]+)\)"
    for line in p.stdout.splitlines():
        m = re.search(rx, line)
        if not m:
            continue
        x, z, hx, hz = (float(v) for v in m.groups())
        # The sedan: 4.2 m long, 1.8 m wide, its rear axle 1.3 m behind its middle.
        body = [(x + hx * a + hz * s * 0.9, z + hz * a - hx * s * 0.9)
                for a, s in ((1.3 - 2.1, -1), (1.3 + 2.1, -1), (1.3 + 2.1, 1), (1.3 - 2.1, 1))]
        cx, cz = x + hx * 1.3, z + hz * 1.3
        for name, poly in obstacles:
            if abs(poly[0][0] - cx) > 12 or abs(poly[0][1] - cz) > 12:
                continue
            best = min(best, clearance.distance(body, poly))
    return best


def row(L, times, gaps):
    """A level's line of the table: what it asks, the sedan's clearance, each car's time."""
    t = ["%s" % times[(L.name, c)] if times[(L.name, c)] is not None else "fails" for c in CARS]
    about = L.about + (" (**brake**)" if L.bay_hold else " (ramp)" if L.ramps else "")
    if getattr(L, "floors", None):
        about += " (**multi-storey**)"
    if any(n.endswith("Unlit") for n, _ in L.obstacles()):
        about += " (**unlit**)"
    if getattr(L, "movers", None):
        about += " (**moving**)"
    if getattr(L, "checkpoints", None):
        about += " (**%d bays in order**)" % (len(L.checkpoints) + 1)
    return "| [%s](levels/%s.png) | %s | %.2f | %s |" % (L.name, L.name, about, gaps[L.name], " | ".join(t))


def measure(build, levels, jobs):
    """Each car's time with a finger on every level, and the sedan's clearance along its drive."""
    names = [L.name for L in levels]
    results = check_levels.drive_all(build, names, modes=("fingers",), jobs=jobs)
    times = {(r["level"], r["car"]): (r["clock"] if r["ok"] else None) for r in results}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or os.cpu_count() or 2) as pool:
        gaps = dict(zip(names, pool.map(lambda L: traced_clearance(build, L), levels)))
    return times, gaps


def rewrite_rows(build, levels, jobs):
    """Draws the levels again and puts their rows, driven afresh, in place of the old ones in docs/levels.md."""
    for L in levels:
        draw(L, os.path.join(PICTURES, L.name + ".png"))
    times, gaps = measure(build, levels, jobs)
    path = os.path.join(DOCS, "levels.md")
    with open(path) as f:
        lines = f.read().split("\n")
    for L in levels:
        mark = "| [%s](levels/%s.png) |" % (L.name, L.name)
        lines = [row(L, times, gaps) if l.startswith(mark) else l for l in lines]
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print("rewrote %d rows of docs/levels.md" % len(levels))


def main():
    args = sys.argv[1:]
    if args and args[0] == "--contact":
        # python3 tools/levels/sheet.py --contact DIR: one picture a pack, no drives.
        levels = make_levels.all_levels()
        for p in sorted({L.pack for L in levels}):
            contact([L for L in levels if L.pack == p], os.path.join(args[1], "pack%d.png" % p))
        return
    build = os.path.abspath(args.pop(0))
    jobs = int(args[args.index("--jobs") + 1]) if "--jobs" in args else None
    levels = make_levels.all_levels()
    if "--only" in args:
        # python3 tools/levels/sheet.py BUILD_DIR --only P2_21 P2_23: those levels' pictures and rows alone.
        only = [a for a in args[args.index("--only") + 1:] if re.match(r"^P\d+_\d+$", a)]
        return rewrite_rows(build, [L for L in levels if L.name in only], jobs)
    os.makedirs(PICTURES, exist_ok=True)
    for L in levels:  # the course alone, without the scenery round it
        draw(L, os.path.join(PICTURES, L.name + ".png"))
    times, gaps = measure(build, levels, jobs)
    out = ["# The levels", "",
           "Written by `tools/levels/sheet.py BUILD_DIR` from the courses in `tools/levels/pack1.py` to `pack4.py`.",
           "Each level's picture is under `docs/levels/`: the bay in green, the route's forward legs in blue and its",
           "reverse legs in magenta, the car at its start in black. A ramp is hatched across, darkening toward its",
           "top, with a white arrow up it; its deck, where it has one, is grey. A moving obstacle is orange where it",
           "stands as the level starts, its way dashed in light orange; a bay to stop in before the last (a level",
           "of bays in order) is blue. A car park's upper floor is shaded dark grey, its turning ramp shaded from",
           "the ground's pale to the deck's grey as it climbs, with white arrows up it.",
           "",
           "A car is parked once it has stopped wholly inside the bay's lines: slower than 0.3 m/s for half a second",
           "(the bay brightens as the half second fills); a car driven through the bay has not parked, and the spot",
           "at the bay's head counts only under the same rule. Every route ends with the car at rest in its bay.",
           "",
           "**Brake** marks a bay on a slope (drawn with thick orange lines): the car counts as parked only once it has",
           "stood still in the lines with the brake held for a second (the bay brightens as the second fills), and",
           "letting go of the brake there rolls it back down. The ramps rise 4 degrees (7 %): every car climbs them",
           "from a standstill, and every car rolls back once the brake lets go (the engine's braking after the gas is",
           "let go stops it, but only the brake counts).",
           "",
           "**Moving** marks a level with a moving obstacle: a barrier arm that lifts and drops, a car driving round its",
           "loop across the way, a bollard rolling to and fro. Each moves on the level's own clock (the time played since",
           "the car was seated), the same in every run, and touching one crashes the car as any obstacle does; its route",
           "stops before it and waits for the moment every car, however slowly it sets off, gets past.",
           "**Bays in order** marks a level of two or three bays: the line under the stars names the bay due (\"Bay 1 of",
           "2\"), the arrow points to it, the others are dimmer; stopping in a blue bay (a checkpoint) as in any bay moves",
           "the level on to the next, and only the last bay parks the car.",
           "**Multi-storey** marks a level in a car park of two floors: a ramp winds up from the street to the deck,",
           "walled on both sides, and the bay is on the deck, where a parapet runs round the edge. The deck stands",
           "1 m up, and its ramp rises about 3 degrees: every car climbs it, the slowest in about fifteen seconds.",
           "**Unlit** marks a night level on the dark streets: no moon, the lamps set back from the course, and",
           "obstacles in dark paint (drawn darker) that show only where the headlights fall on them.",
           "",
           "The clearance is the narrowest gap between the sedan's body and any obstacle along its drive; the times are",
           "the level clock (s) when the autopilot, steering with a finger, parks each car. A rated-3 car earns three",
           "stars up to 30 s; the sedan, rated 2, has 60 s.",
           "",
           "Every level is proven with every car (`tests/levels/proof.story.in`), and so is every daily challenge",
           "(`challenge_proof.story.in`). The drives with a finger and the drive on the keys must both park in star",
           "time: three stars with every rated-3 car, the sedan with a fifth of its 60 s left. The keys go at a person's",
           "pace (no press shorter than 120 ms, at least 150 ms between two presses of one key, at most 5 key changes in",
           "any second), so a course fair on the keys has few S-bends and wide arcs with straights between them. Each",
           "level is also driven by drivers who look 8 % nearer or further and drive 15 % slower or faster than the",
           "route says with a finger, and 8 % nearer and 15 % slower on the keys, in star time too. The levels listed",
           "in `tools/levels/not_yet_in_star_time.txt` need only park within the level's time, keys and margins: the",
           "list only shrinks. `python3 tools/levels/check_levels.py BUILD_DIR --margins` prints every drive's clock.",
           ""]
    pack = 0
    for L in levels:
        if L.pack != pack:
            pack = L.pack
            out += ["", "## Pack %d" % pack, "",
                    "| Level | What it asks | Clearance (m) | " + " | ".join(CARS.values()) + " |",
                    "|---|---|---|" + "---|" * len(CARS)]
        out.append(row(L, times, gaps))
    with open(os.path.join(DOCS, "levels.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    # The curve from the catalogue, as it was last measured (tools/levels/catalogue.py BUILD_DIR --json ... --doc).
    if os.path.exists(catalogue.KEPT):
        with open(catalogue.KEPT) as f:
            catalogue.write_doc(json.load(f))
    print("wrote docs/levels.md and %d pictures" % len(levels))


if __name__ == "__main__":
    main()
