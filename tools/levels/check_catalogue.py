#!/usr/bin/env python3
"""Checks the courses against the level catalogue (docs/levels/catalogue.json) and the rules the catalogue
measures, without driving anything:

- the catalogue is the courses' own: every level's kinds, route length, gear changes and parallel gap are
  what the generators make today (rewrite it with tools/levels/catalogue.py BUILD_DIR --json ... --doc);
- every route ends with the car at rest in its bay: the car's middle on the bay's, its length along it;
- no two levels repeat a route within 1.5 m (mirror included) unless the catalogue says why they are
  different problems, and no pack's finale and no daily challenge repeats another level's route;
- the curve: in every pack the first third is gentler than the last (a wider tightest clearance, no more
  gear changes and reversing), each pack is no gentler than the one before, and the challenges are harder
  than pack 4;
- in every pack the parallel gaps close up, each pack's tightest gap is no longer than the one before's,
  and pack 4's comes down to 1.5 car lengths;
- each kind of level the later packs bring is in at least six levels of packs 2-4 and the challenges;
- pack 4 holds six levels whose obstacles are unlit (the dark streets), and there no street lamp's pool of light
  reaches an unlit obstacle: only the headlights show them;
- with the measured times, every level parks in star time with every car, fingers and keys (a rated-3 car
  within 30 s, the starter car within 48 s), but for those the level proofs list as not yet so.

Where today's courses do not yet pass, the exception is listed below by name; a listed exception that the
courses have mended fails too, so that the lists only shrink.

    python3 tools/levels/check_catalogue.py
"""
import json
import math
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import clearance  # noqa: E402
from blocks import REAR_AXLE, ROOT, STOP_OVERRUN, direction  # noqa: E402

KEPT = catalogue.KEPT
STATIC = ("kinds", "route_m", "gear_changes", "reversing_share", "parallel_gap_m")
PACKS = ("P1", "P2", "P3", "P4")
# The kinds of level packs 2-4 and the challenges must each hold six of.
KINDS = ("moving obstacle", "bays in order", "multi-storey", "parallel", "angled, reversed in", "night")
STAR_TIME = {"Sedan": 48, "SUV": 30, "Sport": 30, "Video": 30}
# The level proofs' list of levels not yet in star time on the keys (read by tests/CMakeLists.txt too).
NOT_YET_IN_STAR_TIME = os.path.join(ROOT, "tools", "levels", "not_yet_in_star_time.txt")

# Today's repeated routes, each to be made a problem of its own.
REPEATS_NOT_YET_MENDED = set()
# Today's rules of the curve, the gaps and the kinds that the courses do not yet keep.
NOT_YET = {
    "P4: the tightest parallel gap no longer than P3's", "P4: the tightest parallel gap down to 1.5"}


def rest_point(L, legs):
    """Where the car's middle stands when the route ends, and the direction it drove there."""
    last = legs[-1]
    (ax, az), (bx, bz) = last["points"][-2], last["points"][-1]
    d = math.hypot(bx - ax, bz - az) or 1.0
    ux, uz = (bx - ax) / d, (bz - az) / d
    overrun = 0.0 if L.bay_downhill else STOP_OVERRUN
    rx, rz = bx - ux * overrun, bz - uz * overrun
    lead = REAR_AXLE if last["gear"] == "forward" else -REAR_AXLE
    return (rx - ux * lead, rz - uz * lead), (ux, uz)


def tightest(e):
    """A level's tightest clearance: the least any car keeps along its drive."""
    values = [v for v in e.get("clearance_m", {}).values() if v is not None]
    return min(values) if values else None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def groups(entries):
    out = {}
    for e in entries:
        out.setdefault(e["level"].split("_")[0], []).append(e)
    return out


