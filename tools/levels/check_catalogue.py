#!/usr/bin/env python3
"""Checks the courses against the level catalogue (docs/levels/catalogue.json) and the rules the catalogue
measures, without driving anything:

- the catalogue is the courses' own: every level's kinds, route length, gear changes and parallel gap are
  what the generators make today (rewrite it with tools/levels/catalogue.py BUILD_DIR --json ... --doc);
- every route ends with the car at rest in its bay: the car's middle on the bay's, its length along it;
- no two levels repeat a route within 1.5 m (mirror included) beyond the pairs the catalogue lists, and
  no pack's finale and no daily challenge repeats another level's route;
- in every pack the parallel gaps close up: none is longer, in car lengths, than one before it.

    python3 tools/levels/check_catalogue.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
from blocks import REAR_AXLE, ROOT, STOP_OVERRUN  # noqa: E402

KEPT = catalogue.KEPT
STATIC = ("kinds", "route_m", "gear_changes", "reversing_share", "parallel_gap_m")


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

    known = {(a, b) for a, b, _ in kept["repeats"]["pairs"]}
    for a, b, gap in fresh["repeats"]["pairs"]:
        if (a, b) not in known:
            failures.append("%s repeats %s's route (within %.2f m): make it a problem of its own" % (b, a, gap))
        for n in (a, b):
            if n.endswith("_28") or n.startswith("DC_"):
                failures.append("%s, a finale or a challenge, repeats a route (%s = %s)" % (n, a, b))

    for pack in ("P1", "P2", "P3", "P4"):
        gaps = [(e["level"], e["parallel_gap_car_lengths"]["Sedan"]) for e in fresh["levels"]
                if e["level"].startswith(pack + "_") and "parallel_gap_car_lengths" in e]
        for (a, ga), (b, gb) in zip(gaps, gaps[1:]):
            if gb > ga + 0.02:
                failures.append("%s's parallel gap (%.2f car lengths) is longer than %s's before it (%.2f)" % (
                    b, gb, a, ga))

    for f in failures:
        print(f)
    print("%d levels checked, %d problems" % (len(levels), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
