#!/usr/bin/env python3
"""The level catalogue: for every pack level and daily challenge, what kind of problem it is and how hard,
measured as a level designer measures it, and the cars as a player feels them.

    python3 tools/levels/catalogue.py BUILD_DIR [--json FILE] [--doc] [--jobs N] [LEVEL ...]
    python3 tools/levels/catalogue.py BUILD_DIR --json docs/levels/catalogue.json --doc     (the kept one)
    python3 tools/levels/catalogue.py --static [--json FILE]
    python3 tools/levels/catalogue.py BUILD_DIR --update LEVEL ... --json docs/levels/catalogue.json --doc

Per level: its kinds, the route's length, its gear changes and reversing share, the parallel gap (the free
length between the obstacles at both ends of the bay) in metres and in each car's lengths, the tightest
clearance of each car's body to any obstacle along its own drive, and the proof times of each car with the
fingers and with the keys; and the routes that repeat another's within 1.5 m (mirror included). Per car: its
size, its top speed, its time from a standstill to 3 m/s and its turning circle, measured by driving it.

--static leaves out everything that needs the game (clearances, times, the cars' feel). --update drives only
the levels named and keeps the kept catalogue's figures for the others. --doc writes the
per-pack curve into docs/levels.md between its curve markers.
"""
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import challenges  # noqa: E402
import check_levels  # noqa: E402
import clearance  # noqa: E402
import make_levels  # noqa: E402
from blocks import ROOT  # noqa: E402

CARS = {1: "Sedan", 2: "SUV", 3: "Sport", 4: "Video"}
CAR_FILES = {1: "Car1_Sedan", 2: "Car2_SUV", 3: "Car3_Sport", 4: "Car4_Video"}
# Two routes repeat each other when every point of one, resampled along its length, lies this near the other's.
SAME_ROUTE = 1.5
SAMPLES = 64
DOC = os.path.join(ROOT, "docs", "levels.md")
KEPT = os.path.join(ROOT, "docs", "levels", "catalogue.json")
CURVE_START, CURVE_END = "<!-- curve -->", "<!-- /curve -->"


def car_template(car):
    with open(os.path.join(ROOT, "assets", "Objects", "Cars", CAR_FILES[car] + ".json")) as f:
        return json.load(f)


def car_size(car):
    """(length, width, rear axle behind the middle) of a car's body, from its collider and wheels."""
    j = car_template(car)
    box = next(c for c in j["components"] if c["type"] == "BoxCollider")
    axle = max(ch["position"][2] for ch in j.get("children", []) if "WHEEL_B" in ch.get("name", ""))
    return box["size"][2], box["size"][0], axle


def car_steering(car):
    """(wheelbase in m, the front wheels' full lock in degrees when driving Casual) from the car's template."""
    j = car_template(car)
    zs = [ch["position"][2] for ch in j.get("children", []) if ch.get("name", "").startswith("HQ_CAR_WHEEL_")]
    wheel = next(c for c in j["components"] if c["type"] == "SteeringWheel")
    return round(max(zs) - min(zs), 2), wheel.get("maxAngle", 500) / 10


def name_of(L):
    return "DC_%d" % L.challenge if hasattr(L, "challenge") else L.name


def everything():
    return make_levels.all_levels() + challenges.challenges()


# ---------------------------------------------------------------- what the route and the course say

def length(points):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))


def gear_changes(legs):
    """Changes of gear a player makes: the car starts in forward."""
    gears = ["forward"] + [leg["gear"] for leg in legs]
    return sum(1 for a, b in zip(gears, gears[1:]) if a != b)


