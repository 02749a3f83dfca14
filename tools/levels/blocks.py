"""The building blocks of every level: paths for the routes, the Level that
collects a course's props and legs and writes its scene and route, the looks
of the packs, and the footprints of the props for the level sheet.

A level is a course on the 120 m ground. The car always starts at the origin
facing +x; a bay is placed by its centre and the heading a car drives into it
(degrees: 0 is +z, 90 is +x, 180 is -z, -90 is -x), and its parking spot lies
at the far end of that heading. Props are the templates under
assets/Objects/Props.

A route is what the autopilot drives (see src/app/Autopilot.h): legs in one
gear along the path of the car's rear axle. Paths are built from straights and
arcs so their curvature suits every car.

A level built with `mirror=True` is written mirrored across the start line
(z becomes -z), so one course can turn either way.
"""
import json
import math
import os
import random

import clearance

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
ROUTES = os.path.join(ROOT, "tools", "levels", "routes")
PROPS = os.path.join(ROOT, "assets", "Objects", "Props")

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


def start():
    return Path(REAR_AXLE, 0, 90)


def back_from_start():
    """The path of a car that sets off backwards from the start."""
    return Path(-REAR_AXLE, 0, -90)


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
    with open(os.path.join(PROPS, "ParkedCar.json")) as f:
        base = json.load(f)
    grey = base["components"][1]["color"]
    for name, colour in PARKED_COLOURS.items():
        car = json.loads(json.dumps(base))
        car["name"] = name
        for c in car["components"]:
            if c.get("color") == grey:
                c["color"] = colour
        with open(os.path.join(PROPS, name + ".json"), "w") as f:
            json.dump(car, f, indent=1)
            f.write("\n")


