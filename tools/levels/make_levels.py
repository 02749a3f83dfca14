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

    def to(self, x, z):
        d = math.hypot(x - self.x, z - self.z)
        self.h = math.degrees(math.atan2(x - self.x, z - self.z))
        return self.straight(d)


class Level:
    def __init__(self, number, about):
        self.number = number
        self.about = about
        self.objects = [SUN, {"template": "Objects/Props/Ground", "position": [0, 0, 0]}]
        self.legs = []
        self.spot = None

    def prop(self, name, x, z, rot=0):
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

    def write(self):
        name = "P1_%d" % self.number
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump({"objects": self.objects}, f, indent=1)
            f.write("\n")
        with open(os.path.join(ROUTES, name + ".json"), "w") as f:
            json.dump({"level": name, "about": self.about, "legs": self.legs}, f, indent=1)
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
    return out


def main():
    os.makedirs(ROUTES, exist_ok=True)
    for L in levels():
        L.write()


if __name__ == "__main__":
    main()