def resample(points, n=SAMPLES):
    """n points evenly along a polyline."""
    total = length(points)
    out, seg, done = [], 0, 0.0
    for k in range(n):
        want = total * k / (n - 1)
        while seg < len(points) - 2 and done + math.hypot(points[seg + 1][0] - points[seg][0],
                                                          points[seg + 1][1] - points[seg][1]) < want:
            done += math.hypot(points[seg + 1][0] - points[seg][0], points[seg + 1][1] - points[seg][1])
            seg += 1
        a, b = points[seg], points[seg + 1]
        d = math.hypot(b[0] - a[0], b[1] - a[1]) or 1.0
        t = min(1.0, max(0.0, (want - done) / d))
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def route_shape(legs):
    """The whole route as one resampled polyline, with its gears in order."""
    points = [p for leg in legs for p in leg["points"]]
    return resample(points), tuple(leg["gear"] for leg in legs)


def route_gap(a, b):
    """The largest distance between two resampled routes, the nearer of as drawn and mirrored (z to -z)."""
    (pa, ga), (pb, gb) = a, b
    if ga != gb:
        return math.inf
    straight = max(math.hypot(p[0] - q[0], p[1] - q[1]) for p, q in zip(pa, pb))
    mirrored = max(math.hypot(p[0] - q[0], p[1] + q[1]) for p, q in zip(pa, pb))
    return min(straight, mirrored)


# Pairs of levels (in name order) whose routes lie within SAME_ROUTE of each other but whose obstacles make
# them different problems, and why: the catalogue lists them apart from the repeats.
DIFFERENT_PROBLEMS = {}


def repeats(shapes):
    """Pairs of levels whose routes lie within SAME_ROUTE of each other (but for the different problems), and
    the clusters they make."""
    names = sorted(shapes)
    pairs = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            g = route_gap(shapes[a], shapes[b])
            if g <= SAME_ROUTE and (a, b) not in DIFFERENT_PROBLEMS:
                pairs.append((a, b, round(g, 2)))
    parent = {n: n for n in names}

    def root(n):
        while parent[n] != n:
            n = parent[n]
        return n
    for a, b, _ in pairs:
        parent[root(a)] = root(b)
    groups = {}
    for n in names:
        groups.setdefault(root(n), []).append(n)
    clusters = sorted((sorted(g, key=order) for g in groups.values() if len(g) > 1), key=lambda g: order(g[0]))
    return pairs, clusters


def order(name):
    m = re.match(r"^P(\d+)_(\d+)$", name)
    return (int(m.group(1)), int(m.group(2))) if m else (9, int(name.split("_")[1]))


def along_bay(L):
    """The obstacles at the bay's two ends, along its axis: the free length between them (m), or None when
    the bay is open at an end (a nose-in or reverse-in bay, not a gap between two things)."""
    if not L.bay_at:
        return None
    bx, bz, rot = L.bay_at
    ux, uz = math.sin(math.radians(rot)), math.cos(math.radians(rot))
    ahead, behind = math.inf, math.inf
    for _, corners in L.obstacles():
        along = [(x - bx) * ux + (z - bz) * uz for x, z in corners]
        across = [(x - bx) * uz - (z - bz) * ux for x, z in corners]
        # Only what stands across the bay's own width, not beside it.
        if min(across) > 1.2 or max(across) < -1.2:
            continue
        if min(along) > 0:
            ahead = min(ahead, min(along))
        elif max(along) < 0:
            behind = min(behind, -max(along))
    # Both ends closed close to the lines: a gap between two things, not an aisle beyond the bay.
    if ahead > 5.8 or behind > 5.8:
        return None
    return ahead + behind


