#!/usr/bin/env python3
"""Writes the ten daily challenges: each challenge's scene (assets/Scenes/DC_N.json) and the route that
proves it can be driven (tools/levels/routes/DC_N.json).

The challenges are played on an airport apron at dusk, a place of their own: a low warm sun, a violet
sky, concrete underfoot, blue taxiway lights along the verges, hangars and lit floodlight masts beyond.
Each is one problem harder than a pack level: tighter gates, stands barely wider than the car, longer
reversing and more gear changes, on courses short and smooth enough that a player on the keys can earn
the third star. Obstacles that line a route are placed from the route's own path, so that their clearance
is the same however the path bends.

Run from anywhere:  python3 tools/levels/challenges.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import Level, Path, ROUTES, start  # noqa: E402
from blocks import Look, ahead, direction  # noqa: E402
from carpark import TurningRamp, top_deck  # noqa: E402
from lining import PARKED_Z, gate, lane, parallel  # noqa: E402

# Dusk: the sun low in the west and orange, a violet sky (a sky of the scene's own lights the floodlights
# and the cars' headlights), a little less fill light than the day.
DUSK = {"name": "Sun", "components": [{"type": "Light", "direction": [0.88, -0.32, 0.36],
                                       "color": [1.0, 0.66, 0.42, 1], "intensity": 1.05, "ambient": 0.42,
                                       "sky": [0.34, 0.22, 0.32, 1]}]}
APRON_LIGHT = [0.25, 0.45, 1.0, 1]
HANGAR_WALL = [0.52, 0.58, 0.66, 1]
HANGAR_DOOR = [0.38, 0.41, 0.46, 1]
HANGAR_ROOF = [0.44, 0.47, 0.5, 1]


def _box(size, offset, colour, **extra):
    m = {"type": "MeshRenderer", "mesh": "box", "size": size, "color": colour, "offset": offset}
    m.update(extra)
    return m


def hangar(x, z, face):
    """A hangar, its doors toward the apron: a block with a low roof ridge and banded doors."""
    parts = [{"type": "StaticCollider", "size": [20, 8, 14], "center": [0, 4, 0]},
             _box([20, 7, 14], [0, 3.5, 0], HANGAR_WALL, texture="Images/Textures/concrete", uvScale=3),
             {"type": "MeshRenderer", "mesh": "wedge", "size": [20.4, 1.6, 14.4], "color": HANGAR_ROOF,
              "offset": [0, 7.8, 0]},
             _box([16, 5.8, 0.1], [0, 2.9, 7.02], HANGAR_DOOR)]
    for i in range(1, 8):
        parts.append(_box([0.12, 5.8, 0.12], [-8 + 2 * i, 2.9, 7.06], [0.3, 0.32, 0.36, 1]))
    parts.append(_box([16.4, 0.35, 0.14], [0, 6.0, 7.06], [0.95, 0.75, 0.1, 1], castShadows=False))
    return {"name": "Hangar", "tag": "ColliderObjects", "position": [x, 0, z], "rotation": [0, face, 0],
            "components": parts}


def apron_light(x, z):
    """A blue taxiway edge light, low on the verge."""
    return {"name": "ApronLight", "position": [x, 0, z], "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.08, 0.35, 0.08], "color": [0.3, 0.3, 0.32, 1],
         "offset": [0, 0.17, 0]},
        _box([0.2, 0.14, 0.2], [0, 0.4, 0], APRON_LIGHT, emissive=[0.4, 0.7, 1.6, 1], castShadows=False)]}


def plant_apron(level, rng, ax, az, bx, bz, outward):
    """The apron's edge: blue taxiway lights along it, floodlight masts, and hangars set back beyond."""
    length = math.hypot(bx - ax, bz - az)
    face = {(0, -1): 0, (0, 1): 180, (-1, 0): 90, (1, 0): -90}[outward]
    n = max(2, int(length // 5))
    for i in range(n + 1):
        t = i / n
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        level.objects.append(apron_light(round(px + outward[0] * 0.8, 2), round(pz + outward[1] * 0.8, 2)))
    m = max(1, int(length // 18))
    for i in range(m):
        t = (i + 0.5) / m
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        level.deco("StreetLampLit", round(px + outward[0] * 2.2, 2), round(pz + outward[1] * 2.2, 2), face)
    k = max(1, int(length // 24))
    for i in range(k):
        if rng.random() < 0.25:
            continue
        t = (i + 0.5) / k
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        d = 15 + rng.uniform(0, 3)
        level.objects.append(hangar(round(px + outward[0] * d, 2), round(pz + outward[1] * d, 2), face))


APRON = Look(sun=DUSK, ground=([0.7, 0.74, 0.82, 1], "Images/Textures/concrete"),
             verge=([0.36, 0.42, 0.36, 1], "Images/Textures/grass"), plant=plant_apron,
             paints=["ParkedCarWhite", "ParkedCarYellow", "ParkedCar"])


class Challenge(Level):
    """A level written as DC_N. Its number seeds the verges and the parked cars' paint apart from the packs'."""
    backdrop = "hills"

    def __init__(self, number, about):
        super().__init__(100 + number, about, look=APRON)
        self.challenge = number

    def write(self):
        self.write_files("DC_%d" % self.challenge)


def stand(L, x, z, heading, gap, back=True):
    """A bay between two cargo containers, `gap` metres of free width between them, a barrier across its
    far end."""
    L.bay(x, z, heading)
    px, pz = direction(heading + 90)
    ax, az = direction(heading)
    for s in (-1, 1):
        L.prop("ContainerBlue" if s < 0 else "ContainerRed", round(x + s * (gap / 2 + 1.25) * px + 0.2 * ax, 3),
               round(z + s * (gap / 2 + 1.25) * pz + 0.2 * az, 3), heading)
    if back:
        L.prop("Barrier", round(x + 3.7 * ax, 3), round(z + 3.7 * az, 3), heading + 90)
    return L


def challenges():
    out = []

    # 1. Down a lane of cones barely wider than the car toward a barrier, then half a turn onto an angled
    # stand between containers.
    L = Challenge(1, "the narrow lane to the angled stand")
    p = start().to(8, 0).turn(6, -45)
    bx, bz = ahead(p, 6.0)
    p.straight(9)
    lane(L, p, 1.5, 2.0, 8.5)
    stand(L, bx, bz, 45, 3.3)
    L.prop("Barrier", 18.6, 0)
    L.leg("forward", 3.5, p)
    out.append(L)

    # 2. Backwards down the lane of bollards and round the corner onto the stand.
    L = Challenge(2, "backwards round onto the stand")
    r = Path(1.35, 0, -90).to(-14, 0).turn(5, 90).straight(9)
    lane(L, r, 1.55, 3.0, 12.0, prop="Bollard")
    stand(L, -19, 9.6, 0, 3.3)
    L.leg("reverse", 2.5, r)
    out.append(L)

    # 3. Parallel parking in a short gap between two tugs, the kerb close behind.
    L = Challenge(3, "the short gap between the tugs")
    parallel(L, 8.1, 12.0)
    out.append(L)

    # 4. The hangar's roof: straight up its narrow ramp, round the tight turn at its top onto the deck, and
    # into the stand ahead, barely wider than the car.
    L = Challenge(4, "up the narrow ramp to the hangar's roof")
    P = top_deck(L, TurningRamp(2.6, 0, 90, width=3.3).straight(11).turn(6.5, 90), 11, 6, 5.6, gap=3.15)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 5. Turn round in the lane between the containers, a hand's width off their doors, then back past the
    # start onto the stand.
    L = Challenge(5, "turn round between the containers")
    for x in (-2, 4, 10):
        L.prop("ContainerBlue", x, 9.0, 90).prop("ContainerGreen", x, -9.0, 90)
    f1 = start().turn(4, -90)
    r1 = Path(2.65, 4, 180).turn(4, -90)
    f2 = Path(6.65, 0, -90).to(-12, 0)
    L.leg("forward", 2.5, f1).leg("reverse", 2.5, r1).leg("forward", 3.5, f2)
    stand(L, -7.0, 0, -90, 3.2)
    out.append(L)

    # 6. Past the angled stands, then backwards into one of them.
    L = Challenge(6, "backwards onto the angled stand")
    f = start().to(15, 0)
    r = Path(15, 0, -90).turn(5.5, -45).straight(9)
    bx, bz = r.x, r.z
    L.leg("forward", 3.5, f).leg("reverse", 2, r)
    h = r.h
    dx, dz = direction(h)
    L.bay(round(bx - 2.0 * dx, 3), round(bz - 2.0 * dz, 3), h)
    px, pz = direction(h + 90)
    for s in (-1, 1):
        L.prop("ParkedCar", round(bx - 2.0 * dx + s * 2.35 * px, 3), round(bz - 2.0 * dz + s * 2.35 * pz, 3), h)
    L.prop("Barrier", round(bx + 1.7 * dx, 3), round(bz + 1.7 * dz, 3), h + 90)
    L.cones(-1, 3.4, 22, 3.4, 7)
    out.append(L)

    # 7. A long way backwards along the line of bollards, one gentle bend, onto the stand at the end.
    L = Challenge(7, "the long line of bollards backwards")
    r = Path(1.35, 0, -90).to(-6, 0).turn(12, -28).straight(3).turn(12, 28).straight(12)
    lane(L, r, 1.55, 2.0, 4.0, every=2.0, prop="Bollard")
    lane(L, r, 2.1, 7.0, 25.0, every=3.0, prop="Bollard")
    lane(L, r, 1.55, 27.0, 31.0, every=2.0, prop="Bollard")
    stand(L, r.x + 2.4, r.z, -90, 3.3)
    L.leg("reverse", 2.5, r)
    out.append(L)

    # 8. Out of a stand backwards, round, and forward onto the stand across the apron.
    L = Challenge(8, "out of one stand, onto another")
    for s in (-1, 1):
        L.prop("ContainerRed", 0.4, s * 2.9, 90)
    L.prop("Barrier", 4.0, 0)
    r = Path(1.35, 0, -90).to(-7, 0).turn(5, 90)
    f = Path(r.x, r.z, 180).turn(6, 90).to(-30, -1)
    L.leg("reverse", 2.5, r).leg("forward", 3, f)
    stand(L, -25, -1, -90, 3.3)
    out.append(L)

    # 9. Backwards from the aisle into the narrow bay between the pillars of the terminal's covered stand.
    L = Challenge(9, "backwards between the terminal's pillars")
    bx = 18
    for x in (4, 10, 28):
        L.prop("Pillar", x, 9.6)
    L.prop("Wall", bx, -4.0, 90)
    L.leg("forward", 3.5, start().to(bx + 6, 0))
    L.leg("reverse", 2, Path(bx + 6, 0, -90).turn(6, 90).to(bx, 14))
    L.bay(bx, 8.7, 0)
    for s in (-1, 1):
        L.prop("Pillar", bx + s * 1.9, 7.0).prop("Pillar", bx + s * 1.9, 11.8)
    L.prop("Wall", bx, 14.0, 90)
    out.append(L)

    # 10. The finale: down the lane, parallel parking backwards into the shortest gap, then forward to
    # straighten in it.
    L = Challenge(10, "the shortest gap, in and straighten")
    x0, gap_len = parallel(L, 8.0, 8.0, straighten=True, short_of=1.2)
    L.leg("forward", 1.5, Path(x0 + 3.4, PARKED_Z, 90).to(x0 + 9.0, PARKED_Z))
    out.append(L)
    return out


def main():
    os.makedirs(ROUTES, exist_ok=True)
    for L in challenges():
        L.verges().write()


if __name__ == "__main__":
    main()
