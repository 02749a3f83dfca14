#!/usr/bin/env python3
"""Writes the ten daily challenges: each challenge's scene (assets/Scenes/DC_N.json) and the route that
proves it can be driven (tools/levels/routes/DC_N.json), from the pack levels' building blocks in
make_levels.py.

A challenge is one parking problem harder than a pack level: two or three of the pack's manoeuvres in a
row, through tighter gates and lanes, on one course. Obstacles that line a route are placed from the
route's own path, so that their clearance is the same however the path bends.

Run from anywhere:  python3 tools/levels/challenges.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import Level, Path, ROUTES, SCENES, start  # noqa: E402


class Challenge(Level):
    """A level written as DC_N. Its number seeds the verges and the parked cars' paint apart from the packs'."""
    backdrop = "hills"

    def __init__(self, number, about):
        super().__init__(100 + number, about)
        self.challenge = number

    def write(self):
        self.write_files("DC_%d" % self.challenge)


def frame(points, i):
    """The point i of a path, with its direction of travel and its left (unit vectors on the ground)."""
    a = points[max(0, i - 1)]
    b = points[min(len(points) - 1, i + 1)]
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz) or 1.0
    dx, dz = dx / n, dz / n
    return points[i], (dx, dz), (-dz, dx)


def gate(L, path, at, half_width):
    """A pair of cones across the path, `at` metres along it, half_width either side of it."""
    i = min(len(path.points) - 1, int(round(at / 0.5)))
    (x, z), _, (lx, lz) = frame(path.points, i)
    L.prop("Cone", round(x + lx * half_width, 3), round(z + lz * half_width, 3))
    L.prop("Cone", round(x - lx * half_width, 3), round(z - lz * half_width, 3))


def lane(L, path, half_width, start_m, end_m, every=2.5):
    """Cones lining both sides of the path from start_m to end_m metres along it."""
    m = start_m
    while m <= end_m + 1e-6:
        gate(L, path, m, half_width)
        m += every


def back(path):
    """The path a car takes backwards from where `path` ends."""
    return Path(path.x, path.z, path.h + 180)


def challenges():
    out = []

    # 1. Slalom through narrow cone gates, then a left quarter turn into a bay between parked cars.
    L = Challenge(1, "narrow gates, then the quarter turn")
    p = start().to(7, 0).shift(2.2, 7).to(16, -2.2).shift(-2.2, 7).to(26, 0).turn(6, -90).straight(9)
    for at in (8.0, 17.4, 26.8):
        gate(L, p, at, 2.15)
    L.bay(32, 7.5, 0).prop("ParkedCar", 28.8, 7.5).prop("ParkedCar", 35.2, 7.5).prop("Wall", 32, 12.5, 90)
    L.prop("Wall", 39, 3).cones(24.5, -3.2, 32.5, -3.2, 3)
    L.leg("forward", 3.5, p)
    out.append(L)

    # 2. The chicane of barriers, then parallel parking in a short gap.
    L = Challenge(2, "the chicane, then parallel parking")
    L.prop("Wall", 5, -4.5, 90).prop("Wall", 15, -4.5, 90).prop("Wall", 5, 4.5, 90).prop("Wall", 15, 4.5, 90)
    L.prop("Barrier", 7, -1.3).prop("Barrier", 17, 1.4)
    gap = 20
    L.prop("ParkedCar", 6 + gap, -3.4, 90).prop("ParkedCar", 18.4 + gap, -3.4, 90).prop("ParkedCar", 23.6 + gap, -3.4, 90)
    L.bay(11.6 + gap, -3.4, -90)
    for x in (11.6, 5.6, 17.6, 23.6):
        L.prop("Kerb", x + gap, -5.6, 90)
    L.prop("ParkedCar", 14 + gap, 3.6, 90).prop("ParkedCar", 4 + gap, 3.6, 90)
    L.leg("forward", 3, start().to(-0.5, 0).shift(-1.8, 5.5).to(9.2, 1.8).shift(3.6, 7.5).to(19.5, -1.8)
          .shift(-1.8, 5.5).to(17.3 + gap, 0))
    L.leg("reverse", 2, Path(17.3 + gap, 0, -90).shift(-3.4, 6.6).to(4 + gap, -3.4))
    out.append(L)

    # 3. Turn round in a walled street, then down a lane of cones to the bay behind the start.
    L = Challenge(3, "turn round, then the cone lane")
    for x in (-20, -10, 0, 10):
        L.prop("Wall", x, -8, 90).prop("Wall", x, 8, 90)
    f1 = start().turn(4, -90)
    r1 = Path(2.65, 4, 180).turn(4, -90)
    f2 = Path(6.65, 0, -90).to(-27, 0)
    lane(L, f2, 1.9, 12.0, 27.0)
    L.bay(-23, 0, -90).prop("ParkedCar", -23, -3.2, 90).prop("ParkedCar", -23, 3.2, 90).prop("Wall", -27.7, 0)
    L.leg("forward", 2.5, f1).leg("reverse", 2.5, r1).leg("forward", 3.5, f2)
    out.append(L)

    # 4. Down a walled lane and past the garage, then backwards into it round the corner.
    L = Challenge(4, "the lane, then backwards into the garage")
    L.prop("Wall", 4, -2.6, 90).prop("Wall", 4, 2.6, 90).prop("Wall", 14, 2.6, 90)
    L.prop("Wall", 19.2, -15).prop("Wall", 22.8, -15).prop("Wall", 21, -19.7, 90)
    L.bay(21, -15, 180).cones(18, 3.2, 30, 3.2, 5).prop("Wall", 32.5, 0)
    L.leg("forward", 3.5, start().to(26, 0))
    L.leg("reverse", 2, Path(26, 0, -90).turn(5, -90).to(21, -20))
    out.append(L)

    # 5. Backwards all the way: a slalom of gates, then round a corner into the bay.
    L = Challenge(5, "the backwards slalom round the corner")
    r = Path(1.35, 0, -90).to(-5.5, 0).shift(2, 7).to(-14, 2).shift(-2, 7).to(-24, 0).turn(5, 90).to(-29, 13)
    for at in (6.0, 15.5, 25.0):
        gate(L, r, at, 2.0)
    L.bay(-29, 8, 0).prop("ParkedCar", -32.2, 8).prop("ParkedCar", -25.8, 8).prop("Wall", -29, 12.8, 90)
    L.prop("Wall", 4.5, 0).cones(-30, -3.2, -18, -3.2, 5)
    L.leg("reverse", 2.5, r)
    out.append(L)

    # 6. A zig-zag between walls, then past the bay and back into it.
    L = Challenge(6, "the zig-zag, then back in")
    L.prop("Wall", 17.5, -3).cones(6.5, -2.5, 7.5, -4, 2).cones(12.5, -12, 13.5, -13.5, 2).prop("Wall", 2.5, -13, 0)
    f = start().to(4, 0).turn(6, 90).to(10, -10).turn(6, -90).to(28, -16)
    L.bay(23, -23, 180).prop("ParkedCar", 19.8, -23).prop("ParkedCar", 26.2, -23).prop("Wall", 23, -27.8, 90)
    L.cones(14, -11.5, 30, -11.5, 6)
    L.leg("forward", 3.5, f)
    L.leg("reverse", 2.5, Path(28, -16, -90).turn(5, -90).to(23, -30))
    out.append(L)

    # 7. The crowded car park: through the entry gate, up the aisle, past the free bay and back into it.
    # The aisle is a metre narrower than the pack's car park.
    L = Challenge(7, "the crowded car park")
    for z in (9, 12.2, 18.6, 21.8, 25, 28.2):
        L.prop("ParkedCar", 15, z, 90)
    for z in (9, 12.2, 15.4, 21.8, 25, 28.2):
        L.prop("ParkedCar", 5, z, 90)
    L.bay(5, 18.6, -90).prop("Wall", 0.3, 18.6).prop("Wall", 10, 34, 90)
    f = start().to(4, 0).turn(6, -90).to(10, 22.6)
    gate(L, f, 18.5, 1.9)
    L.leg("forward", 3.5, f)
    L.leg("reverse", 2, Path(10, 22.6, 180).turn(4, 90).to(1, 18.6))
    out.append(L)

    # 8. A long way back down a narrow lane, then forward round the corner into a garage.
    L = Challenge(8, "the long lane back, then the garage")
    r = Path(1.35, 0, -90).to(-34, 0)
    lane(L, r, 1.9, 3.0, 18.0)
    f = Path(-34, 0, 90).to(-26, 0).turn(6, 90).to(-20, -22)
    L.prop("Wall", -21.8, -17).prop("Wall", -18.2, -17).prop("Wall", -20, -21.7, 90).prop("Wall", -39, 0)
    L.bay(-20, -17, 180).cones(-36, 3.2, -22, 3.2, 5)
    L.leg("reverse", 3, r).leg("forward", 3, f)
    out.append(L)

    # 9. An S-bend between walls, then past the bay at its end and back into it.
    L = Challenge(9, "the S-bend, then back in")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 17.5, 3).prop("Wall", 10.5, 12)
    L.cones(10, 2.5, 11.5, 4.5, 2).cones(17, 12.5, 18.5, 13.5, 2)
    f = start().to(8, 0).turn(6, -90).to(14, 10).turn(6, 90).to(33, 16)
    L.bay(28, 23, 0).prop("ParkedCar", 24.8, 23).prop("ParkedCar", 31.2, 23).prop("Wall", 28, 27.8, 90)
    L.cones(20, 12.2, 36, 12.2, 6)
    L.leg("forward", 3.5, f)
    L.leg("reverse", 2.5, Path(33, 16, -90).turn(5, 90).to(28, 30))
    out.append(L)

    # 10. The last challenge: turn round in the street, the gates on the way back, and parallel parking.
    L = Challenge(10, "turn round, the gates and parallel parking")
    for x in (-10, 0, 10):
        L.prop("Wall", x, -8, 90).prop("Wall", x, 8, 90)
    f1 = start().turn(4, -90)
    r1 = Path(2.65, 4, 180).turn(4, -90)
    f2 = Path(6.65, 0, -90).to(-3, 0).shift(2, 10).to(-15, 2).shift(-2, 10).to(-38.3, 0)
    for at in (11.5, 21.5):
        gate(L, f2, at, 2.0)
    L.prop("ParkedCar", -27, 3.4, 90).prop("ParkedCar", -39.4, 3.4, 90).bay(-32.6, 3.4, 90)
    for x in (-32.6, -26.6, -38.6):
        L.prop("Kerb", x, 5.6, 90)
    L.leg("forward", 2.5, f1).leg("reverse", 2.5, r1).leg("forward", 3, f2)
    L.leg("reverse", 2, Path(-38.3, 0, 90).shift(-3.4, 6.6).to(-25, 3.4))
    out.append(L)
    return out


def main():
    os.makedirs(ROUTES, exist_ok=True)
    for L in challenges():
        L.verges().write()


if __name__ == "__main__":
    main()