def kinds(L, legs):
    out = []
    last = legs[-1]["gear"]
    gap = along_bay(L)
    rot = L.bay_at[2] if L.bay_at else 0
    slant = rot % 90
    if 5 < slant < 85:
        out.append("angled, reversed in" if last == "reverse" else "angled")
    elif gap is not None and "reverse" in [leg["gear"] for leg in legs[-2:]]:
        # Backed into the gap, and perhaps pulled forward in it to straighten up.
        out.append("parallel")
    else:
        out.append("reverse in" if last == "reverse" else "nose in")
    if gear_changes(legs) >= 3:
        out.append("turn round")
    if L.ramps:
        out.append("slope bay" if L.bay_hold else "ramp")
    if getattr(L, "floors", None):
        out.append("multi-storey")
    if getattr(L, "movers", None):
        out.append("moving obstacle")
    if getattr(L, "checkpoints", None):
        out.append("bays in order")
    if L.pack == 4 and not hasattr(L, "challenge"):
        out.append("night")
        if any(n.endswith("Unlit") for n, _ in L.obstacles()):
            out.append("unlit obstacles")
    return out


def static_entry(L):
    legs = L.route_legs()
    total = sum(length(leg["points"]) for leg in legs)
    back = sum(length(leg["points"]) for leg in legs if leg["gear"] == "reverse")
    gap = along_bay(L)
    e = {"level": name_of(L), "about": L.about, "kinds": kinds(L, legs), "route_m": round(total, 1),
         "gear_changes": gear_changes(legs), "reversing_share": round(back / total, 2) if total else 0}
    if gap is not None and "parallel" in e["kinds"]:
        e["parallel_gap_m"] = round(gap, 2)
        e["parallel_gap_car_lengths"] = {CARS[c]: round(gap / car_size(c)[0], 2) for c in CARS}
    return e


# ---------------------------------------------------------------- what the drives say

def traced_clearance(build, L, car):
    """The narrowest gap (m) between the car's body and any solid prop while the autopilot drives it home."""
    name = name_of(L)
    route = os.path.join(check_levels.ROUTES, name + ".json")
    script = check_levels.opening(name, car) + "drive %s fingers 120\n" % route
    env = dict(os.environ, TOVREL_DRIVE_TRACE="1", TOVREL_DRIVE_TRACE_EVERY="3")
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.join(build, "tovrel"), "--headless", "--data-dir", d, "--script", "-"],
                           input=script, capture_output=True, text=True, cwd=ROOT, env=env)
    long_, wide, axle = car_size(car)
    obstacles = L.obstacles()
    best = math.inf
    rx = r"rear \(([-0-9.e]+), ([-0-9.e]+)\) heading \(([-0-9.e]+), ([-0-9.e]+)\)"
    for line in p.stdout.splitlines():
        m = re.search(rx, line)
        if not m:
            continue
        x, z, hx, hz = (float(v) for v in m.groups())
        half, w = long_ / 2, wide / 2
        body = [(x + hx * a + hz * s * w, z + hz * a - hx * s * w)
                for a, s in ((axle - half, -1), (axle + half, -1), (axle + half, 1), (axle - half, 1))]
        cx, cz = x + hx * axle, z + hz * axle
        for _, poly in obstacles:
            if abs(poly[0][0] - cx) > 12 or abs(poly[0][1] - cz) > 12:
                continue
            best = min(best, clearance.distance(body, poly))
    return round(best, 2) if best < math.inf else None


FEEL_SCRIPT = """car {car}
level 9 1
wait 1
keydown Up
{samples}keyup Up
restart
car {car}
level 9 1
wait 1
keydown Right
wait 2
keyup Right
keydown Up
{turning}keyup Up
"""


def circle_through(points):
    """The circle nearest a set of points, least squares (x, z, radius)."""
    n = len(points)
    mx, mz = sum(x for x, _ in points) / n, sum(z for _, z in points) / n
    u = [(x - mx, z - mz) for x, z in points]
    suu, svv, suv = sum(a * a for a, _ in u), sum(b * b for _, b in u), sum(a * b for a, b in u)
    ru = sum(a * (a * a + b * b) for a, b in u) / 2
    rv = sum(b * (a * a + b * b) for a, b in u) / 2
    det = suu * svv - suv * suv
    uc, vc = (ru * svv - rv * suv) / det, (suu * rv - suv * ru) / det
    return uc + mx, vc + mz, math.sqrt(uc * uc + vc * vc + (suu + svv) / n)


