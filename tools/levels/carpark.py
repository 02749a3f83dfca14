"""The multi-storey car park's blocks: a deck (the upper floor, a solid storey with a parapet round its top
and the lower floor's pillars and dark openings round its sides) and a turning ramp that winds up to it.

Both are drivable ground (tag "Ramp"); their walls, parapets and rails are obstacles, so a car that runs off
the deck's edge or the ramp's side hits a wall and crashes. The car's wheels ray-cast onto the ramp's
segments, each a slab tilted to the ramp's slope and turned a little further round than the one below.

A level holds them in `Level.floors`; its `height_at` knows their tops, so a bay or a parked car placed on
the deck stands on it. Everything is in world terms (a mirrored level's turns are mirrored before they get
here).
"""
import math

from blocks import (CAR_AHEAD, CAR_HALF, RAMP_ARROW, RAMP_CONCRETE, RAMP_DARK, RAMP_STRIPE, _box, _r, direction, slot,
                    start)

STOREY = 1.0          # m, the deck's top above the street: a half storey up (the cars climb about 3 degrees briskly)
PARAPET = 0.9         # m, the parapet's height round the deck's top
PARAPET_THICK = 0.3
RAMP_WALL = 0.8       # m, the turning ramp's side walls above its surface
RAMP_WALL_THICK = 0.3
STEP = 7.5            # degrees of turn each ramp segment covers
FACADE = [0.58, 0.58, 0.56, 1]
OPENING = [0.1, 0.1, 0.11, 1]
DECK_LINE = [0.95, 0.95, 0.95, 1]