def curve_rules(entries):
    """The rules of the curve that the measured levels break: (rule, the figures)."""
    by = groups(entries)
    for pack in PACKS:
        es = by.get(pack, [])
        third = len(es) // 3
        if not third:
            continue
        first, last = es[:third], es[-third:]
        gentle = (median(tightest(e) for e in first), median(tightest(e) for e in last))
        gears = (median(e["gear_changes"] for e in first), median(e["gear_changes"] for e in last))
        back = (median(e["reversing_share"] for e in first), median(e["reversing_share"] for e in last))
        if None not in gentle and (gentle[0] < gentle[1] or gears[0] > gears[1] or back[0] > back[1]):
            yield ("%s: the first third is gentler" % pack,
                   "first and last thirds' medians: tightest clearance %.2f / %.2f m, gear changes %s / %s, "
                   "reversing %.2f / %.2f" % (gentle + gears + back))
    med = {k: median(tightest(e) for e in es) for k, es in by.items()}
    gears = {k: median(e["gear_changes"] for e in es) for k, es in by.items()}
    for a, b in zip(PACKS, PACKS[1:]):
        if med.get(a) is not None and med.get(b) is not None and (med[b] > med[a] + 0.02 or gears[b] < gears[a]):
            yield ("%s: no gentler than %s" % (b, a), "median tightest clearance %.2f m (%s %.2f m), gear changes "
                   "%s (%s %s)" % (med[b], a, med[a], gears[b], a, gears[a]))
    if med.get("DC") is not None and med.get("P4") is not None and (med["DC"] > med["P4"] or gears["DC"] < gears["P4"]):
        yield ("DC: harder than P4", "median tightest clearance %.2f m (P4 %.2f m), gear changes %s (P4 %s)" % (
            med["DC"], med["P4"], gears["DC"], gears["P4"]))


def gap_rules(entries):
    by = groups(entries)
    tight = {k: min((e["parallel_gap_car_lengths"]["Sedan"] for e in es if "parallel_gap_car_lengths" in e),
                    default=None) for k, es in by.items()}
    for a, b in zip(PACKS, PACKS[1:]):
        if tight.get(a) is not None and tight.get(b) is not None and tight[b] > tight[a] + 0.02:
            yield ("%s: the tightest parallel gap no longer than %s's" % (b, a),
                   "%.2f car lengths (%s %.2f)" % (tight[b], a, tight[a]))
    if tight.get("P4") is None or tight["P4"] > 1.5:
        yield ("P4: the tightest parallel gap down to 1.5", "%s car lengths" % tight.get("P4"))


def kind_rules(entries):
    later = [e for e in entries if not e["level"].startswith("P1_")]
    for kind in KINDS:
        n = sum(1 for e in later if kind in e["kinds"])
        if n < 6:
            yield ("%s: in six levels" % kind, "in %d of packs 2-4 and the challenges" % n)


# How far a street lamp's pool of light reaches across the ground: its light, 4.2 m up and 0.8 m out from the
# post, fades to nothing 11 m away.
POOL_HEIGHT, POOL_OUT, POOL_RANGE = 4.2, 0.8, 11.0
POOL_REACH = math.sqrt(POOL_RANGE ** 2 - POOL_HEIGHT ** 2)


def pools(L):
    """The ground points under the level's lit lamps' heads."""
    out = []
    for o in L.objects:
        if o.get("template", "").endswith("/StreetLampLit"):
            x, _, z = o["position"]
            hx, hz = direction(o.get("rotation", [0, 0, 0])[1])
            out.append((x + hx * POOL_OUT, z + hz * POOL_OUT))
    return out


def unlit_rules(levels):
    """The dark streets: how many of pack 4's levels hold unlit obstacles, and any such obstacle a lamp's pool
    reaches."""
    dark = [L for L in levels if not hasattr(L, "challenge") and any(n.endswith("Unlit") for n, _ in L.obstacles())]
    if sum(1 for L in dark if L.pack == 4) < 6:
        yield "unlit obstacles: in six pack 4 levels", "in %d" % sum(1 for L in dark if L.pack == 4)
    for L in dark:
        for px, pz in pools(L):
            spot = [(px - 0.01, pz - 0.01), (px + 0.01, pz - 0.01), (px + 0.01, pz + 0.01), (px - 0.01, pz + 0.01)]
            for n, poly in L.obstacles():
                if n.endswith("Unlit") and clearance.distance(spot, poly) < POOL_REACH:
                    yield ("%s: a lamp lights an unlit obstacle" % L.name,
                           "the pool at (%.1f, %.1f) reaches the %s" % (px, pz, n))
                    break