def turning_circle(samples, length, width):
    """From a car driven slowly at full lock (its `print car` lines): the diameter its body sweeps, kerb to
    kerb (the farthest corner of the body from the turning centre), and the diameter its middle drives."""
    path = [(c["position"][0], c["position"][2]) for c in samples]
    cx, cz, r = circle_through(path)
    swept = []
    for c in samples:
        hx, hz = c["heading"][0], c["heading"][2]
        h = math.hypot(hx, hz)
        hx, hz = hx / h, hz / h
        swept.append(max(math.hypot(c["position"][0] + hx * a * length / 2 - hz * b * width / 2 - cx,
                                    c["position"][2] + hz * a * length / 2 + hx * b * width / 2 - cz)
                         for a in (-1, 1) for b in (-1, 1)))
    return 2 * statistics.mean(swept), 2 * r


def feel(build, car):
    """A car driven on the open test ground: its speed each tenth of a second with the gas held, then again
    from a standstill with the wheel at full lock, from which its top speed, 0 to 3 m/s time and turning
    circle follow (the circle at walking pace, before the tyres could slide)."""
    samples = "frames 6\nprint car\n" * 120
    turning = "frames 3\nprint car\n" * 60
    script = FEEL_SCRIPT.format(car=car, samples=samples, turning=turning)
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.join(build, "tovrel"), "--headless", "--data-dir", d, "--script", "-"],
                           input=script, capture_output=True, text=True, cwd=ROOT)
    cars = [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]
    speed = lambda c: math.hypot(c["velocity"][0], c["velocity"][2])  # noqa: E731
    speeds = [speed(c) for c in cars[:120]]
    to3 = next((0.1 * (i + 1) for i, v in enumerate(speeds) if v >= 3), None)
    slow = [c for c in cars[120:] if 0.3 <= speed(c) <= 1.5]
    long_, wide, _ = car_size(car)
    wheelbase, lock = car_steering(car)
    kerb, middle = turning_circle(slow, long_, wide) if len(slow) > 5 else (None, None)
    return {"car": CARS[car], "length_m": long_, "width_m": wide, "wheelbase_m": wheelbase, "lock_deg": lock,
            "top_speed_ms": round(max(speeds), 2),
            "seconds_to_3ms": round(to3, 1) if to3 else None,
            "turning_circle_m": round(kerb, 1) if kerb else None,
            "middle_circle_m": round(middle, 1) if middle else None}


def measured(build, levels, jobs):
    names = [name_of(L) for L in levels]
    drives = check_levels.drive_all(build, names, modes=("fingers", "keys"), jobs=jobs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or os.cpu_count() or 2) as pool:
        gaps = list(pool.map(lambda w: (name_of(w[0]), w[1], traced_clearance(build, *w)),
                             [(L, c) for L in levels for c in CARS]))
        feels = list(pool.map(lambda c: feel(build, c), CARS))
    return drives, gaps, feels


# ---------------------------------------------------------------- the curve

def median(values):
    values = [v for v in values if v is not None]
    return round(statistics.median(values), 2) if values else None


def curve(entries):
    """Per pack (and the challenges): medians of what the catalogue measures."""
    groups = {}
    for e in entries:
        key = e["level"].split("_")[0]
        groups.setdefault(key, []).append(e)
    out = []
    for key, es in groups.items():
        row = {"group": key, "levels": len(es),
               "route_m": median([e["route_m"] for e in es]),
               "gear_changes": median([e["gear_changes"] for e in es]),
               "reversing_share": median([e["reversing_share"] for e in es]),
               "parallel_gaps_car_lengths": sorted(e["parallel_gap_car_lengths"]["Sedan"] for e in es
                                                   if "parallel_gap_car_lengths" in e)}
        if any("clearance_m" in e for e in es):
            row["clearance_m"] = {CARS[c]: median([e["clearance_m"].get(CARS[c]) for e in es]) for c in CARS}
            row["fingers_s"] = {CARS[c]: median([e["times_s"]["fingers"].get(CARS[c]) for e in es]) for c in CARS}
            row["keys_s"] = {CARS[c]: median([e["times_s"]["keys"].get(CARS[c]) for e in es]) for c in CARS}
        out.append(row)
    return out


