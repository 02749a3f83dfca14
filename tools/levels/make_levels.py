#!/usr/bin/env python3
"""Writes the pack levels: each level's scene (assets/Scenes/P1_N.json) and the
route that proves it can be driven (tools/levels/routes/P1_N.json).

A level is a course on the 120 m ground. The car always starts at the origin
facing +x; a bay is placed by its centre and the heading a car drives into it
(degrees: 0 is +z, 90 is +x, 180 is -z, -90 is -x), and its parking spot lies
at the far end of that heading. Props are the templates under
assets/Objects/Props.

A route is what the autopilot drives (see src/app/Autopilot.h): legs in one
gear along the path of the car's rear axle. Paths are built from straights and
arcs so their curvature suits every car.

Run from anywhere:  python3 tools/levels/make_levels.py
"""
import json
import math
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
ROUTES = os.path.join(ROOT, "tools", "levels", "routes")

SUN = {"name": "Sun", "components": [{"type": "Light", "direction": [-0.4, -1.0, 0.3],
                                      "intensity": 1.15, "ambient": 0.5}]}
REAR_AXLE = -1.35  # the rear axle's x at the start, between the cars' 1.3 and 1.4 m


def direction(h):
    r = math.radians(h)
    return math.sin(r), math.cos(r)


class Path:
    """A travel path: a point and a heading (the direction of travel), grown by
    straights, arcs and lines to points, sampled every half metre."""

    def __init__(self, x, z, heading):
        self.x, self.z, self.h = float(x), float(z), float(heading)
        self.points = [(self.x, self.z)]

    def _add(self, x, z):
        self.x, self.z = x, z
        self.points.append((round(x, 3), round(z, 3)))

    def straight(self, d):
        dx, dz = direction(self.h)
        n = max(1, int(math.ceil(abs(d) / 0.5)))
        x0, z0 = self.x, self.z
        for i in range(1, n + 1):
            self._add(x0 + dx * d * i / n, z0 + dz * d * i / n)
        return self

    def turn(self, radius, angle):
        """Arc of `radius` through `angle` degrees; a positive angle turns the
        heading from +x toward -z (clockwise seen from above, +z down)."""
        s = 1 if angle > 0 else -1
        cx = self.x + s * radius * math.cos(math.radians(self.h))
        cz = self.z - s * radius * math.sin(math.radians(self.h))
        n = max(2, int(math.ceil(abs(math.radians(angle)) * radius / 0.5)))
        h0 = self.h
        for i in range(1, n + 1):
            h = h0 + angle * i / n
            self._add(cx - s * radius * math.cos(math.radians(h)), cz + s * radius * math.sin(math.radians(h)))
        self.h = h0 + angle
        return self

    def shift(self, lateral, length):
        """An S of two equal arcs: `lateral` metres sideways over `length` metres
        ahead; a positive shift goes to the side a positive turn turns to."""
        theta = 2 * math.degrees(math.atan2(abs(lateral), length))
        radius = length / (2 * math.sin(math.radians(theta)))
        s = 1 if lateral > 0 else -1
        return self.turn(radius, s * theta).turn(radius, -s * theta)

    def to(self, x, z):
        d = math.hypot(x - self.x, z - self.z)
        self.h = math.degrees(math.atan2(x - self.x, z - self.z))
        return self.straight(d)