def plant_trees(level, rng, ax, az, bx, bz, outward):
    """Trees a little inside the lawn along its edge, bushes between them."""
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(length // 8))
    for i in range(n):
        t = (i + 0.5 + rng.uniform(-0.25, 0.25)) / n
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        d = 2.5 + rng.uniform(0, 3)
        px += outward[0] * d
        pz += outward[1] * d
        kind = "Tree" if rng.random() < 0.7 else "Bush"
        level.deco(kind, round(px, 2), round(pz, 2), rng.choice((0, 30, 60, 90)))


RAMP_WIDTH = 3.4      # m between the rails
RAMP_RAIL = 0.3       # m, a rail's width
RAMP_CONCRETE = [0.66, 0.66, 0.64, 1]
RAMP_SIDE = [0.5, 0.5, 0.5, 1]
RAMP_STRIPE = [0.96, 0.78, 0.1, 1]
RAMP_DARK = [0.12, 0.12, 0.12, 1]
RAMP_ARROW = [0.95, 0.95, 0.95, 1]



class Look:
    """How a pack looks: its light, the ground under the course, the verge round
    it and what stands on the verge."""

    def __init__(self, sun=SUN, ground=([0.95, 0.95, 0.97, 1], "Images/Textures/asphalt"),
                 verge=([0.72, 0.82, 0.66, 1], "Images/Textures/grass"), plant=plant_trees, paints=None,
                 lamp="StreetLamp", lamp_out=1.0):
        self.sun, self.ground, self.verge, self.plant, self.lamp = sun, ground, verge, plant, lamp
        self.lamp_out = lamp_out  # m the verge's lamps stand out from the course
        self.paints = paints or (["ParkedCar"] + sorted(PARKED_COLOURS))


_footprints = {}


def footprint(template):
    """The ground rectangles (centre x, centre z, size x, size z) of a prop's
    solid colliders, in the prop's own frame."""
    if template not in _footprints:
        with open(os.path.join(ROOT, "assets", template + ".json")) as f:
            t = json.load(f)
        rects = []

        def walk(o, ox, oz):
            p = o.get("position", [0, 0, 0])
            ox, oz = ox + p[0], oz + p[2]
            for c in o.get("components", []):
                if c["type"] == "StaticCollider" and not c.get("trigger") and o.get("tag") == "ColliderObjects":
                    cen = c.get("center", [0, 0, 0])
                    rects.append((ox + cen[0], oz + cen[2], c["size"][0], c["size"][2]))
            for ch in o.get("children", []):
                walk(ch, ox, oz)
        walk(t, 0, 0)
        _footprints[template] = rects
    return _footprints[template]


# The place each pack's levels lie in, seen far off along the horizon (the renderer paints it); the
# daily challenges have one of their own.
BACKDROPS = {1: "city", 2: "desert", 3: "harbour", 4: "mountains"}


class Level:
    backdrop = None  # the pack's place unless a kind of level has its own

    def __init__(self, number, about, pack=1, look=None, mirror=False):
        self.pack = pack
        self.number = number
        self.about = about
        self.look = look or Look()
        self.mirror = mirror
        sun = json.loads(json.dumps(self.look.sun))
        sun["components"][0]["backdrop"] = self.backdrop or BACKDROPS.get(pack, "hills")
        self.objects = [sun]
        self.legs = []
        self.spot = None
        self.bay_at = None
        self.bay_hold = False  # the bay lies on a slope: the brake must hold the car in it
        self.bay_downhill = False  # and the car drives into it downhill
        self.ramps = []
        self.floors = []       # a car park's deck and the turning ramp up to it (carpark.py), world terms
        self.movers = []       # the moving obstacles (Mover), as the sheet and the routes' waits see them
        self.checkpoints = []  # the bays before the last, in their order: (x, z, heading), world terms
        self.narrow = 0.0      # m taken off the gaps of the bays between things (slot), for a rising curve

    @property
    def name(self):
        return "P%d_%d" % (self.pack, self.number)

    def _z(self, z):
        return -z if self.mirror else z

    def _rot(self, rot):
        if not self.mirror:
            return rot
        r = 180 - rot
        while r > 180:
            r -= 360
        while r <= -180:
            r += 360
        return r

    def _place(self, name, x, z, rot, y=0, tilt=0):
        o = {"template": "Objects/Props/" + name, "position": [x, y, z]}
        if tilt:
            o["rotation"] = [tilt, rot, 0]
        elif rot:
            o["rotation"] = [0, rot, 0]
        self.objects.append(o)

    def prop(self, name, x, z, rot=0):
        z, rot = self._z(z), self._rot(rot)
        if name == "ParkedCar":
            # Parked cars get their paint by where they stand, the same on every build.
            paints = self.look.paints
            name = paints[int(abs(x * 7.3 + z * 3.1 + self.number * 5)) % len(paints)]
        # On a car park's deck a prop stands on the deck.
        y = self.floor_at(x, z)
        self._place(name, x, z, rot, y=round(y, 4) if y else 0)
        return self

    def floor_at(self, x, z):
        """The height of a car park's floor at a world ground point (0 off its deck and ramp)."""
        for f in self.floors:
            h = f.height_at(x, z)
            if h is not None:
                return h
        return 0.0

    def deco(self, name, x, z, rot=0):
        """Scenery off the course, placed as it is (never mirrored)."""
        self._place(name, x, z, rot)
        return self

    def bay(self, x, z, heading):
        slope = self.slope_at(x, z)
        if slope:
            return self._slope_bay(x, z, heading, *slope)
        y = self.height_at(x, z)
        if y:
            # On a ramp's deck: painted on the deck's top.
            self._place("ParkingBay", x, self._z(z), self._rot(heading), y=round(y, 4))
        else:
            self.prop("ParkingBay", x, z, heading)
        dx, dz = direction(self._rot(heading))
        z = self._z(z)
        self.spot = (x + 2.25 * dx, z + 2.25 * dz)
        self.bay_at = (x, z, self._rot(heading))
        return self

    # ---------------------------------------------------------------- ramps

    def ramp(self, x, z, heading, length, rise, width=RAMP_WIDTH, deck=0.0, deck_width=None):
        """A ramp whose foot's middle is at (x, z), rising `rise` metres over
        `length` metres (along the ground) in the direction `heading`, with a
        rail on both sides; `deck` metres of flat deck at its top, `deck_width`
        wide (the ramp's width unless given). The ramp and the deck are ground to
        drive on (tag "Ramp"); the rails are obstacles. A bay placed on the ramp
        lies on its slope and asks the player to hold the car there."""
        r = Ramp(x, self._z(z), self._rot(heading), length, rise, width, deck, deck_width or width)
        self.ramps.append(r)
        self.objects.append(r.scene())
        return self

    def slope_at(self, x, z):
        """(ramp, along) when the course point (x, z) lies on a ramp's slope, else None."""
        z = self._z(z)
        for r in self.ramps:
            a, c = r.local(x, z)
            if 0 <= a <= r.length and abs(c) <= r.width / 2 + 0.5:
                return r, a
        return None

    def height_at(self, x, z):
        """The height of the drivable surface at a course point."""
        z = self._z(z)
        for r in self.ramps:
            h = r.height(x, z)
            if h is not None:
                return h
        return self.floor_at(x, z)

    def _slope_bay(self, x, z, heading, r, along):
        """A bay on a ramp's slope, tilted with it: the car must stand in it held
        on the brake for a second to count as parked."""
        rot = self._rot(heading)
        zz = self._z(z)
        dx, dz = direction(rot)
        ux, uz = direction(r.heading)
        up = dx * ux + dz * uz  # +1 driving into the bay uphill, -1 downhill
        tilt = -r.angle if up > 0 else r.angle
        self._place("ParkingBaySlope", x, zz, rot, y=round(r.rise * along / r.length, 4), tilt=round(tilt, 4))
        self.spot = (x + 2.25 * dx, zz + 2.25 * dz)
        self.bay_at = (x, zz, rot)
        self.bay_hold = True
        self.bay_downhill = up < 0
        return self

    def cones(self, x0, z0, x1, z1, n):
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0
            self.prop("Cone", round(x0 + (x1 - x0) * t, 3), round(z0 + (z1 - z0) * t, 3))
        return self

    def row(self, name, x0, z0, x1, z1, n, rot=0):
        """n props evenly from one point to another."""
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0
            self.prop(name, round(x0 + (x1 - x0) * t, 3), round(z0 + (z1 - z0) * t, 3), rot)
        return self

    def leg(self, gear, speed, path, wait=None, checkpoint=False):
        """A leg of the route; `wait` the clock window it starts in (a moving obstacle's, see wait_for);
        `checkpoint` ends it stopped in the next of the level's checkpoint bays."""
        pts = [[x, self._z(z)] for x, z in path.points]
        if self.mirror:
            pts = [[x, 0.0 if z == 0 else z] for x, z in pts]
        leg = {"gear": gear, "speed": speed, "points": pts}
        if wait:
            leg["wait"] = wait
        if checkpoint:
            leg["checkpoint"] = True
        self.legs.append(leg)
        return self

    def course_bounds(self, margin=7.0):
        xs, zs = [0.0], [0.0]
        for o in self.objects:
            if "position" in o:
                xs.append(o["position"][0])
                zs.append(o["position"][2])
        for leg in self.legs:
            for x, z in leg["points"]:
                xs.append(x)
                zs.append(z)
        for r in self.ramps:
            for part in r.outline():
                for x, z in part or ():
                    xs.append(x)
                    zs.append(z)
        for f in self.floors:
            for x, z in f.outline():
                xs.append(x)
                zs.append(z)
        for m in self.movers:
            for x, z in m.path:
                xs.append(x)
                zs.append(z)
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin

    def verges(self):
        """Verges round the course with the pack's scenery on them: a frame of
        verge from a margin past everything the level uses out to the ground's
        edge, planted at the same spots on every build."""
        x0, x1, z0, z1 = self.course_bounds()
        edge = 60.0
        # The ground: drivable everywhere on the 120 m square, drawn as the pack's floor over the course only;
        # the verges cover the rest without drawing over it.
        w, d = x1 - x0, z1 - z0
        gcol, gtex = self.look.ground
        self.objects.insert(1, {"name": "Ground", "tag": "Ground", "position": [0, 0, 0], "components": [
            {"type": "StaticCollider", "size": [2 * edge, 1, 2 * edge], "center": [0, -0.5, 0]},
            {"type": "MeshRenderer", "mesh": "plane", "size": [round(w, 3), 1, round(d, 3)],
             "offset": [round((x0 + x1) / 2, 3), 0, round((z0 + z1) / 2, 3)], "color": gcol,
             "texture": gtex, "uvScale": round(max(w, d) / 4, 2), "castShadows": False}]})
        vcol, vtex = self.look.verge

        def lawn(cx, cz, w, d):
            if w <= 0 or d <= 0:
                return
            m = {"type": "MeshRenderer", "mesh": "plane", "size": [round(w, 3), 1, round(d, 3)], "color": vcol}
            if vtex:
                m["texture"] = vtex
                m["uvScale"] = round(max(w, d) / 6, 2)
            m["castShadows"] = False
            self.objects.append({"name": "Lawn", "position": [round(cx, 3), 0, round(cz, 3)], "components": [m]})
        lawn((-edge + x0) / 2, 0, x0 + edge, 2 * edge)              # west
        lawn((x1 + edge) / 2, 0, edge - x1, 2 * edge)               # east
        lawn((x0 + x1) / 2, (-edge + z0) / 2, x1 - x0, z0 + edge)   # south
        lawn((x0 + x1) / 2, (z1 + edge) / 2, x1 - x0, edge - z1)    # north
        seed = self.number * 7919 + (self.pack - 1) * 100003
        rng = random.Random(seed)
        self.look.plant(self, rng, x0, z0, x1, z0, (0, -1))
        self.look.plant(self, rng, x0, z1, x1, z1, (0, 1))
        self.look.plant(self, rng, x0, z0, x0, z1, (-1, 0))
        self.look.plant(self, rng, x1, z0, x1, z1, (1, 0))
        return self

    def obstacles(self):
        """Every solid rectangle of the course as four ground corners."""
        out = [("Rail", corners) for r in self.ramps for corners in r.rails()]
        out += [o for f in self.floors for o in f.obstacles()]
        for o in self.objects:
            if "template" not in o:
                continue
            px, _, pz = o["position"]
            rot = o.get("rotation", [0, 0, 0])[1]
            c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            for cx, cz, sx, sz in footprint(o["template"]):
                corners = []
                for ux, uz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    lx, lz = cx + ux * sx / 2, cz + uz * sz / 2
                    # A rotation about y by rot degrees, as the scene turns a prop.
                    corners.append((px + lx * c + lz * s, pz - lx * s + lz * c))
                out.append((o["template"].split("/")[-1], corners))
        return out

    def route_legs(self):
        """The legs as the route file gives them: the last one ends where the car stops in the bay, with
        its middle on the bay's (held on the brake there when the bay lies on a slope)."""
        legs = [dict(leg) for leg in self.legs]
        stops = iter(self.checkpoints)
        for leg in legs:
            if leg.get("checkpoint"):
                leg["points"] = stop_in_bay(leg["points"], next(stops)[:2], leg["gear"] == "reverse")
        if self.bay_at and legs:
            # Downhill the slope carries the car on as it stops: the leg ends where it should stand.
            legs[-1]["points"] = stop_in_bay(legs[-1]["points"], self.bay_at[:2], legs[-1]["gear"] == "reverse",
                                             0.0 if self.bay_downhill else STOP_OVERRUN)
        if self.bay_hold:
            legs[-1]["hold"] = True
        return legs

    def check_movers(self, step=0.1):
        """A moving obstacle's way is clear of everything standing (the post its arm hinges on aside)."""
        solid = [(n, c) for n, c in self.obstacles() if n != "BarrierPost"]
        for m in self.movers:
            for i in range(int(m.period / step)):
                for r in m.shape(i * step):
                    for n, c in solid:
                        if clearance._overlap(r, c):
                            raise ValueError("%s: the %s runs into a %s" % (self.name, m.kind, n))

    def write_files(self, name):
        self.check_movers()
        if self.checkpoints:
            # The level's own bay is its last: it counts after the checkpoints.
            last = "Objects/Props/LastBay%d" % (len(self.checkpoints) + 1)
            for o in self.objects:
                if o.get("template") == "Objects/Props/ParkingBay":
                    o["template"] = last
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump({"objects": self.objects}, f, indent=1)
            f.write("\n")
        with open(os.path.join(ROUTES, name + ".json"), "w") as f:
            json.dump({"level": name, "about": self.about, "legs": self.route_legs()}, f, indent=1)
            f.write("\n")

    def write(self):
        self.write_files(self.name)


# How far the autopilot's car runs on past the end of a leg as it comes to rest (it brakes from a crawl a
# little before the end): a leg that ends this far past the spot the car should stand on stops it there.
STOP_OVERRUN = 0.25


def stop_in_bay(points, centre, reverse, overrun=STOP_OVERRUN):
    """A leg's rear-axle points cut where the car, driving along them, has its middle nearest the bay's
    centre (the rear axle trails the middle going forward and leads it in reverse), and run on by
    STOP_OVERRUN so that the car comes to rest there."""
    def dist(a, b):
        return math.hypot(a[0] - b[0], a[1] - b[1])

    lead = REAR_AXLE if not reverse else -REAR_AXLE
    best = None
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        seg = dist(a, b)
        if seg <= 0:
            continue
        ux, uz = (b[0] - a[0]) / seg, (b[1] - a[1]) / seg
        # Along this segment the car's middle is the rear axle moved `lead` back along it.
        steps = max(1, int(seg / 0.02))
        for k in range(steps + 1):
            t = seg * k / steps
            rx, rz = a[0] + ux * t, a[1] + uz * t
            d = dist((rx - ux * lead, rz - uz * lead), centre)
            if best is None or d <= best[0] + 1e-9:
                best = (d, i, t, ux, uz)
    _, i, t, ux, uz = best
    a = points[i]
    t += overrun
    end = [round(a[0] + ux * t, 3), round(a[1] + uz * t, 3)]
    out = [list(p) for p in points[:i + 1]]
    if dist(out[-1], end) < 0.05:
        out[-1] = end
    else:
        out.append(end)
    return out


def _r(v):
    return round(v, 4)


def _box(size, offset, colour, **extra):
    m = {"type": "MeshRenderer", "mesh": "box", "size": [_r(v) for v in size], "color": colour,
         "offset": [_r(v) for v in offset]}
    m.update(extra)
    return m


class Ramp:
    """A ramp in world terms (already mirrored): its foot's middle, the heading
    it rises toward, its length along the ground and its rise, the width between
    its rails, and the flat deck at its top."""

    THICK = 0.25  # m of slab under the surface at the top end; below the ground at the foot

    def __init__(self, x, z, heading, length, rise, width, deck, deck_width):
        self.x, self.z, self.heading = x, z, heading
        self.length, self.rise, self.width = length, rise, width
        self.deck, self.deck_width = deck, deck_width
        self.angle = math.degrees(math.atan2(rise, length))

    def local(self, x, z):
        """(along, across) of a world ground point in the ramp's frame."""
        ux, uz = direction(self.heading)
        dx, dz = x - self.x, z - self.z
        return dx * ux + dz * uz, dx * uz - dz * ux

    def world(self, along, across):
        ux, uz = direction(self.heading)
        return self.x + ux * along + uz * across, self.z + uz * along - ux * across

    def height(self, x, z):
        a, c = self.local(x, z)
        if 0 <= a <= self.length and abs(c) <= self.width / 2:
            return self.rise * a / self.length
        if self.length < a <= self.length + self.deck and abs(c) <= self.deck_width / 2:
            return self.rise
        return None

    def rails(self):
        """The rails' ground rectangles (world corners)."""
        out = []
        for s in (-1, 1):
            c0, c1 = s * self.width / 2, s * (self.width / 2 + RAMP_RAIL)
            out.append([self.world(a, c) for a, c in ((0, c0), (self.length, c0), (self.length, c1), (0, c1))])
        return out

    def outline(self):
        """The slope's and the deck's ground rectangles (world corners), for the level sheet."""
        w = self.width / 2 + RAMP_RAIL
        slope = [self.world(a, c) for a, c in ((0, -w), (self.length, -w), (self.length, w), (0, w))]
        if not self.deck:
            return slope, None
        d = self.deck_width / 2
        deck = [self.world(a, c) for a, c in ((self.length, -d), (self.length + self.deck, -d),
                                             (self.length + self.deck, d), (self.length, d))]
        return slope, deck

    def scene(self):
        """The ramp as a scene object: a tilted slab to drive on, deep enough
        to hide the gap under it, rails striped yellow and black along its
        sides, yellow edge lines and white arrows up its middle; the deck a
        block of the same concrete."""
        t = math.radians(self.angle)
        ls = math.hypot(self.length, self.rise)  # along the slope
        thick = self.rise + self.THICK
        total = self.width + 2 * RAMP_RAIL
        # The slab's middle: the top surface's middle, down its normal by half the thickness.
        cy = self.rise / 2 - thick / 2 * math.cos(t)
        cz = self.length / 2 + thick / 2 * math.sin(t)
        top = thick / 2
        parts = [{"type": "StaticCollider", "size": [_r(total), _r(thick), _r(ls)], "center": [0, 0, 0]},
                 _box([total, thick, ls], [0, 0, 0], RAMP_CONCRETE, texture="Images/Textures/concrete",
                      uvScale=_r(ls / 4), castShadows=False)]
        for s in (-1, 1):
            parts.append(_box([0.12, 0.02, ls], [s * (self.width / 2 - 0.15), top + 0.005, 0], RAMP_STRIPE,
                              castShadows=False))
        # Arrows up the slope, every 3.5 m: two white bars meeting in a point uphill.
        arrows = []
        n = max(1, int(ls // 3.5))
        for i in range(n):
            a = -ls / 2 + ls * (i + 0.5) / n
            for side in (-1, 1):
                arrows.append({"name": "Arrow", "position": [_r(side * 0.42), _r(top + 0.006), _r(a - 0.3)],
                               "rotation": [0, side * -45, 0],
                               "components": [_box([0.2, 0.02, 1.25], [0, 0, 0], RAMP_ARROW, castShadows=False)]})
        rails = []
        for s in (-1, 1):
            comps = [{"type": "StaticCollider", "size": [RAMP_RAIL, 0.7, _r(ls)], "center": [0, 0, 0]},
                     _box([RAMP_RAIL, 0.7, ls], [0, 0, 0], RAMP_STRIPE)]
            # Black bands on the yellow, a metre apart, so the rail reads as a barrier and shows the slope.
            k = int(ls // 1.0)
            for i in range(k):
                a = -ls / 2 + (i + 0.5) * ls / k
                comps.append(_box([RAMP_RAIL + 0.02, 0.72, 0.45], [0, 0, a], RAMP_DARK, castShadows=False))
            rails.append({"name": "Rail", "tag": "ColliderObjects",
                          "position": [_r(s * (self.width / 2 + RAMP_RAIL / 2)), _r(top + 0.35), 0],
                          "components": comps})
        slab = {"name": "Slope", "tag": "Ramp", "position": [0, _r(cy), _r(cz)], "rotation": [_r(-self.angle), 0, 0],
                "components": parts, "children": arrows + rails}
        children = [slab]
        if self.deck:
            dw = self.deck_width
            children.append({"name": "Deck", "tag": "Ramp",
                             "position": [0, 0, _r(self.length + self.deck / 2)], "components": [
                                 {"type": "StaticCollider", "size": [_r(dw), _r(self.rise), _r(self.deck)],
                                  "center": [0, _r(self.rise / 2), 0]},
                                 _box([dw, self.rise, self.deck], [0, self.rise / 2, 0], RAMP_CONCRETE,
                                      texture="Images/Textures/concrete", uvScale=_r(max(dw, self.deck) / 4),
                                      castShadows=False),
                                 _box([dw + 0.02, 0.12, 0.1], [0, self.rise - 0.05, -self.deck / 2 - 0.01],
                                      RAMP_STRIPE, castShadows=False)]})
        return {"name": "Ramp", "position": [_r(self.x), 0, _r(self.z)], "rotation": [0, _r(self.heading), 0],
                "children": children}


def slot(level, x, z, heading, gap=4.6, side="ParkedCar", back="Wall", depth=4.7, checkpoint=False):
    """A bay with something on both sides, `gap` metres of free width between
    them, and something across its far end (`back`, or None); a `checkpoint`
    bay is one the car stops in before the level's last."""
    # A pack closes its bays' gaps up level by level (Level.narrow).
    gap = round(gap - level.narrow, 3)
    if checkpoint:
        checkpoint_bay(level, x, z, heading)
    else:
        level.bay(x, z, heading)
    px, pz = direction(heading + 90)
    ax, az = direction(heading)
    if side == "ParkedCar":
        for s in (-1, 1):
            level.prop("ParkedCar", round(x + s * (gap / 2 + 0.9) * px, 3), round(z + s * (gap / 2 + 0.9) * pz, 3),
                       heading)
    elif side == "Hedge":
        for s in (-1, 1):
            level.prop("Hedge", round(x + s * (gap / 2 + 0.4) * px, 3), round(z + s * (gap / 2 + 0.4) * pz, 3),
                       heading)
    elif side == "Wall":
        for s in (-1, 1):
            level.prop("Wall", round(x + s * (gap / 2 + 0.25) * px + 2 * ax, 3),
                       round(z + s * (gap / 2 + 0.25) * pz + 2 * az, 3), heading)
    elif side == "Pillar":
        for s in (-1, 1):
            for a in (-2.4, 2.4):
                level.prop("Pillar", round(x + s * (gap / 2 + 0.35) * px + a * ax, 3),
                           round(z + s * (gap / 2 + 0.35) * pz + a * az, 3))
    if back:
        level.prop(back, round(x + depth * ax, 3), round(z + depth * az, 3), heading + 90)
    return level


def plant_town(level, rng, ax, az, bx, bz, outward):
    """Houses set back behind the pavement, facing the course, with street
    lamps at the kerb between them."""
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(length // 15))
    face = {(0, -1): 0, (0, 1): 180, (-1, 0): 90, (1, 0): -90}[outward]
    houses = ("HouseCream", "HouseBrick", "HouseBlue")
    for i in range(n):
        t = (i + 0.5) / n
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        d = 10 + rng.uniform(0, 1.5)
        level.deco(rng.choice(houses), round(px + outward[0] * d, 2), round(pz + outward[1] * d, 2), face)
        if i + 1 < n:
            t = (i + 1) / n
            lx, lz = ax + (bx - ax) * t + outward[0] * 1.5, az + (bz - az) * t + outward[1] * 1.5
            level.deco(level.look.lamp, round(lx, 2), round(lz, 2), face)


def plant_harbour(level, rng, ax, az, bx, bz, outward):
    """The quay's edge: bollards along it and stacks of containers beyond."""
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(length // 14))
    for i in range(n):
        t = (i + 0.5) / n
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        level.deco("Bollard", round(px + outward[0] * 1.2, 2), round(pz + outward[1] * 1.2, 2))
    m = max(1, int(length // 9))
    along = 0 if outward[0] else 90
    for i in range(m):
        if rng.random() < 0.3:
            continue
        t = (i + 0.5) / m
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        d = 5 + rng.uniform(0, 2)
        level.deco(rng.choice(("ContainerRed", "ContainerBlue", "ContainerGreen")),
                   round(px + outward[0] * d, 2), round(pz + outward[1] * d, 2), along)


def plant_night(level, rng, ax, az, bx, bz, outward):
    """Lit street lamps along the course's edge, dark trees between and behind them."""
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(length // 14))
    face = {(0, -1): 0, (0, 1): 180, (-1, 0): 90, (1, 0): -90}[outward]
    for i in range(n):
        t = (i + 0.5) / n
        px, pz = ax + (bx - ax) * t, az + (bz - az) * t
        out = level.look.lamp_out
        level.deco("StreetLampLit", round(px + outward[0] * out, 2), round(pz + outward[1] * out, 2), face)
        if i + 1 < n or n == 1:
            t = (i + 1) / n if n > 1 else 0.9
            d = 4.5 + rng.uniform(0, 2.5)
            qx, qz = ax + (bx - ax) * t + outward[0] * d, az + (bz - az) * t + outward[1] * d
            level.deco("Tree" if rng.random() < 0.75 else "Bush", round(qx, 2), round(qz, 2), rng.choice((0, 30, 60, 90)))


def ahead(path, d):
    """The point d metres on from where a path has got to, in its heading."""
    dx, dz = direction(path.h)
    return round(path.x + dx * d, 3), round(path.z + dz * d, 3)


# ---------------------------------------------------------------- moving obstacles and bays in order
#
# A moving obstacle keeps to the level's clock (src/play/MovingObstacle.h): its track is a list of timed poses
# played again and again, so it is wherever the track says at every moment of every run. A route meets one by
# stopping before it and waiting for a window of the clock (the leg's "wait") in which every car, however
# slowly it sets off, is past before the obstacle comes back.

# The slowest start a proof makes (the SUV on the keys): it gets going this late and gathers speed this slowly.
SLOW_START = 1.0     # s from the window opening to the car moving
SLOW_ACCEL = 0.45    # m/s²
CAR_BEHIND, CAR_AHEAD, CAR_HALF = 0.9, 3.6, 0.95  # the largest car's body from its rear axle (m)


FAST_ACCEL = 1.6     # m/s², the quickest start (the sport car with a finger)


def crossing_time(distance, crawl=None):
    """How long the slowest start takes to cover `distance` metres from a standstill, going no faster than
    `crawl` m/s (the keys slow a car right down where the wheel has far to turn)."""
    t = math.sqrt(2 * distance / SLOW_ACCEL)
    if crawl and SLOW_ACCEL * t > crawl:
        t = crawl / SLOW_ACCEL + (distance - crawl * crawl / (2 * SLOW_ACCEL)) / crawl
    return SLOW_START + t


def earliest_time(distance):
    """How soon the quickest start covers `distance` metres from a standstill."""
    return math.sqrt(2 * max(0.0, distance) / FAST_ACCEL)


def rect(cx, cz, hx, hz, along, across):
    """The corners of a ground rectangle centred at (cx, cz), `along` m long in the direction (hx, hz) and
    `across` m wide."""
    rx, rz = hz, -hx
    return [(cx + hx * a * along / 2 + rx * s * across / 2, cz + hz * a * along / 2 + rz * s * across / 2)
            for a, s in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def car_zone(x, z, heading, length=0.0, margin=0.4):
    """The ground a car covers whose rear axle goes `length` m straight on from (x, z) in `heading`
    (world terms), with `margin` round it."""
    hx, hz = direction(heading)
    a0, a1 = -CAR_BEHIND - margin, CAR_AHEAD + length + margin
    mid = (a0 + a1) / 2
    return rect(x + hx * mid, z + hz * mid, hx, hz, a1 - a0, 2 * (CAR_HALF + margin))


class Mover:
    """A moving obstacle as the generator sees it: its kind, and where its solid part stands on the ground at
    any time (world terms, mirror applied): `shape(t)` gives the ground rectangles it blocks then."""

    def __init__(self, kind, period, shape, path=None):
        self.kind, self.period, self.shape = kind, period, shape
        self.path = path or []  # the line it moves along, for the level sheet

    def blocks(self, zone, t):
        """Whether the obstacle stands in `zone` (a ground polygon, or a list of them) at time t."""
        zones = zone if zone and isinstance(zone[0], list) else [zone]
        return any(clearance._overlap(r, z) for r in self.shape(t) for z in zones)

    def window(self, zone, cross, step=0.05, trim=0.25):
        """The longest window of the clock (period, from, to) in which a car may set off and be out of
        `zone` after `cross` seconds with the obstacle never in it meanwhile."""
        n = int(round(self.period / step))
        busy = [self.blocks(zone, i * step) for i in range(n)]
        reach = int(math.ceil(cross / step))
        ok = [not any(busy[(i + k) % n] for k in range(reach + 1)) for i in range(n)]
        return self._longest(ok, step, trim)

    def window_along(self, zones, step=0.05, trim=0.25, crawl=None):
        """The same for a car driving a path: `zones` are (arc length, footprint) along it; the car may be
        at each footprint from when the quickest start gets there to when the slowest does."""
        n = int(round(self.period / step))
        busy = {}
        spans = []
        for d, zone in zones:
            a = int(math.floor(earliest_time(d - 0.5) / step))
            b = int(math.ceil(crossing_time(d + 0.5, crawl) / step))
            key = len(spans)
            busy[key] = [self.blocks(zone, i * step) for i in range(n)]
            if any(busy[key]):
                spans.append((key, a, b))
        ok = [all(not any(busy[k][(i + j) % n] for j in range(a, b + 1)) for k, a, b in spans) for i in range(n)]
        return self._longest(ok, step, trim)

    def _longest(self, ok, step, trim):
        n = len(ok)
        if all(ok):
            return None
        best, run, start = (0, 0), 0, 0
        for i in range(2 * n):
            if ok[i % n]:
                if run == 0:
                    start = i
                run += 1
                if run > best[1] and run <= n:
                    best = (start, run)
            else:
                run = 0
        s, length = best
        if length * step < 2 * trim + 0.5:
            raise ValueError("a %s leaves no time to get past it" % self.kind)
        a = (s * step + trim) % self.period
        b = ((s + length) * step - trim) % self.period
        return {"period": round(self.period, 3), "from": round(a, 3), "to": round(b, 3)}

    def clear_of(self, zone, step=0.05):
        """Whether the obstacle never comes into `zone` (a car standing and waiting for it)."""
        return not any(self.blocks(zone, i * step) for i in range(int(round(self.period / step))))


def _key(t, x, y, z, rx=0.0, ry=0.0, rz=0.0):
    return [round(t, 3), round(x, 3), round(y, 3), round(z, 3), round(rx, 2), round(ry, 2), round(rz, 2)]


def _unwrap(keys):
    """Headings written without jumps: a turn past 180 degrees goes on past it."""
    for i in range(1, len(keys)):
        d = keys[i][5] - keys[i - 1][5]
        while d > 180:
            keys[i][5] -= 360
            d -= 360
        while d < -180:
            keys[i][5] += 360
            d += 360
    return keys


def _moving(name, keys, components, children=None, phase=0.0):
    o = {"name": name, "tag": "ColliderObjects", "position": keys[0][1:4], "rotation": keys[0][4:7],
         "components": [{"type": "Rigidbody", "isKinematic": True, "mass": 1000},
                        {"type": "MovingObstacle", "track": keys}] + components}
    if phase:
        o["components"][1]["phase"] = phase
    if children:
        o["children"] = children
    return o


def _prop_parts(template):
    """A prop's looks and its solid box, as a moving body's parts: its meshes and its collider as a BoxCollider."""
    with open(os.path.join(PROPS, template + ".json")) as f:
        t = json.load(f)
    parts = []
    for c in t["components"]:
        if c["type"] == "StaticCollider":
            parts.append({"type": "BoxCollider", "size": c["size"], "center": c.get("center", [0, 0, 0])})
        else:
            parts.append(c)
    return parts, t.get("children")


def _sample_path(points, t_of):
    """Poses (t, x, z, yaw) along a polyline driven with times from `t_of(arc length)`."""
    out, s = [], 0.0
    for i, (a, b) in enumerate(zip(points, points[1:])):
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        if seg < 1e-6:
            continue
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        out.append((t_of(s), a[0], a[1], yaw))
        s += seg
    last = points[-1]
    out.append((t_of(s), last[0], last[1], out[-1][3]))
    return out, s


def _shape_along(poses, period, rects_local):
    """A shape function for a body following timed ground poses (t, x, z, yaw), its rectangles in its own
    frame (cx along, cz across... as the prop footprint gives them)."""
    times = [p[0] for p in poses]

    def at(t):
        u = t % period
        i = max(0, min(len(poses) - 2, next((k for k in range(len(times) - 1) if times[k + 1] > u), len(times) - 2)))
        (ta, xa, za, ya), (tb, xb, zb, yb) = poses[i], poses[i + 1]
        f = 0 if tb <= ta else (u - ta) / (tb - ta)
        d = yb - ya
        d = (d + 180) % 360 - 180
        return xa + (xb - xa) * f, za + (zb - za) * f, ya + d * f

    def shape(t):
        x, z, yaw = at(t)
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        out = []
        for cx, cz, sx, sz in rects_local:
            corners = []
            for ux, uz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                lx, lz = cx + ux * sx / 2, cz + uz * sz / 2
                corners.append((x + lx * c + lz * s, z - lx * s + lz * c))
            out.append(corners)
        return out
    return shape


def _level_mover(L, mover, obj):
    L.movers.append(mover)
    L.objects.append(obj)
    return mover


def loop_car(L, path, speed=4.5, phase=0.0, template="ParkedCarBlue"):
    """A car that drives round and round a closed path (a Path that ends where it began) at `speed` m/s;
    `phase` (s) starts it that far round. Its track is its pose every half metre."""
    pts = [(x, L._z(z)) for x, z in path.points]
    poses, total = _sample_path(pts, lambda s: s / speed)
    period = total / speed
    keys = _unwrap([_key(t, x, 0, z, 0, yaw, 0) for t, x, z, yaw in poses])
    keys[-1][5] = keys[0][5] + round((keys[-1][5] - keys[0][5]) / 360) * 360
    parts, children = _prop_parts(template)
    rects = footprint("Objects/Props/" + template)
    shape = _shape_along(poses, period, rects)
    m = Mover("crossing car", period, lambda t: shape(t + phase), [p[1:3] for p in poses])
    return _level_mover(L, m, _moving("LoopCar", keys, parts, children, phase=round(phase, 3)))


def shuttle(L, template, a, b, still_a, move, still_b, phase=0.0, kind="rolling bollard"):
    """A prop that rolls from point a to point b and back: it stands `still_a` s at a, takes `move` s to b,
    stands `still_b` s there and takes `move` s back."""
    (ax, az), (bx, bz) = (a[0], L._z(a[1])), (b[0], L._z(b[1]))
    t1 = still_a
    t2 = t1 + move
    t3 = t2 + still_b
    period = t3 + move
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    poses = [(0, ax, az, yaw), (t1, ax, az, yaw), (t2, bx, bz, yaw), (t3, bx, bz, yaw), (period, ax, az, yaw)]
    keys = [_key(t, x, 0, z, 0, y, 0) for t, x, z, y in poses]
    parts, children = _prop_parts(template)
    shape = _shape_along(poses, period, footprint("Objects/Props/" + template))
    m = Mover(kind, period, lambda t: shape(t + phase), [(ax, az), (bx, bz)])
    return _level_mover(L, m, _moving("Rolling" + template, keys, parts, children, phase=round(phase, 3)))


ARM_RED = [0.85, 0.14, 0.12, 1]
ARM_WHITE = [0.95, 0.95, 0.95, 1]
ARM_HEIGHT = 0.95


def barrier(L, x, z, heading, width, down=3.0, lift=1.5, up=8.0, phase=0.0):
    """A barrier arm across a lane `width` m wide whose middle is (x, z), for cars driving in `heading`: a
    post beside the lane (a solid prop) and an arm that stands down `down` s, lifts in `lift` s, stands up
    `up` s and drops in `lift` s, again and again."""
    zz, rot = L._z(z), L._rot(heading)
    hx, hz = direction(rot)
    ax_, az_ = direction(rot + 90)  # the lane's across, as the arm lies (local +x)
    post = width / 2 + 0.3
    L._place("BarrierPost", round(x - ax_ * post, 3), round(zz - az_ * post, 3), rot)
    length = width + 0.35
    t1, t2, t3 = down, down + lift, down + lift + up
    period = t3 + lift
    keys = [_key(0, -width / 2 - 0.15, ARM_HEIGHT, 0), _key(t1, -width / 2 - 0.15, ARM_HEIGHT, 0),
            _key(t2, -width / 2 - 0.15, ARM_HEIGHT, 0, 0, 0, 84), _key(t3, -width / 2 - 0.15, ARM_HEIGHT, 0, 0, 0, 84),
            _key(period, -width / 2 - 0.15, ARM_HEIGHT, 0)]
    stripes = []
    n = int(length // 0.5)
    for i in range(n):
        stripes.append(_box([0.5, 0.125, 0.125], [0.25 + i * 0.5, 0, 0], ARM_RED if i % 2 == 0 else ARM_WHITE))
    arm = _moving("BarrierArm", keys, [{"type": "BoxCollider", "size": [_r(length), 0.12, 0.12],
                                        "center": [_r(length / 2), 0, 0]}] + stripes, phase=round(phase, 3))
    L.objects.append({"name": "Barrier", "position": [round(x, 3), 0, round(zz, 3)], "rotation": [0, _r(rot), 0],
                      "children": [arm]})
    # On the ground the arm blocks the lane while it is lower than the car's roof can pass under.
    cx, cz = x - ax_ * (width / 2 + 0.15) + ax_ * length / 2, zz - az_ * (width / 2 + 0.15) + az_ * length / 2
    lying = rect(cx, cz, ax_, az_, length, 0.3)

    def angle(t):
        u = (t + phase) % period
        if u < t1:
            return 0.0
        if u < t2:
            return 84 * (u - t1) / lift
        if u < t3:
            return 84.0
        return 84 * (1 - (u - t3) / lift)
    m = Mover("barrier arm", period, lambda t: [lying] if angle(t) < 70 else [], [(cx - ax_ * length / 2, cz - az_ * length / 2),
                                                                                (cx + ax_ * length / 2, cz + az_ * length / 2)])
    L.movers.append(m)
    return m


def path_zone(L, path, distance, margin=0.35):
    """The ground a car covers whose rear axle drives the first `distance` m of a path (course terms): its
    footprints every half metre or so, with `margin` round each, as (arc length, footprint)."""
    out, s = [], 0.0
    pts = [(x, L._z(z)) for x, z in path.points]
    for a, b in zip(pts, pts[1:]):
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        if seg < 1e-6:
            continue
        h = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        out.append((s, car_zone(a[0], a[1], h, 0.0, margin)))
        s += seg
        if s >= distance:
            break
    return out


def wait_along(L, mover, path, distance, crawl=1.0):
    """The clock window for a car standing at the start of `path` to drive its first `distance` m past
    `mover`, the quickest and the slowest start alike (no faster than `crawl` m/s: a path that turns is
    driven slowly on the keys); checks that the car is safe where it waits."""
    zones = path_zone(L, path, distance)
    if not mover.clear_of(path_zone(L, path, 0.01, 0.3)[0][1]):
        raise ValueError("%s: the %s comes to where the car waits for it" % (L.name, mover.kind))
    return mover.window_along(zones, crawl=crawl)


def wait_for(L, mover, x, z, heading, distance):
    """The same for a car standing with its rear axle at (x, z) facing `heading` (course terms) and setting
    off straight ahead."""
    return wait_along(L, mover, Path(x, z, heading).straight(distance), distance, crawl=None)


def checkpoint_bay(L, x, z, heading):
    """A bay the car must stop in before the level's last (a checkpoint): the first one placed is due first.
    The level's own bay (Level.bay) is the last."""
    n = len(L.checkpoints) + 1
    L.prop("CheckpointBay%d" % n, x, z, heading)
    L.checkpoints.append((x, L._z(z), L._rot(heading)))
    return L