def curve_markdown(cat):
    rows = cat["curve"]
    lines = [CURVE_START, "", "## The curve", "",
             "Written by `tools/levels/catalogue.py BUILD_DIR --doc` (its `--json` gives every level's figures).",
             "Medians per pack: the route's length, the gear changes, the share of it driven in reverse, the",
             "tightest clearance of each car's body along its drive, and the proof times with a finger and on",
             "the keys; the parallel gaps are listed in sedan lengths.", "",
             "| | Levels | Route (m) | Gear changes | Reversing | Clearance sedan / SUV / sport / video (m) |"
             " Fingers (s) | Keys (s) | Parallel gaps (car lengths) |",
             "|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        cl = " / ".join("%s" % r["clearance_m"][CARS[c]] for c in CARS) if "clearance_m" in r else ""
        fi = " / ".join("%s" % r["fingers_s"][CARS[c]] for c in CARS) if "fingers_s" in r else ""
        ke = " / ".join("%s" % r["keys_s"][CARS[c]] for c in CARS) if "keys_s" in r else ""
        gaps = ", ".join("%.2f" % g for g in r["parallel_gaps_car_lengths"]) or "none"
        lines.append("| %s | %d | %s | %s | %s | %s | %s | %s | %s |" % (
            "Challenges" if r["group"] == "DC" else "Pack " + r["group"][1:], r["levels"], r["route_m"],
            r["gear_changes"], r["reversing_share"], cl, fi, ke, gaps))
    if cat.get("cars"):
        lines += ["", "The cars, driven on open ground:", "",
                  "| Car | Length (m) | Width (m) | Wheelbase (m) | Full lock (°) | Top speed (m/s) | 0 to 3 m/s (s) |"
                  " Turning circle, kerb to kerb (m) | Its middle's circle (m) |",
                  "|---|---|---|---|---|---|---|---|---|"]
        for c in cat["cars"]:
            lines.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
                c["car"], c["length_m"], c["width_m"], c.get("wheelbase_m"), c.get("lock_deg"), c["top_speed_ms"],
                c["seconds_to_3ms"], c["turning_circle_m"], c.get("middle_circle_m")))
        lines += ["", "The turning circle is measured at walking pace with the wheel at full lock (Casual; Simulation "
                  "takes 430/500 of each lock): the kerb-to-kerb figure is the circle the body's outer corner sweeps, "
                  "the middle's is the path of the car's centre."]
    lines += ["", "Routes that repeat another's within %.1f m (mirror included): %d pairs in %d groups." % (
        SAME_ROUTE, len(cat["repeats"]["pairs"]), len(cat["repeats"]["clusters"]))]
    for g in cat["repeats"]["clusters"]:
        lines.append("- " + " = ".join(g))
    lines += ["", CURVE_END]
    return "\n".join(lines)


def write_doc(cat):
    with open(DOC) as f:
        text = f.read()
    block = curve_markdown(cat)
    if CURVE_START in text:
        a, b = text.index(CURVE_START), text.index(CURVE_END) + len(CURVE_END)
        text = text[:a] + block + text[b:]
    else:
        at = text.index("\n## Pack 1")
        text = text[:at] + "\n" + block + "\n" + text[at:]
    with open(DOC, "w") as f:
        f.write(text)