class Level:
    def __init__(self, number, about):
        self.number = number
        self.about = about
        self.objects = [SUN]
        self.legs = []
        self.spot = None

    def prop(self, name, x, z, rot=0):
        if name == "ParkedCar":
            # Parked cars get their paint by where they stand, the same on every build.
            paints = ["ParkedCar"] + sorted(PARKED_COLOURS)
            name = paints[int(abs(x * 7.3 + z * 3.1 + self.number * 5)) % len(paints)]
        o = {"template": "Objects/Props/" + name, "position": [x, 0, z]}
        if rot:
            o["rotation"] = [0, rot, 0]
        self.objects.append(o)
        return self

    def bay(self, x, z, heading):
        self.prop("ParkingBay", x, z, heading)
        dx, dz = direction(heading)
        self.spot = (x + 2.25 * dx, z + 2.25 * dz)
        return self

    def cones(self, x0, z0, x1, z1, n):
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0
            self.prop("Cone", round(x0 + (x1 - x0) * t, 3), round(z0 + (z1 - z0) * t, 3))
        return self

    def leg(self, gear, speed, path):
        self.legs.append({"gear": gear, "speed": speed, "points": [list(p) for p in path.points]})
        return self

    def verges(self):
        """Grass verges round the course with trees and bushes on them: a frame of
        lawn from a margin past everything the level uses out to the ground's
        edge, planted at the same spots on every build."""
        xs, zs = [0.0], [0.0]
        for o in self.objects:
            if "position" in o:
                xs.append(o["position"][0])
                zs.append(o["position"][2])
        for leg in self.legs:
            for x, z in leg["points"]:
                xs.append(x)
                zs.append(z)
        m = 7.0
        x0, x1, z0, z1 = min(xs) - m, max(xs) + m, min(zs) - m, max(zs) + m
        edge = 60.0
        # The ground: drivable everywhere on the 120 m square, drawn as asphalt over the course only;
        # the lawns cover the rest without drawing over it.
        w, d = x1 - x0, z1 - z0
        self.objects.insert(1, {"name": "Ground", "tag": "Ground", "position": [0, 0, 0], "components": [
            {"type": "StaticCollider", "size": [2 * edge, 1, 2 * edge], "center": [0, -0.5, 0]},
            {"type": "MeshRenderer", "mesh": "plane", "size": [round(w, 3), 1, round(d, 3)],
             "offset": [round((x0 + x1) / 2, 3), 0, round((z0 + z1) / 2, 3)], "color": [0.95, 0.95, 0.97, 1],
             "texture": "Images/Textures/asphalt", "uvScale": round(max(w, d) / 4, 2), "castShadows": False}]})
        def lawn(cx, cz, w, d):
            if w <= 0 or d <= 0:
                return
            self.objects.append({"name": "Lawn", "position": [round(cx, 3), 0, round(cz, 3)], "components": [
                {"type": "MeshRenderer", "mesh": "plane", "size": [round(w, 3), 1, round(d, 3)],
                 "color": [0.72, 0.82, 0.66, 1], "texture": "Images/Textures/grass",
                 "uvScale": round(max(w, d) / 6, 2), "castShadows": False}]})
        lawn((-edge + x0) / 2, 0, x0 + edge, 2 * edge)              # west
        lawn((x1 + edge) / 2, 0, edge - x1, 2 * edge)               # east
        lawn((x0 + x1) / 2, (-edge + z0) / 2, x1 - x0, z0 + edge)   # south
        lawn((x0 + x1) / 2, (z1 + edge) / 2, x1 - x0, edge - z1)    # north
        rng = random.Random(self.number * 7919)
        # Trees a little inside the lawn along its edge, bushes between them.
        def plant(ax, az, bx, bz, outward):
            length = math.hypot(bx - ax, bz - az)
            n = max(1, int(length // 8))
            for i in range(n):
                t = (i + 0.5 + rng.uniform(-0.25, 0.25)) / n
                px, pz = ax + (bx - ax) * t, az + (bz - az) * t
                d = 2.5 + rng.uniform(0, 3)
                px += outward[0] * d
                pz += outward[1] * d
                kind = "Tree" if rng.random() < 0.7 else "Bush"
                self.prop(kind, round(px, 2), round(pz, 2), rng.choice((0, 30, 60, 90)))
        plant(x0, z0, x1, z0, (0, -1))
        plant(x0, z1, x1, z1, (0, 1))
        plant(x0, z0, x0, z1, (-1, 0))
        plant(x1, z0, x1, z1, (1, 0))
        return self

    def write(self):
        name = "P1_%d" % self.number
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump({"objects": self.objects}, f, indent=1)
            f.write("\n")
        with open(os.path.join(ROUTES, name + ".json"), "w") as f:
            json.dump({"level": name, "about": self.about, "legs": self.legs}, f, indent=1)
            f.write("\n")


PARKED_COLOURS = {
    "ParkedCarRed": [0.72, 0.16, 0.14, 1],
    "ParkedCarBlue": [0.2, 0.36, 0.66, 1],
    "ParkedCarGreen": [0.2, 0.5, 0.36, 1],
    "ParkedCarYellow": [0.86, 0.68, 0.2, 1],
    "ParkedCarWhite": [0.88, 0.88, 0.9, 1],
}


def write_parked_car_colours():
    """The parked car comes in a few paints: copies of its template with the
    body and roof recoloured."""
    props = os.path.join(ROOT, "assets", "Objects", "Props")
    with open(os.path.join(props, "ParkedCar.json")) as f:
        base = json.load(f)
    grey = base["components"][1]["color"]
    for name, colour in PARKED_COLOURS.items():
        car = json.loads(json.dumps(base))
        car["name"] = name
        for c in car["components"]:
            if c.get("color") == grey:
                c["color"] = colour
        with open(os.path.join(props, name + ".json"), "w") as f:
            json.dump(car, f, indent=1)
            f.write("\n")


def start():
    return Path(REAR_AXLE, 0, 90)


def levels():
    out = []

    # 1. Straight ahead into the bay between two parked cars.
    L = Level(1, "straight ahead into the bay")
    L.bay(14.8, 0, 90)
    L.cones(3, -3.2, 12, -3.2, 4).cones(3, 3.2, 12, 3.2, 4)
    L.prop("Wall", 19.5, 0).prop("ParkedCar", 14.8, -3.2, 90).prop("ParkedCar", 14.8, 3.2, 90)
    L.leg("forward", 4, start().to(20, 0))
    out.append(L)

    # 2. A quarter turn into a bay between parked cars.
    L = Level(2, "a quarter turn into the bay")
    L.bay(10, 7.5, 0).prop("ParkedCar", 6.8, 7.5).prop("ParkedCar", 13.2, 7.5)
    L.prop("Wall", 17, 4).prop("Wall", 10, 12.5, 90)
    L.cones(2, -3.2, 14, -3.2, 5)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, -90).straight(8))
    out.append(L)

    # 3. A kerb across the road: swerve past its end to a bay off the line.
    L = Level(3, "round the kerb")
    L.prop("Kerb", 9, 1.8).bay(16, -3.5, 90).prop("Wall", 20.5, -3.5)
    L.cones(2, -6.5, 14, -6.5, 5).cones(11, 3.2, 20, 3.2, 4)
    L.leg("forward", 3.5, start().to(0, 0).turn(5, 50).turn(5, -50).to(21, -3.57))
    out.append(L)

    # 4. Past a parked car into the bay beside it.
    L = Level(4, "beside the parked car")
    L.prop("ParkedCar", 9, 0, 90).bay(9, -3.2, 90).prop("Barrier", 13, -3.2).prop("Wall", 9, -6.5, 90)
    L.leg("forward", 3, start().to(-1, 0).turn(4.5, 50).turn(4.5, -50).to(14, -3.2))
    out.append(L)

    # 5. Straight back into the bay.
    L = Level(5, "straight back into the bay")
    L.bay(-11, 0, -90).prop("ParkedCar", -11, -3.2, 90).prop("ParkedCar", -11, 3.2, 90)
    L.prop("Wall", -15.5, 0)
    L.cones(-8, -3.2, -2, -3.2, 3).cones(-8, 3.2, -2, 3.2, 3)
    L.leg("reverse", 3, Path(1.35, 0, -90).to(-16, 0))
    out.append(L)

    # 6. A slalom of cone gates, then straight in.
    L = Level(6, "cone gates")
    for x, zc in ((6, 0), (15, -2.2), (24, 0)):
        L.prop("Cone", x, zc - 2.0).prop("Cone", x, zc + 2.0)
    L.bay(33, 0, 90).prop("ParkedCar", 33, -3.2, 90).prop("ParkedCar", 33, 3.2, 90).prop("Wall", 37.7, 0)
    L.leg("forward", 4, start().to(3, 0).shift(2.2, 8).to(12.5, -2.2).shift(-2.2, 8).to(38, 0))
    out.append(L)

    # 7. A right turn into a bay between parked cars.
    L = Level(7, "a right turn into the bay")
    L.bay(9, -9, 180).prop("ParkedCar", 5.8, -9).prop("ParkedCar", 12.2, -9).prop("Wall", 9, -13.8, 90)
    L.cones(0, 3, 14, 3, 6).prop("Wall", 19, -4)
    L.leg("forward", 3.5, start().to(3, 0).turn(6, 90).to(9, -15))
    out.append(L)

    # 8. Down a walled lane and round the corner to the left.
    L = Level(8, "the walled lane")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 5, 2.8, 90).prop("Wall", 18.8, 9.5).prop("Wall", 13.2, 9.5)
    L.prop("Wall", 15, -2.8, 90).bay(16, 11, 0).prop("Wall", 16, 15.5, 90)
    L.leg("forward", 3.5, start().to(10, 0).turn(6, -90).to(16, 16))
    out.append(L)

    # 9. Round the end of a long divider and back to a bay beside the start.
    L = Level(9, "the turn-back")
    L.prop("Wall", 8, 4.5, 90).prop("Wall", -2, 4.5, 90)
    L.bay(3, 9, -90).prop("ParkedCar", 3, 5.9, 90).prop("ParkedCar", 3, 12.1, 90).prop("Wall", -1.5, 9)
    L.prop("Wall", 22, 4.5).cones(4, -3, 16, -3, 5)
    L.leg("forward", 3.5, start().to(13, 0).turn(4.5, -180).to(-3, 9))
    out.append(L)

    # 10. Past the bay, then back into it round a quarter turn.
    L = Level(10, "back in round the corner")
    L.bay(12, -7, 180).prop("ParkedCar", 8.8, -7).prop("ParkedCar", 15.2, -7).prop("Wall", 12, -11.8, 90)
    L.cones(0, 3.5, 20, 3.5, 6)
    L.leg("forward", 3.5, start().to(17, 0))
    L.leg("reverse", 2.5, Path(17, 0, -90).turn(5, -90).to(12, -14))
    out.append(L)

    # 11. Through a gap in a wall.
    L = Level(11, "through the gap")
    L.prop("Wall", 10, -4.6).prop("Wall", 10, 8.6).bay(20, 2, 90).prop("Wall", 24.7, 2)
    L.prop("ParkedCar", 20, -1.2, 90).prop("ParkedCar", 20, 5.2, 90)
    L.leg("forward", 3.5, start().to(0, 0).shift(-2, 6).to(25, 2))
    out.append(L)

    # 12. Into a row of parked cars.
    L = Level(12, "the row of parked cars")
    for x in (4, 7.2, 13.6, 16.8):
        L.prop("ParkedCar", x, -7)
    for x in (6, 9.2, 12.4, 15.6):
        L.prop("ParkedCar", x, 7)
    L.bay(10.4, -7, 180).prop("Wall", 10.4, -11.8, 90)
    L.leg("forward", 3.5, start().to(4.4, 0).turn(6, 90).to(10.4, -13))
    out.append(L)

    # 13. A chicane of barriers between walls.
    L = Level(13, "the chicane")
    L.prop("Wall", 5, -4.5, 90).prop("Wall", 15, -4.5, 90).prop("Wall", 5, 4.5, 90).prop("Wall", 15, 4.5, 90)
    L.prop("Barrier", 7, -1.3).prop("Barrier", 17, 1.4)
    L.bay(29, 0, 90).prop("Wall", 33.7, 0).prop("ParkedCar", 29, -3.2, 90).prop("ParkedCar", 29, 3.2, 90)
    L.leg("forward", 3, start().to(-0.5, 0).shift(-1.8, 5.5).to(9.2, 1.8).shift(3.6, 7.5)
          .to(19.5, -1.8).shift(-1.8, 5.5).to(34, 0))
    out.append(L)

    # 14. A long way back down a lane of cones.
    L = Level(14, "the long way back")
    L.cones(-3, -2.2, -21, -2.2, 7).cones(-3, 2.2, -21, 2.2, 7)
    L.bay(-25, 0, -90).prop("Wall", -29.7, 0).prop("ParkedCar", -25, -3.2, 90).prop("ParkedCar", -25, 3.2, 90)
    L.leg("reverse", 3, Path(1.35, 0, -90).to(-30, 0))
    out.append(L)

    # 15. Past the bay, then back into it on the left.
    L = Level(15, "back in on the left")
    L.bay(12, 7, 0).prop("ParkedCar", 8.8, 7).prop("ParkedCar", 15.2, 7).prop("Wall", 12, 11.8, 90)
    L.prop("Wall", 10, -3.5, 90)
    L.leg("forward", 3.5, start().to(17, 0))
    L.leg("reverse", 2.5, Path(17, 0, -90).turn(5, 90).to(12, 14))
    out.append(L)

    # 16. An S-bend between walls.
    L = Level(16, "the S-bend")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 17.5, 3).prop("Wall", 18, 19, 90).prop("Wall", 10.5, 12)
    L.cones(10, 2.5, 11.5, 4.5, 2).cones(17, 12.5, 18.5, 13.5, 2)
    L.bay(26, 16, 90).prop("Wall", 30.7, 16)
    L.leg("forward", 3.5, start().to(8, 0).turn(6, -90).to(14, 10).turn(6, 90).to(31, 16))
    out.append(L)

    # 17. Into a garage.
    L = Level(17, "the garage")
    L.prop("Wall", 12.2, -17).prop("Wall", 15.8, -17).prop("Wall", 14, -21.7, 90)
    L.bay(14, -17, 180).cones(0, 3, 20, 3, 6)
    L.leg("forward", 3, start().to(8, 0).turn(6, 90).to(14, -22))
    out.append(L)

    # 18. Parallel parking: back into the gap between two parked cars.
    L = Level(18, "parallel parking")
    L.prop("ParkedCar", 5.5, -3.4, 90).prop("ParkedCar", 18, -3.4, 90).bay(11.5, -3.4, -90)
    L.prop("Kerb", 11.5, -5.6, 90).prop("Kerb", 5.5, -5.6, 90).prop("Kerb", 17.5, -5.6, 90)
    L.cones(0, 3.5, 22, 3.5, 8)
    L.leg("forward", 3.5, start().to(17.5, 0))
    L.leg("reverse", 2, Path(17.5, 0, -90).shift(-3.4, 7).to(4, -3.4))
    out.append(L)

    # 19. Round the divider, then back into a bay on the way home.
    L = Level(19, "round and back in")
    L.prop("Wall", 3, 5, 90).prop("Wall", 13, 5, 90)
    L.bay(8, 17.5, 0).prop("ParkedCar", 4.8, 17.5).prop("ParkedCar", 11.2, 17.5).prop("Wall", 8, 22.3, 90)
    L.prop("Wall", 27.5, 5).cones(2, -3.2, 18, -3.2, 5)
    L.leg("forward", 3.5, start().to(19, 0).turn(5, -180).to(3, 10))
    L.leg("reverse", 2.5, Path(3, 10, 90).turn(5, -90).to(8, 23))
    out.append(L)

    # 20. A zig-zag: right, then left, to a bay between parked cars.
    L = Level(20, "the zig-zag")
    L.prop("Wall", 17.5, -3).cones(6.5, -2.5, 7.5, -4, 2).cones(12.5, -12, 13.5, -13.5, 2)
    L.prop("Wall", 2.5, -13, 0)
    L.bay(25, -16, 90).prop("ParkedCar", 25, -19.2, 90).prop("ParkedCar", 25, -12.8, 90).prop("Wall", 29.7, -16)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, 90).to(10, -10).turn(6, -90).to(30, -16))
    out.append(L)

    # 21. Backwards round a corner into a bay.
    L = Level(21, "backwards round the corner")
    L.prop("Wall", 4.5, 0).bay(-10, 8, 0).prop("ParkedCar", -13.2, 8).prop("ParkedCar", -6.8, 8)
    L.prop("Wall", -10, 12.8, 90).cones(-4, 2.5, -2.5, 4, 2).cones(-14, -3, -2, -3, 5)
    L.leg("reverse", 2.5, Path(1.35, 0, -90).to(-5, 0).turn(5, 90).to(-10, 13))
    out.append(L)

    # 22. Backwards into a garage.
    L = Level(22, "backwards into the garage")
    L.prop("Wall", 8.2, -15).prop("Wall", 11.8, -15).prop("Wall", 10, -19.7, 90)
    L.bay(10, -15, 180).cones(0, 3.2, 22, 3.2, 7)
    L.leg("forward", 3.5, start().to(15, 0))
    L.leg("reverse", 2, Path(15, 0, -90).turn(5, -90).to(10, -20))
    out.append(L)

    # 23. Turn round in the street to the bay behind.
    L = Level(23, "turn round in the street")
    L.prop("Wall", -10, -8, 90).prop("Wall", 0, -8, 90).prop("Wall", 10, -8, 90)
    L.prop("Wall", -10, 8, 90).prop("Wall", 0, 8, 90).prop("Wall", 10, 8, 90)
    L.bay(-10, 0, -90).prop("ParkedCar", -10, -3.2, 90).prop("ParkedCar", -10, 3.2, 90).prop("Wall", -14.7, 0)
    L.leg("forward", 2.5, start().turn(4, -90))
    L.leg("reverse", 2.5, Path(2.65, 4, 180).turn(4, -90))
    L.leg("forward", 3.5, Path(6.65, 0, -90).to(-15, 0))
    out.append(L)

    # 24. Parallel parking in a shorter gap.
    L = Level(24, "the short gap")
    L.prop("ParkedCar", 6, -3.4, 90).prop("ParkedCar", 18.4, -3.4, 90).prop("ParkedCar", 23.6, -3.4, 90)
    L.bay(11.6, -3.4, -90).prop("Kerb", 11.6, -5.6, 90).prop("Kerb", 5.6, -5.6, 90).prop("Kerb", 17.6, -5.6, 90)
    L.prop("ParkedCar", 14, 3.6, 90).prop("ParkedCar", 4, 3.6, 90)
    L.leg("forward", 3, start().to(17.3, 0))
    L.leg("reverse", 2, Path(17.3, 0, -90).shift(-3.4, 6.6).to(4, -3.4))
    out.append(L)

    # 25. Through the walled lanes, then back into a bay off the last one.
    L = Level(25, "the lanes")
    L.prop("Wall", 4, -3, 90).prop("Wall", 4, 3, 90).prop("Wall", 16, 2).prop("Wall", 9.2, -11)
    L.prop("Wall", 15.8, -8).prop("Wall", 20, -20.5, 90)
    L.bay(20, -10.5, 0).prop("ParkedCar", 23.2, -10.5).prop("Wall", 20, -5.8, 90)
    L.leg("forward", 3.5, start().to(6.5, 0).turn(6, 90).to(12.5, -12).turn(5, -90).to(24.5, -17))
    L.leg("reverse", 2, Path(24.5, -17, -90).turn(4.5, 90).to(20, -6))
    out.append(L)

    # 26. Backwards through a slalom of cone gates.
    L = Level(26, "the backwards slalom")
    for x, zc in ((-6, 0), (-14, 2), (-22, 0)):
        L.prop("Cone", x, zc - 2.1).prop("Cone", x, zc + 2.1)
    L.bay(-30, 0, -90).prop("ParkedCar", -30, -3.2, 90).prop("ParkedCar", -30, 3.2, 90).prop("Wall", -34.7, 0)
    L.leg("reverse", 2.5, Path(1.35, 0, -90).to(-6.5, 0).shift(2, 7).to(-15, 2).shift(-2, 7).to(-35, 0))
    out.append(L)

    # 27. The car park: up the aisle, past the free bay and back into it.
    L = Level(27, "the car park")
    for z in (9, 15.4, 21.8, 28.2):
        L.prop("ParkedCar", 4.5, z, 90)
    for z in (9, 12.2, 21.8, 25):
        L.prop("ParkedCar", 15.5, z, 90)
    L.prop("ParkedCar", 15.5, 15.4, 90)
    L.bay(15.5, 18.6, 90).prop("Wall", 20.2, 18.6).prop("Wall", 10, 34, 90).prop("Wall", 10, -4, 90)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, -90).to(10, 22.6))
    L.leg("reverse", 2, Path(10, 22.6, 180).turn(4, -90).to(19, 18.6))
    out.append(L)

    # 28. The finale: the gates, round the divider and parallel parking on the way back.
    L = Level(28, "the finale")
    for x, zc in ((6, 0), (14, -2)):
        L.prop("Cone", x, zc - 2.0).prop("Cone", x, zc + 2.0)
    L.prop("Wall", 8, 4.5, 90).prop("Wall", -2, 4.5, 90)
    L.prop("ParkedCar", 2.4, 12.4, 90).prop("ParkedCar", 15.5, 12.4, 90).bay(9, 12.4, 90)
    L.prop("Kerb", 9, 14.6, 90).prop("Kerb", 3, 14.6, 90).prop("Kerb", 15, 14.6, 90)
    L.leg("forward", 3.5, start().to(5, 0).shift(2, 6).to(15, -2).shift(-2, 5).to(21, 0).turn(4.5, -180)
          .to(3.5, 9))
    L.leg("reverse", 2, Path(3.5, 9, 90).shift(-3.4, 6.6).to(20, 12.4))
    out.append(L)
    return out


def main():
    os.makedirs(ROUTES, exist_ok=True)
    write_parked_car_colours()
    for L in levels():
        L.verges().write()


if __name__ == "__main__":
    main()
