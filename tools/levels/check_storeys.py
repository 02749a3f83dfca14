#!/usr/bin/env python3
"""Checks the car parks of the multi-storey levels in their written scenes, as the game builds them:

- the wheels find ground all the way: under each wheel of a car driving the route, the top of the highest
  drivable collider (the ground, a ramp segment, the deck) is where the ramp and the deck say it is, within
  2 cm, so the ramp has no gap between its segments and no step where it meets the deck;
- the chase camera (4.7 m behind the car and 4.52 m above it) never sits inside a solid collider, the deck,
  a pillar or a wall: the player sees the car all the way up;
- the deck's edge is walled: a point just past its edge, beside the ramp's opening, meets a parapet.

    python3 tools/levels/check_storeys.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
from blocks import ROOT, SCENES, direction  # noqa: E402

WHEEL_TRACK = 0.8     # m either side of the middle
WHEELBASE = 2.6       # m from the rear axle to the front
CAMERA_BEHIND, CAMERA_UP = 4.7, 4.52
TOLERANCE = 0.02


def _rotation(euler):
    """The rotation matrix of Euler angles (degrees) as the game turns objects: about z, then x, then y."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(_mul(ry, rx), rz)


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Box:
    """A collider box in world terms: its centre, its axes (the columns of its rotation) and half sizes."""

    def __init__(self, tag, centre, rot, half):
        self.tag, self.centre, self.rot, self.half = tag, centre, rot, half

    def local(self, p):
        d = [p[i] - self.centre[i] for i in range(3)]
        return [sum(self.rot[k][i] * d[k] for k in range(3)) for i in range(3)]

    def contains(self, p, margin=0.0):
        q = self.local(p)
        return all(abs(q[i]) <= self.half[i] + margin for i in range(3))

    def top_at(self, x, z):
        """The height of the box's top face above a ground point, or None when the point is off it."""
        up = [self.rot[0][1], self.rot[1][1], self.rot[2][1]]  # the box's own up axis, in world terms
        if up[1] < 0.5:
            return None
        # The top face: centre + up * half_y; solve for y on that plane at (x, z).
        top = [self.centre[i] + up[i] * self.half[1] for i in range(3)]
        y = top[1] - (up[0] * (x - top[0]) + up[2] * (z - top[2])) / up[1]
        q = self.local([x, y, z])
        if abs(q[0]) <= self.half[0] + 1e-4 and abs(q[2]) <= self.half[2] + 1e-4:
            return y
        return None


def boxes(scene):
    """Every collider box of a scene, the props' templates opened."""
    out = []

    def walk(o, pos, rot, tag):
        if "template" in o:
            with open(os.path.join(ROOT, "assets", o["template"] + ".json")) as f:
                t = json.load(f)
            t = dict(t, position=o.get("position", [0, 0, 0]), rotation=o.get("rotation", [0, 0, 0]))
            o = t
        p = _apply(rot, o.get("position", [0, 0, 0]))
        wpos = [pos[i] + p[i] for i in range(3)]
        wrot = _mul(rot, _rotation(o.get("rotation", [0, 0, 0])))
        tag = o.get("tag", tag)
        for c in o.get("components", []):
            if c["type"] in ("StaticCollider", "BoxCollider") and not c.get("trigger"):
                cen = _apply(wrot, c.get("center", [0, 0, 0]))
                out.append(Box(tag, [wpos[i] + cen[i] for i in range(3)], wrot, [s / 2 for s in c["size"]]))
        for ch in o.get("children", []):
            walk(ch, wpos, wrot, tag)

    ident = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    for o in scene["objects"]:
        walk(o, [0, 0, 0], ident, None)
    return out


def ground_under(solid, x, z):
    tops = [b.top_at(x, z) for b in solid if b.tag in ("Ramp", "Ground")]
    tops = [t for t in tops if t is not None]
    return max(tops) if tops else None


def check(L):
    name = catalogue.name_of(L)
    with open(os.path.join(SCENES, name + ".json")) as f:
        every = boxes(json.load(f))
    near = [b for b in every if b.tag != "Ground"]
    failures = []
    drove = False
    for leg in L.route_legs():
        pts = leg["points"]
        back = leg["gear"] == "reverse"
        for (ax, az), (bx, bz) in zip(pts, pts[1:]):
            d = math.hypot(bx - ax, bz - az)
            if d < 1e-6:
                continue
            hx, hz = (bx - ax) / d, (bz - az) / d
            if back:
                hx, hz = -hx, -hz
            for along in (0.0, WHEELBASE):
                for side in (-WHEEL_TRACK, WHEEL_TRACK):
                    wx, wz = ax + hx * along + hz * side, az + hz * along - hx * side
                    want = L.floor_at(wx, wz)
                    got = ground_under(every, wx, wz)
                    if got is None or abs(got - want) > TOLERANCE:
                        failures.append("%s: a wheel at (%.2f, %.2f) finds the ground at %s m, the car park says "
                                        "%.2f m" % (name, wx, wz, "no height" if got is None else "%.3f" % got, want))
            mx, mz = ax + hx * WHEELBASE / 2, az + hz * WHEELBASE / 2
            cam = [mx - hx * CAMERA_BEHIND, L.floor_at(mx, mz) + CAMERA_UP, mz - hz * CAMERA_BEHIND]
            inside = [b for b in near if b.contains(cam)]
            if inside:
                failures.append("%s: with the car at (%.2f, %.2f) the chase camera is inside a %s collider" % (
                    name, mx, mz, inside[0].tag))
            drove = True
    for deck in (f for f in L.floors if hasattr(f, "openings")):
        # Just past the deck's edge beside the ramp's opening, at a car's bumper height on the deck.
        for side, a, b in deck.openings:
            for t in (a - 0.8, b + 0.8):
                p = {"x0": (deck.x0 + 0.1, t), "x1": (deck.x1 - 0.1, t), "z0": (t, deck.z0 + 0.1),
                     "z1": (t, deck.z1 - 0.1)}[side]
                probe = [p[0], deck.height + 0.5, p[1]]
                if not any(bx.tag == "ColliderObjects" and bx.contains(probe, 0.05) for bx in near):
                    failures.append("%s: the deck's edge at (%.2f, %.2f) beside the ramp has no parapet" % (
                        name, p[0], p[1]))
    if not drove:
        failures.append("%s: no route to drive" % name)
    return failures[:5]


def main():
    levels = [L for L in catalogue.everything() if L.floors]
    failures = [f for L in levels for f in check(L)]
    for f in failures:
        print(f)
    print("%d multi-storey levels checked, %d problems" % (len(levels), len(failures)))
    return 1 if failures or not levels else 0


if __name__ == "__main__":
    sys.exit(main())