def _rect(cx, cz, hx, hz, along, across):
    rx, rz = hz, -hx
    return [(cx + hx * a * along / 2 + rx * s * across / 2, cz + hz * a * along / 2 + rz * s * across / 2)
            for a, s in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


class Deck:
    """The upper floor: an axis-aligned rectangle (x0..x1, z0..z1) `height` m up, solid down to the ground,
    with a parapet along its edges but for the `openings` (side, from, to): side one of "x0", "x1", "z0",
    "z1", the opening's span along that side in world metres."""

    def __init__(self, x0, x1, z0, z1, height=STOREY, openings=()):
        self.x0, self.x1, self.z0, self.z1 = min(x0, x1), max(x0, x1), min(z0, z1), max(z0, z1)
        self.height = height
        self.openings = list(openings)

    def height_at(self, x, z):
        if self.x0 <= x <= self.x1 and self.z0 <= z <= self.z1:
            return self.height
        return None

    def _sides(self):
        """Each side as (name, start point, end point, outward normal)."""
        x0, x1, z0, z1 = self.x0, self.x1, self.z0, self.z1
        return [("z0", (x0, z0), (x1, z0), (0, -1)), ("z1", (x0, z1), (x1, z1), (0, 1)),
                ("x0", (x0, z0), (x0, z1), (-1, 0)), ("x1", (x1, z0), (x1, z1), (1, 0))]

    def _runs(self, name, a, b):
        """The stretches of a side (as parameter spans 0..length) the parapet stands on."""
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        cuts = []
        for side, f, t in self.openings:
            if side != name:
                continue
            along = (lambda p: p - a[0]) if name in ("z0", "z1") else (lambda p: p - a[1])
            cuts.append((max(0.0, min(along(f), along(t))), min(length, max(along(f), along(t)))))
        runs, at = [], 0.0
        for f, t in sorted(cuts):
            if f > at:
                runs.append((at, f))
            at = max(at, t)
        if at < length:
            runs.append((at, length))
        return [(f, t) for f, t in runs if t - f > 0.05]

    def walls(self):
        """The parapet's stretches as ground rectangles (centre x, centre z, along x, along z), set just
        inside the deck's edge; the lower floor's sides lie under them."""
        out = []
        for name, a, b, (nx, nz) in self._sides():
            ux, uz = (1, 0) if name in ("z0", "z1") else (0, 1)
            for f, t in self._runs(name, a, b):
                mid = (f + t) / 2
                cx = a[0] + ux * mid - nx * PARAPET_THICK / 2
                cz = a[1] + uz * mid - nz * PARAPET_THICK / 2
                length = t - f
                out.append((cx, cz, length if ux else PARAPET_THICK, length if uz else PARAPET_THICK))
        return out

    def obstacles(self):
        out = []
        for cx, cz, sx, sz in self.walls():
            out.append(("Wall", [(cx - sx / 2, cz - sz / 2), (cx + sx / 2, cz - sz / 2), (cx + sx / 2, cz + sz / 2),
                                 (cx - sx / 2, cz + sz / 2)]))
        return out

    def outline(self):
        return [(self.x0, self.z0), (self.x1, self.z0), (self.x1, self.z1), (self.x0, self.z1)]

    def scene(self):
        """The storey: a concrete block to drive on, its sides the lower floor's pillars with dark openings
        between them under a band of slab, a striped parapet on top and a yellow line inside it."""
        h = self.height
        w, d = self.x1 - self.x0, self.z1 - self.z0
        cx, cz = (self.x0 + self.x1) / 2, (self.z0 + self.z1) / 2
        parts = [{"type": "StaticCollider", "size": [_r(w), _r(h), _r(d)], "center": [0, _r(h / 2), 0]},
                 _box([w, h, d], [0, h / 2, 0], RAMP_CONCRETE, texture="Images/Textures/concrete",
                      uvScale=_r(max(w, d) / 4), castShadows=False)]
        children = []
        # The lower floor seen through its openings: dark bays between pillars, a slab band above them.
        for name, a, b, (nx, nz) in self._sides():
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            ux, uz = (1, 0) if name in ("z0", "z1") else (0, 1)
            n = max(1, int(round(length / 5.0)))
            for i in range(n):
                f, t = length * i / n + 0.35, length * (i + 1) / n - 0.35
                mid = (f + t) / 2
                px, pz = a[0] + ux * mid - cx + nx * 0.01, a[1] + uz * mid - cz + nz * 0.01
                size = [t - f if ux else 0.02, h - 0.7, t - f if uz else 0.02]
                parts.append(_box(size, [px, (h - 0.7) / 2 + 0.05, pz], OPENING, castShadows=False))
            for i in range(n + 1):
                mid = length * i / n
                px, pz = a[0] + ux * mid - cx + nx * 0.06, a[1] + uz * mid - cz + nz * 0.06
                parts.append(_box([0.6, h, 0.6], [px, h / 2, pz], FACADE))
            parts.append(_box([length + 0.14 if ux else 0.1, 0.6, length + 0.14 if uz else 0.1],
                              [a[0] + ux * length / 2 - cx + nx * 0.06, h - 0.3, a[1] + uz * length / 2 - cz + nz * 0.06],
                              FACADE))
        # The lower floor's sides are walls to a car on the ground; its top is the deck to drive on.
        for name, a, b, (nx, nz) in self._sides():
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            ux, uz = (1, 0) if name in ("z0", "z1") else (0, 1)
            px, pz = a[0] + ux * length / 2 - cx + nx * 0.2, a[1] + uz * length / 2 - cz + nz * 0.2
            children.append({"name": "LowerWall", "tag": "ColliderObjects", "position": [_r(px), 0, _r(pz)],
                             "components": [{"type": "StaticCollider",
                                             "size": [_r(length + 0.4 if ux else 0.4), _r(h - 0.15),
                                                      _r(length + 0.4 if uz else 0.4)],
                                             "center": [0, _r((h - 0.15) / 2), 0]}]})
        for wx, wz, sx, sz in self.walls():
            comps = [{"type": "StaticCollider", "size": [_r(sx), PARAPET, _r(sz)], "center": [0, 0, 0]},
                     _box([sx, PARAPET, sz], [0, 0, 0], FACADE, texture="Images/Textures/concrete",
                          uvScale=_r(max(sx, sz) / 4)),
                     _box([sx + 0.02, 0.16, sz + 0.02], [0, PARAPET / 2 - 0.12, 0], RAMP_STRIPE, castShadows=False)]
            children.append({"name": "Parapet", "tag": "ColliderObjects",
                             "position": [_r(wx - cx), _r(h + PARAPET / 2), _r(wz - cz)], "components": comps})
        return {"name": "Deck", "tag": "Ramp", "position": [_r(cx), 0, _r(cz)], "components": parts,
                "children": children}


class TurningRamp:
    """A ramp that winds up from the ground to a deck: its middle line drawn as a route's path is (from a
    foot at (x, z) in `heading`, then `straight` and `turn` as on a Path), `width` m between its walls, rising
    evenly along that line from `y0` to `y1` (keep it to about 4 degrees: every car climbs that)."""

    def __init__(self, x, z, heading, y1=STOREY, y0=0.0, width=3.8):
        self.nodes = [(float(x), float(z), float(heading), 0.0)]  # (x, z, heading, distance along) per joint
        self.pieces = []  # ("straight", d) and ("turn", radius, angle), as drawn
        self.bends = []   # per stretch between two joints: (radius, angle) of its turn, None on a straight
        self.y0, self.y1, self.width = y0, y1, width

    @property
    def length(self):
        return self.nodes[-1][3]

    @property
    def angle(self):
        return math.degrees(math.atan2(self.y1 - self.y0, self.length))

    def follow(self, path):
        """A route's path (a Path standing at the ramp's foot) driven up the ramp's middle line."""
        for piece in self.pieces:
            getattr(path, piece[0])(*piece[1:])
        return path

    def straight(self, d):
        self.pieces.append(("straight", d))
        return self._run(d, None)

    def _run(self, d, bend, steps=1):
        """Joints along `d` m of the middle line turning by `bend` (radius, angle) or straight on; for the
        first car's length after a different stretch the ramp keeps that one's width too (see sides)."""
        before = self.bends[-1][0] if self.bends else None
        carry = before if before != bend else (self.bends[-1][1] if self.bends else None)
        x, z, h, s = self.nodes[-1]
        if bend is None:
            cuts = [min(d, CAR_AHEAD), d] if carry else [d]
        else:
            r, angle = bend
            n = max(1, int(math.ceil(abs(angle) / STEP)))
            cuts = [abs(math.radians(angle)) * r * i / n for i in range(1, n + 1)]
        done = 0.0
        for cut in cuts:
            if cut - done <= 1e-6:
                continue
            if bend is None:
                dx, dz = direction(h)
                nx, nz, nh = x + dx * cut, z + dz * cut, h
            else:
                r, angle = bend
                sign = 1 if angle > 0 else -1
                cx = x + sign * r * math.cos(math.radians(h))
                cz = z - sign * r * math.sin(math.radians(h))
                nh = h + sign * math.degrees(cut / r)
                nx = cx - sign * r * math.cos(math.radians(nh))
                nz = cz + sign * r * math.sin(math.radians(nh))
            self.nodes.append((nx, nz, nh, s + cut))
            self.bends.append((bend, carry if done < CAR_AHEAD else None))
            done = cut
        return self

    def turn(self, radius, angle):
        """An arc as Path.turn draws it, in joints every STEP degrees or less."""
        self.pieces.append(("turn", radius, angle))
        return self._run(0, (radius, angle))

    def _y(self, s):
        return self.y0 + (self.y1 - self.y0) * s / self.length

    def sides(self, bends):
        """The ramp's half widths (left, right of the way up) along a stretch turning by the first of `bends`
        (or straight on) a car's length after the second: round a bend the outside is wider by as much as a
        car's front corner swings out past its side while its rear axle keeps to the middle line, and out of
        one it goes on swinging for a car's length."""
        left = right = self.width / 2
        for bend in bends:
            if bend is None:
                continue
            r, angle = bend
            swing = math.hypot(r + CAR_HALF, CAR_AHEAD) - (r + CAR_HALF)
            # A positive turn bends right (toward local +x): its outside is on the left.
            if angle > 0:
                left = max(left, self.width / 2 + swing)
            else:
                right = max(right, self.width / 2 + swing)
        return left, right

    def segments(self):
        """Each stretch between two joints as a chord: (middle x, middle z, heading, chord length, height at
        its start, height at its end, half width left, half width right)."""
        out = []
        for (ax, az, _, sa), (bx, bz, _, sb), bend in zip(self.nodes, self.nodes[1:], self.bends):
            heading = math.degrees(math.atan2(bx - ax, bz - az))
            out.append(((ax + bx) / 2, (az + bz) / 2, heading, math.hypot(bx - ax, bz - az), self._y(sa), self._y(sb))
                       + self.sides(bend))
        return out

    def top(self):
        """Where the ramp meets the deck: its last joint (x, z, heading) and its half widths there."""
        x, z, h, _ = self.nodes[-1]
        return (x, z, h) + self.sides(self.bends[-1])

    def _length(self, i, left, right):
        """A segment's slab length along its chord: long enough to overlap the next round the outside of a
        bend."""
        bend = abs(self.nodes[i + 1][2] - self.nodes[i][2])
        return math.hypot(self.nodes[i + 1][0] - self.nodes[i][0], self.nodes[i + 1][1] - self.nodes[i][1]) + \
            2 * max(left, right) * math.tan(math.radians(bend / 2)) + 0.1

    def height_at(self, x, z):
        """The top of the highest slab over a ground point (where two overlap round a bend, the wheel
        meets the higher), or None off the ramp."""
        best = None
        for i, (mx, mz, h, chord, ya, yb, left, right) in enumerate(self.segments()):
            hx, hz = direction(h)
            along = (x - mx) * hx + (z - mz) * hz
            across = (x - mx) * hz - (z - mz) * hx
            if abs(along) <= self._length(i, left, right) / 2 and -left - 0.05 <= across <= right + 0.05:
                y = (ya + yb) / 2 + (yb - ya) * along / chord
                best = y if best is None else max(best, y)
        return best

    def _wall(self, seg, side):
        mx, mz, h, chord = seg[:4]
        hx, hz = direction(h)
        off = side * ((seg[7] if side > 0 else seg[6]) + RAMP_WALL_THICK / 2)
        return mx + hz * off, mz - hx * off, hx, hz, chord + 0.25

    def rails(self):
        """The side walls' ground rectangles, a stretch of each beside every segment."""
        out = []
        for seg in self.segments():
            for side in (-1, 1):
                cx, cz, hx, hz, length = self._wall(seg, side)
                out.append(_rect(cx, cz, hx, hz, length, RAMP_WALL_THICK))
        return out

    def obstacles(self):
        return [("Rail", c) for c in self.rails()]

    def outline(self):
        """The corners of the ramp's ground and walls, for the course's bounds."""
        return [c for quad in self.strips(RAMP_WALL_THICK) for c in quad]

    def strips(self, grow=0.0):
        """The ramp's ground in quadrilaterals from joint to joint, lowest first, for the level sheet."""
        out = []
        for (ax, az, ah, _), (bx, bz, bh, _), bend in zip(self.nodes, self.nodes[1:], self.bends):
            (ahx, ahz), (bhx, bhz) = direction(ah), direction(bh)
            left, right = self.sides(bend)
            left, right = left + grow, right + grow
            out.append([(ax - ahz * left, az + ahx * left), (bx - bhz * left, bz + bhx * left),
                        (bx + bhz * right, bz - bhx * right), (ax + ahz * right, az - ahx * right)])
        return out

    def scene(self):
        """Each segment a slab along its chord, tilted to the slope, deep enough to reach under the ground at
        its foot and long enough to overlap the next round the outside of a bend; walls on both sides in
        yellow and black stretches, yellow edge lines and white arrows up the middle."""
        t = math.radians(self.angle)
        children = []
        for i, (mx, mz, heading, chord, ya, yb, left, right) in enumerate(self.segments()):
            ls = self._length(i, left, right) / math.cos(t)
            ymid = (ya + yb) / 2
            thick = ymid + 0.6
            # The slab's middle: the surface's middle, down its normal by half the thickness.
            cy = ymid - thick / 2 * math.cos(t)
            dz = thick / 2 * math.sin(t)
            total = left + right + 0.1
            mid = (right - left) / 2  # the slab's middle, across (local +x is the right of the way up)
            parts = [{"type": "StaticCollider", "size": [_r(total), _r(thick), _r(ls)], "center": [_r(mid), 0, 0]},
                     _box([total, thick, ls], [mid, 0, 0], RAMP_CONCRETE, texture="Images/Textures/concrete",
                          uvScale=_r(ls / 4), castShadows=False)]
            top = thick / 2
            for edge in (-left + 0.15, right - 0.15):
                parts.append(_box([0.12, 0.02, ls], [edge, top + 0.005, 0], RAMP_STRIPE, castShadows=False))
            kids = []
            if i % 3 == 1:
                for side in (-1, 1):
                    kids.append({"name": "Arrow", "position": [_r(side * 0.42), _r(top + 0.006), -0.3],
                                 "rotation": [0, side * -45, 0],
                                 "components": [_box([0.2, 0.02, 1.25], [0, 0, 0], RAMP_ARROW, castShadows=False)]})
            wl = (chord + 0.25) / math.cos(t)
            for across in (-left - RAMP_WALL_THICK / 2, right + RAMP_WALL_THICK / 2):
                comps = [{"type": "StaticCollider", "size": [RAMP_WALL_THICK, RAMP_WALL, _r(wl)], "center": [0, 0, 0]},
                         _box([RAMP_WALL_THICK, RAMP_WALL, wl], [0, 0, 0], RAMP_DARK if i % 2 == 0 else RAMP_STRIPE)]
                kids.append({"name": "RampWall", "tag": "ColliderObjects",
                             "position": [_r(across), _r(top + RAMP_WALL / 2), 0], "components": comps})
            slab = {"name": "Slope", "tag": "Ramp", "position": [0, _r(cy), _r(dz)],
                    "rotation": [_r(-self.angle), 0, 0], "components": parts, "children": kids}
            children.append({"name": "RampSegment", "position": [_r(mx), 0, _r(mz)], "rotation": [0, _r(heading), 0],
                             "children": [slab]})
        return {"name": "TurningRamp", "children": children}


def car_park(L, deck, ramp):
    """Puts a deck and the turning ramp up to it into a level (drawn as it stands: not for a mirrored one).
    The ramp's top must lie on an edge of the deck, heading straight onto it; the parapet opens there."""
    assert not L.mirror, "a car park's blocks are placed as they stand"
    x, z, h, left, right = ramp.top()
    hx, hz = direction(h)
    ends = [(x - hz * (left + RAMP_WALL_THICK), z + hx * (left + RAMP_WALL_THICK)),
            (x + hz * (right + RAMP_WALL_THICK), z - hx * (right + RAMP_WALL_THICK))]
    side = {(1, 0): "x0", (-1, 0): "x1", (0, 1): "z0", (0, -1): "z1"}[(round(hx), round(hz))]
    edge = {"x0": deck.x0, "x1": deck.x1, "z0": deck.z0, "z1": deck.z1}[side]
    assert abs((x if side[0] == "x" else z) - edge) < 0.01, "the ramp's top is not on the deck's edge"
    k = 1 if side[0] == "x" else 0
    deck.openings.append((side, min(e[k] for e in ends), max(e[k] for e in ends)))
    L.floors += [deck, ramp]
    L.objects.append(ramp.scene())
    L.objects.append(deck.scene())
    return L


def top_deck(L, ramp, length, half_width, bay_at, gap=4.0):
    """A car park whose deck lies ahead of the ramp's top, `length` m deep and `half_width` m to either side
    of the ramp's middle line, with a bay between two parked cars `bay_at` m in from its edge (its middle),
    straight ahead: the route drives from the start up the ramp into it. Returns the route's path."""
    x, z, h, _, _ = ramp.top()
    hx, hz = direction(h)
    px, pz = hz, -hx
    corners = [(x + hx * a + px * c, z + hz * a + pz * c) for a in (0, length) for c in (-half_width, half_width)]
    xs, zs = [c[0] for c in corners], [c[1] for c in corners]
    deck = Deck(min(xs), max(xs), min(zs), max(zs))
    car_park(L, deck, ramp)
    bx, bz = x + hx * bay_at, z + hz * bay_at
    slot(L, bx, bz, h, gap=gap, back=None)
    # The rest of the row: the parked cars' own bays painted on the deck, and a car in the next bay out
    # where the deck has room for it.
    free = round(gap - L.narrow, 3)
    edge = free / 2 + 2.4  # the outer line of a parked car's bay
    marks = [edge]
    if edge + 3.0 <= half_width - PARAPET_THICK - 0.2:
        marks.append(edge + 3.0)
        for side in (-1, 1):
            c = side * (edge + 1.5)
            L.prop("ParkedCar", round(bx + px * c, 3), round(bz + pz * c, 3), h)
    marks = [side * m for side in (-1, 1) for m in marks]
    L.objects.append({"name": "DeckLines", "position": [_r(bx), _r(deck.height + 0.012), _r(bz)],
                      "rotation": [0, _r(h), 0],
                      "components": [_box([0.12, 0.01, 5.0], [m, 0, 0], DECK_LINE, castShadows=False)
                                     for m in marks]})
    return ramp.follow(start().to(ramp.nodes[0][0], ramp.nodes[0][1])).straight(bay_at + 3)