def star_time(entries):
    """Levels whose measured drives park later than the stars' time, but for those the proofs list."""
    with open(NOT_YET_IN_STAR_TIME) as f:
        listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    out = []
    for e in entries:
        if e["level"] in listed or "times_s" not in e:
            continue
        for mode, times in e["times_s"].items():
            for car, t in times.items():
                if t is None or t > STAR_TIME[car]:
                    out.append("%s: with the %s the %s %s, past the stars' %d s" % (
                        e["level"], mode, car, "parks at %s s" % t if t is not None else "does not park",
                        STAR_TIME[car]))
    return out


def main():
    failures = []
    levels = catalogue.everything()
    fresh = catalogue.build_catalogue(levels)
    with open(KEPT) as f:
        kept = json.load(f)
    kept_by = {e["level"]: e for e in kept["levels"]}
    for e in fresh["levels"]:
        k = kept_by.get(e["level"])
        if k is None:
            failures.append("%s is not in the catalogue" % e["level"])
            continue
        for field in STATIC:
            if e.get(field) != k.get(field):
                failures.append("%s: the catalogue says %s %r, the course makes %r" % (
                    e["level"], field, k.get(field), e.get(field)))

    for L in levels:
        legs = L.route_legs()
        (mx, mz), (ux, uz) = rest_point(L, legs)
        bx, bz, rot = L.bay_at
        off = math.hypot(mx - bx, mz - bz)
        hx, hz = math.sin(math.radians(rot)), math.cos(math.radians(rot))
        askew = math.degrees(math.acos(min(1.0, abs(ux * hx + uz * hz))))
        if off > 0.3 or askew > 8:
            failures.append("%s: the route ends with the car %.2f m from the bay's middle, %.0f degrees askew" % (
                catalogue.name_of(L), off, askew))

    for a, b, gap in fresh["repeats"]["pairs"]:
        if (a, b) not in REPEATS_NOT_YET_MENDED:
            failures.append("%s repeats %s's route (within %.2f m): make it a problem of its own, or say in the "
                            "catalogue why the two are different problems" % (b, a, gap))
        for n in (a, b):
            if n.endswith("_28") or n.startswith("DC_"):
                failures.append("%s, a finale or a challenge, repeats a route (%s = %s)" % (n, a, b))
    repeated = {(a, b) for a, b, _ in fresh["repeats"]["pairs"]}
    for a, b in sorted(REPEATS_NOT_YET_MENDED - repeated):
        failures.append("%s and %s no longer repeat each other's route: take them off REPEATS_NOT_YET_MENDED" % (a, b))

    for pack in PACKS:
        gaps = [(e["level"], e["parallel_gap_car_lengths"]["Sedan"]) for e in fresh["levels"]
                if e["level"].startswith(pack + "_") and "parallel_gap_car_lengths" in e]
        for (a, ga), (b, gb) in zip(gaps, gaps[1:]):
            if gb > ga + 0.02:
                failures.append("%s's parallel gap (%.2f car lengths) is longer than %s's before it (%.2f)" % (
                    b, gb, a, ga))

    broken = dict(curve_rules(kept["levels"]))
    broken.update(gap_rules(fresh["levels"]))
    broken.update(kind_rules(fresh["levels"]))
    broken.update(unlit_rules(levels))
    for rule, why in sorted(broken.items()):
        if rule not in NOT_YET:
            failures.append("%s: %s" % (rule, why))
    for rule in sorted(NOT_YET - set(broken)):
        failures.append("%s: kept now; take it off NOT_YET" % rule)

    failures += star_time(kept["levels"])

    for f in failures:
        print(f)
    print("%d levels checked, %d problems" % (len(levels), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