def build_catalogue(levels, build=None, jobs=None):
    entries = [static_entry(L) for L in levels]
    shapes = {name_of(L): route_shape(L.route_legs()) for L in levels}
    pairs, clusters = repeats(shapes)
    different = [[a, b, why] for (a, b), why in sorted(DIFFERENT_PROBLEMS.items())]
    cat = {"levels": entries, "repeats": {"pairs": pairs, "clusters": clusters, "different": different}, "cars": []}
    if build:
        drives, gaps, feels = measured(build, levels, jobs)
        by = {e["level"]: e for e in entries}
        for e in entries:
            e["clearance_m"], e["times_s"] = {}, {"fingers": {}, "keys": {}}
        for name, car, g in gaps:
            by[name]["clearance_m"][CARS[car]] = g
        for r in drives:
            by[r["level"]]["times_s"][r["mode"]][CARS[r["car"]]] = r["clock"] if r["ok"] else None
        cat["cars"] = feels
    cat["curve"] = curve(entries)
    return cat


def update(cat_levels, build, jobs):
    """The kept catalogue with the named levels measured again and every level's course figures, the
    repeats and the curve worked out afresh (a change to a few levels need not drive them all)."""
    with open(KEPT) as f:
        kept = json.load(f)
    levels = everything()
    fresh = build_catalogue(levels)
    measured_now = {e["level"]: e for e in build_catalogue(cat_levels, build, jobs)["levels"]}
    old = {e["level"]: e for e in kept["levels"]}
    for e in fresh["levels"]:
        m = measured_now.get(e["level"]) or old.get(e["level"], {})
        for k in ("clearance_m", "times_s"):
            if k in m:
                e[k] = m[k]
    fresh["cars"] = kept.get("cars", [])
    fresh["curve"] = curve(fresh["levels"])
    return fresh


def main():
    args = sys.argv[1:]
    out, doc, jobs, build = None, False, None, None
    names = []
    again = False
    while args:
        a = args.pop(0)
        if a == "--json":
            out = args.pop(0)
        elif a == "--doc":
            doc = True
        elif a == "--jobs":
            jobs = int(args.pop(0))
        elif a == "--static":
            build = None
        elif a == "--update":
            again = True
        elif build is None and os.path.isdir(a):
            build = os.path.abspath(a)
        else:
            names.append(a)
    levels = everything()
    if names:
        levels = [L for L in levels if name_of(L) in names]
    cat = update(levels, build, jobs) if again else build_catalogue(levels, build, jobs)
    if out:
        with open(out, "w") as f:
            json.dump(cat, f, indent=1)
            f.write("\n")
    if doc:
        write_doc(cat)
    for e in cat["levels"]:
        extra = ""
        if "clearance_m" in e:
            extra = " clearance %s fingers %s keys %s" % (
                "/".join(str(e["clearance_m"].get(CARS[c])) for c in CARS),
                "/".join(str(e["times_s"]["fingers"].get(CARS[c])) for c in CARS),
                "/".join(str(e["times_s"]["keys"].get(CARS[c])) for c in CARS))
        gap = " gap %.2f car lengths" % e["parallel_gap_car_lengths"]["Sedan"] if "parallel_gap_m" in e else ""
        print("%-6s %-28s %5.1f m %d gear changes%s%s" % (e["level"], ", ".join(e["kinds"]), e["route_m"],
                                                          e["gear_changes"], gap, extra))
    for c in cat["cars"]:
        print("%-6s %.1f x %.1f m, top %.1f m/s, 0-3 m/s %s s, turning circle %s m kerb to kerb (%s m its middle)" % (
            c["car"], c["length_m"], c["width_m"], c["top_speed_ms"], c["seconds_to_3ms"], c["turning_circle_m"],
            c.get("middle_circle_m")))
    print("%d pairs of routes within %.1f m, in %d groups" % (len(cat["repeats"]["pairs"]), SAME_ROUTE,
                                                             len(cat["repeats"]["clusters"])))
    for g in cat["repeats"]["clusters"]:
        print("  " + " = ".join(g))


if __name__ == "__main__":
    main()
