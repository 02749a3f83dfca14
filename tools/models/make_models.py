#!/usr/bin/env python3
"""Writes the game's models (binary glTF 2.0) under assets/Models/ and points the car templates at them.

    python3 tools/models/make_models.py [ASSETS_DIR]

Each car is built from its profiles (the side view's hood, roof and tail heights, the top view's rounded
corners, the cross-section's rounded edges and the glass house's lean) at the size of its physics
collider: the body's length and width are the collider's, the wheels sit where the template's wheel
colliders are, with their radius. Run it again after a car's collider or wheels change. Deterministic:
a clean run leaves git status unchanged.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glb import Material, Mesh, add, normalize  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

PAINT = Material("Paint", (1, 1, 1, 1), roughness=0.35, clearcoat=1.0)  # tinted by the template's colour
GLASS = Material("Glass", (0.08, 0.11, 0.15, 0.55), roughness=0.05, clearcoat=1.0)
# Low's glass: dark and solid, with nothing drawn behind it (the cheapest glass for a software renderer).
GLASS_LOW = Material("Glass", (0.07, 0.09, 0.12, 1), roughness=0.05, clearcoat=1.0)
TRIM = Material("Trim", (0.07, 0.075, 0.085, 1), roughness=0.7)
CHROME = Material("Chrome", (0.75, 0.77, 0.8, 1), roughness=0.15, metallic=1.0, clearcoat=0.6)
INTERIOR = Material("Interior", (0.12, 0.11, 0.11, 1), roughness=0.9)
SEAT = Material("Seat", (0.2, 0.18, 0.17, 1), roughness=0.85)
HEAD = Material("HeadLight", (0.95, 0.95, 0.9, 1), roughness=0.1, emissive=(0.85, 0.85, 0.75))
TAIL = Material("TailLight", (0.75, 0.04, 0.04, 1), roughness=0.2, emissive=(0.45, 0.02, 0.02))
REVERSE = Material("ReverseLight", (0.9, 0.9, 0.9, 1), roughness=0.2, emissive=(0.1, 0.1, 0.1))
PLATE = Material("Plate", (0.95, 0.95, 0.92, 1), roughness=0.5)
LOGO_NAVY = Material("PlateLogo", (0.06, 0.11, 0.2, 1), roughness=0.5)
LOGO_AMBER = Material("PlateRing", (1.0, 0.71, 0.15, 1), roughness=0.5, emissive=(0.05, 0.03, 0.0))
TYRE = Material("Tyre", (0.06, 0.06, 0.065, 1), roughness=0.9)
RIM = Material("Rim", (0.78, 0.8, 0.83, 1), roughness=0.2, metallic=1.0, clearcoat=0.5)
RIM_DARK = Material("RimShadow", (0.16, 0.16, 0.18, 1), roughness=0.6)


def interp(points, t):
    """Piecewise smooth (cosine) interpolation through (t, value) points."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 0
            u = (1 - math.cos(math.pi * u)) / 2
            return v0 + (v1 - v0) * u
    return points[-1][1]


# Each car's profiles. t runs from the front bumper (0) to the rear (1). Heights are metres above the ground.
STYLES = {
    "Sedan": dict(bottom=0.3, hood=[(0, 0.78), (0.08, 0.86), (0.3, 0.98)], tail=[(0.78, 0.99), (0.94, 0.97), (1, 0.88)],
                  belt=1.0, roof=1.45, screen=(0.3, 0.46), roof_end=(0.7, 0.83), pillars=[0.575], corner=0.32,
                  rim=0.33, spokes=5, lean=0.2),
    "SUV": dict(bottom=0.42, hood=[(0, 0.98), (0.06, 1.08), (0.26, 1.17)], tail=[(0.9, 1.2), (0.97, 1.18), (1, 1.1)],
                belt=1.2, roof=1.82, screen=(0.26, 0.38), roof_end=(0.93, 0.975), pillars=[0.55, 0.78], corner=0.3,
                rim=0.3, spokes=6, lean=0.15),
    "Sport": dict(bottom=0.26, hood=[(0, 0.6), (0.08, 0.68), (0.36, 0.82)], tail=[(0.82, 0.86), (0.95, 0.86), (1, 0.78)],
                  belt=0.84, roof=1.2, screen=(0.36, 0.53), roof_end=(0.63, 0.9), pillars=[], corner=0.36,
                  rim=0.37, spokes=10, lean=0.28),
    "VideoCar": dict(bottom=0.3, hood=[(0, 0.8), (0.07, 0.88), (0.27, 1.0)], tail=[(0.9, 1.02), (0.97, 1.0), (1, 0.92)],
                     belt=1.02, roof=1.56, screen=(0.27, 0.42), roof_end=(0.93, 0.985), pillars=[0.6], corner=0.3,
                     rim=0.32, spokes=8, lean=0.18),
}

LOW_DETAIL_BELOW = 0.3  # a car built with less detail than this is a Low one (see write_low)
CARS = [("Car1_Sedan", "Sedan"), ("Car2_SUV", "SUV"), ("Car3_Sport", "Sport"), ("Car4_Video", "VideoCar")]


def rounded_rect_ring(half_bottom, half_top, y0, y1, r_bottom, r_top, z, steps=4):
    """A cross-section: a rounded rectangle from y0 to y1, its top half_top wide and bottom half_bottom,
    from the bottom middle round counter-clockwise seen from the front."""
    r_top = min(r_top, (y1 - y0) * 0.48, half_top * 0.9)
    r_bottom = min(r_bottom, (y1 - y0) * 0.48, half_bottom * 0.9)
    pts = []
    corners = [(half_bottom - r_bottom, y0 + r_bottom, r_bottom, -math.pi / 2),
               (half_top - r_top, y1 - r_top, r_top, 0.0),
               (-(half_top - r_top), y1 - r_top, r_top, math.pi / 2),
               (-(half_bottom - r_bottom), y0 + r_bottom, r_bottom, math.pi)]
    for cx, cy, r, a0 in corners:
        for k in range(steps + 1):
            a = a0 + (math.pi / 2) * k / steps
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a), z))
    return pts


def body_sections(length, width, style, wheels, detail=1.0):
    """The z positions of the body's sections: close together near the ends and over the wheel arches."""
    zs = set()
    n = max(8, int(30 * detail))
    for i in range(n + 1):
        u = i / n
        zs.add(round(-length / 2 + length * (0.5 - 0.5 * math.cos(math.pi * u)), 4))
    for _, _, wz, r in wheels:
        ra = r + 0.07
        steps = max(2, int(5 * detail))
        for k in range(-steps, steps + 1):
            zs.add(round(wz + ra * k / steps, 4))
    return sorted(z for z in zs if -length / 2 <= z <= length / 2)


def make_car(name, collider, wheels, style, detail=1.0):
    length, width = collider["size"][2], collider["size"][0]
    s = STYLES[style]
    m = Mesh()
    half = width / 2
    low = detail < LOW_DETAIL_BELOW  # Low's lighter car: square small parts, plainer sections, solid glass
    glass = GLASS_LOW if low else GLASS

    def rbox(material, centre, size, radius, rings=1):
        if low:
            m.box(material, centre, size)
        else:
            m.rounded_box(material, centre, size, radius, rings=rings)
    corner = s["corner"]

    def t_of(z):
        return (z + length / 2) / length

    def plan_half(z):  # the top view: the corners rounded
        e = min(z + length / 2, length / 2 - z)
        if e >= corner:
            return half
        return half - corner + math.sqrt(max(corner * corner - (corner - e) ** 2, 0))

    def top_of(z):
        t = t_of(z)
        if t <= s["hood"][-1][0]:
            h = interp(s["hood"], t)
        elif t >= s["tail"][0][0]:
            h = interp(s["tail"], t)
        else:
            h = s["belt"]
        e = min(z + length / 2, length / 2 - z)
        if e < 0.12:  # the bumper's rounded edge in the side view
            h -= (0.12 - math.sqrt(max(0.12 ** 2 - (0.12 - e) ** 2, 0))) * 0.8
        return h

    def bottom_of(z):
        y = s["bottom"]
        for _, wy, wz, r in wheels:
            ra = r + 0.07
            d = abs(z - wz)
            if d < ra:
                y = max(y, wy + math.sqrt(ra * ra - d * d))
        e = min(z + length / 2, length / 2 - z)
        if e < 0.1:
            y += (0.1 - e) * 0.6
        return y

    rings, centres = [], []
    for z in body_sections(length, width, style, wheels, detail):
        hw = plan_half(z)
        y0, y1 = bottom_of(z), top_of(z)
        rings.append(rounded_rect_ring(hw - 0.02, hw - 0.07, y0, y1, 0.06, 0.16, z, steps=2 if low else 4))
        centres.append((0.0, (y0 + y1) / 2, z))
    m.loft(rings, lambda i, j: PAINT, lambda i: centres[i], cap_start=PAINT, cap_end=PAINT)

    # The glass house: windscreen, side windows and rear window, with the roof and pillars in the paint.
    ws0, ws1 = s["screen"]
    re0, re1 = s["roof_end"]
    belt = s["belt"]

    def cabin_top(t):
        if t < ws1:
            return interp([(ws0, belt), (ws1, s["roof"])], t)
        if t > re0:
            return interp([(re0, s["roof"]), (re1, belt)], t)
        return s["roof"]

    cab_rings, cab_centres, ts = [], [], []
    nz = max(8, int(22 * detail))
    for i in range(nz + 1):
        t = ws0 + (re1 - ws0) * i / nz
        z = -length / 2 + t * length
        top = max(cabin_top(t), belt + 0.015)
        lean = s["lean"] * (top - belt) / max(s["roof"] - belt, 1e-3)
        hb = plan_half(z) - 0.09
        ring = rounded_rect_ring(hb, hb - lean, belt - 0.04, top, 0.01, 0.12, z, steps=3)
        cab_rings.append(ring)
        cab_centres.append((0.0, (belt - 0.04 + top) / 2, z))
        ts.append(t)
    per_corner = 4  # points in each corner of the ring
    count = len(cab_rings[0])

    def cabin_material(i, j):
        t = (ts[i] + ts[i + 1]) / 2
        # ring points: bottom-right corner 0-3, top-right 4-7, top-left 8-11, bottom-left 12-15
        side = j in (3, 11)  # the side windows between the bottom and the top corners
        roof = j in (7,)
        edge = j in (4, 5, 6, 8, 9, 10)  # the roof's rounded edges
        if j in (12, 13, 14, 15, 0, 1, 2):
            return None  # inside the body
        in_roof = ws1 <= t <= re0
        if roof or edge:
            if in_roof:
                return PAINT
            # the windscreen's and rear window's sides are the pillars
            return PAINT if edge and j in (4, 10) else glass
        if side:
            if t < ws0 + (ws1 - ws0) * 0.35 or t > re1 - (re1 - re0) * 0.25:
                return PAINT
            for p in s["pillars"]:
                if abs(t - p) < 0.025:
                    return PAINT
            return glass
        return glass
    assert count == per_corner * 4
    m.loft(cab_rings, cabin_material, lambda i: cab_centres[i], cap_start=None, cap_end=None)

    # Inside: a dark floor, seats and the dashboard, seen through the glass (none behind Low's).
    z_ws, z_re = -length / 2 + ws0 * length, -length / 2 + re1 * length
    inner = half - 0.14
    if not low:
        m.box(INTERIOR, (0, belt - 0.005, (z_ws + z_re) / 2), (inner * 2, 0.03, z_re - z_ws))  # just above the body
        zd = -length / 2 + (ws0 + 0.06) * length
        m.box(INTERIOR, (0, belt + 0.06, zd), (inner * 2 - 0.1, 0.14, 0.35))
        zf = -length / 2 + ((ws1 + re0) / 2 - 0.05) * length
        for x in (-0.38, 0.38):
            rbox(SEAT, (x * width / 1.8, belt + 0.2, zf), (0.46, 0.5, 0.12), 0.05, rings=1)
        if re0 - ws1 > 0.2:
            rbox(SEAT, (0, belt + 0.15, zf + 0.75), (inner * 2 - 0.2, 0.38, 0.14), 0.05, rings=1)

    # Lights, bumpers, grille, plates, mirrors.
    zf_face, zr_face = -length / 2, length / 2
    hood0 = interp(s["hood"], 0)
    tail1 = interp(s["tail"], 1)
    yl = hood0 - 0.1
    for sx in (-1, 1):
        rbox(HEAD, (sx * (half - corner * 0.55 - 0.12), yl, zf_face + 0.06), (0.36, 0.11, 0.1), 0.035, rings=1)
        rbox(TAIL, (sx * (half - corner * 0.55 - 0.12), tail1 - 0.1, zr_face - 0.06), (0.38, 0.1, 0.1), 0.03, rings=1)
        rbox(REVERSE, (sx * (half - corner - 0.28), tail1 - 0.1, zr_face - 0.05), (0.12, 0.07, 0.1), 0.02, rings=1)
    rbox(TRIM, (0, yl - 0.01, zf_face + 0.04), (width - 2 * corner - 0.55, 0.09, 0.06), 0.02, rings=1)
    yb = s["bottom"] + 0.09
    for zf_, sgn in ((zf_face, 1), (zr_face, -1)):
        rbox(TRIM, (0, yb, zf_ + sgn * 0.058), (width - 2 * corner + 0.2, 0.14, 0.12), 0.04, rings=1)
        plate(m, (0, yb + 0.17, zf_ - sgn * 0.004), -sgn, 8 if low else 16)
    zm = -length / 2 + (ws0 + 0.03) * length
    for sx in (-1, 1):
        x = sx * (plan_half(zm) - 0.02)
        m.box(TRIM, (x + sx * 0.06, belt + 0.05, zm), (0.12, 0.03, 0.05))
        rbox(PAINT, (x + sx * 0.14, belt + 0.09, zm), (0.13, 0.11, 0.09), 0.03, rings=1)
        m.box(glass, (x + sx * 0.14, belt + 0.09, zm + 0.047), (0.1, 0.08, 0.01))
    # Door handles.
    for sx in (-1, 1):
        for t in ([0.48, 0.66] if s["pillars"] else [0.5]):
            z = -length / 2 + t * length
            m.box(CHROME, (sx * (plan_half(z) - 0.05), belt - 0.1, z), (0.04, 0.03, 0.14))
    return m


def plate(m, centre, facing, sides=16):
    """A licence plate facing +z (facing 1) or -z (-1) with the game's emblem: a navy disc, an amber ring."""
    cx, cy, cz = centre
    m.box(PLATE, (cx, cy, cz), (0.5, 0.12, 0.012))
    f = cz + facing * 0.0075
    disc = [(cx - 0.17 + 0.045 * math.cos(a), cy + 0.045 * math.sin(a), f)
            for a in [2 * math.pi * k / sides for k in range(sides)]]
    ring_out = [(cx - 0.17 + 0.055 * math.cos(a), cy + 0.055 * math.sin(a), f - facing * 0.0005)
                for a in [2 * math.pi * k / sides for k in range(sides)]]
    m.polygon(LOGO_AMBER, ring_out, (0, 0, facing))
    m.polygon(LOGO_NAVY, disc, (0, 0, facing))
    # a white P on the disc, and three bars for the letters
    for dx, w in ((0.0, 0.26),):
        q = [(cx + 0.04 + dx - w / 2, cy - 0.012, f), (cx + 0.04 + dx + w / 2, cy - 0.012, f),
             (cx + 0.04 + dx + w / 2, cy + 0.012, f), (cx + 0.04 + dx - w / 2, cy + 0.012, f)]
        m.polygon(LOGO_NAVY, q, (0, 0, facing))


def make_wheel(style, segments=22, spokes=True):
    """A wheel in a unit cube (scaled by the template to its width and diameter), turning about x: a tyre
    with rounded shoulders and a rim with spokes on both faces (or, without, a plain dish)."""
    s = STYLES[style]
    rim = s["rim"]
    m = Mesh()
    tyre = [(0.5, rim - 0.01), (0.5, 0.43), (0.47, 0.48), (0.4, 0.5), (-0.4, 0.5), (-0.47, 0.48), (-0.5, 0.43),
            (-0.5, rim - 0.01)]
    m.lathe(TYRE, tyre, segments)
    for sx in (1, -1):
        # the dish behind the spokes, the lip and the hub
        m.lathe(RIM_DARK, [(sx * 0.3, 0.0), (sx * 0.3, rim)][::sx], max(10, segments - 2))
        m.lathe(RIM, [(sx * 0.36, rim - 0.035), (sx * 0.44, rim)][::sx], segments)
        m.lathe(RIM, [(sx * 0.44, 0.0), (sx * 0.43, 0.07), (sx * 0.38, 0.09)][::sx], min(12, segments))
        n = s["spokes"] if spokes else 0
        for k in range(n):
            a = 2 * math.pi * k / n + (math.pi / n if sx < 0 else 0)
            radial = (0.0, math.cos(a), math.sin(a))
            tangent = (0.0, -math.sin(a), math.cos(a))
            w = 0.07 if n <= 6 else 0.045
            spoke(m, RIM, sx, radial, tangent, 0.07, rim - 0.02, w, 0.36, 0.42)
    return m


def spoke(m, mat, sx, radial, tangent, r0, r1, width, x0, x1):
    """A flat bar from radius r0 to r1 between x0 and x1 (on the side sx), `width` wide."""
    pts = []
    for x in (x0, x1):
        for r, w in ((r0, width * 0.7), (r1, width)):
            for sgn in (-1, 1):
                p = add((sx * x, 0, 0), add(tuple(c * r for c in radial), tuple(c * sgn * w / 2 for c in tangent)))
                pts.append(p)
    # pts index: x(0/1)*4 + r(0/1)*2 + side(0/1)
    def q(*ids):
        return [pts[i] for i in ids]
    centre = add((sx * (x0 + x1) / 2, 0, 0), tuple(c * (r0 + r1) / 2 for c in radial))
    faces = [q(0, 1, 3, 2), q(4, 5, 7, 6), q(0, 1, 5, 4), q(2, 3, 7, 6), q(0, 2, 6, 4), q(1, 3, 7, 5)]
    for f in faces:
        mid = tuple(sum(p[k] for p in f) / 4 for k in range(3))
        m.polygon(mat, f, normalize(tuple(mid[k] - centre[k] for k in range(3))))


def wheels_of(template):
    out = []
    for child in template.get("children", []):
        wc = next((c for c in child.get("components", []) if c["type"] == "WheelCollider"), None)
        if not wc:
            continue
        px, py, pz = child["position"]
        mesh_child = next((g for g in child.get("children", []) if g["name"].endswith("_MESH")), None)
        dy = mesh_child["position"][1] if mesh_child else 0
        out.append((px, py + dy, pz, wc["radius"]))
    return out


def collider_half_width(template):
    return next(c for c in template["components"] if c["type"] == "BoxCollider")["size"][0] / 2


def point_template_at_models(template, style, model_dir):
    """The template's body and wheel meshes become the generated models; colliders and the rest stay."""
    comps = template["components"]
    children = template.get("children", [])
    old_body = next((c for c in children if c.get("name") == "Body"), None)
    paint = next((c.get("color") for c in (old_body or template)["components"] if c["type"] == "MeshRenderer"),
                 [0.8, 0.8, 0.8, 1])
    template["components"] = [c for c in comps if c["type"] != "MeshRenderer"]
    # The body on a child of its own, which leans on the springs (the physics never turns it).
    body = {"name": "Body", "components": [
        {"type": "MeshRenderer", "mesh": f"{model_dir}/{style}", "color": paint, "shininess": 0.8},
        {"type": "BodyLean"}]}
    template["children"] = [body] + [c for c in children if c.get("name") != "Body"]
    # The brake and reverse glows (the game lights them) sit on the model's tail lights.
    s = STYLES[style]
    half, length_ = collider_half_width(template), next(c for c in comps if c["type"] == "BoxCollider")["size"][2]
    tail_y = round(interp(s["tail"], 1) - 0.1, 3)
    for child in template.get("children", []):
        if child.get("name") in ("HeadLight_R", "HeadLight_L"):
            sx = 1 if child["position"][0] > 0 else -1
            child["position"] = [round(sx * (half - s["corner"] * 0.55 - 0.12), 3), tail_y, round(-length_ / 2 - 0.03, 3)]
    # The headlights' beam on the road ahead, in the dark.
    length = next(c for c in comps if c["type"] == "BoxCollider")["size"][2]
    template["children"] = [c for c in template.get("children", []) if c.get("name") != "Beam"]
    template["children"].append({"name": "Beam", "position": [0, 0.8, round(length / 2 - 0.1, 3)], "components": [
        {"type": "LocalLight", "color": [1, 0.95, 0.85, 1], "intensity": 3.6, "range": 22, "spotAngle": 30,
         "nightOnly": True}]})
    for child in template.get("children", []):
        wc = next((c for c in child.get("components", []) if c["type"] == "WheelCollider"), None)
        if not wc:
            continue
        for g in child.get("children", []):
            if not g["name"].endswith("_MESH"):
                continue
            d = wc["radius"] * 2
            width = next((c["size"][0] for c in g["components"] if c["type"] == "MeshRenderer"), 0.26)
            g["components"] = [c for c in g["components"] if c["type"] != "MeshRenderer"]
            g["components"].append({"type": "MeshRenderer", "mesh": f"{model_dir}/{style}_Wheel",
                                    "size": [width, d, d], "color": [1, 1, 1, 1], "shininess": 0.5})
            g["children"] = [h for h in g.get("children", []) if h["name"] != "Hub"]


def write_parked_car(assets, model_dir):
    """The parked car prop: the sedan's body and wheels, at rest, over its collider (kept as it is); its
    paints are copies made by the level tools."""
    path = os.path.join(assets, "Objects", "Props", "ParkedCar.json")
    with open(path) as f:
        prop = json.load(f)
    meshes = [c for c in prop["components"] if c["type"] == "MeshRenderer"]
    grey = meshes[0]["color"] if meshes else [0.55, 0.55, 0.6, 1]
    with open(os.path.join(assets, "Objects", "Cars", "Car1_Sedan.json")) as f:
        sedan = json.load(f)
    prop["components"] = [c for c in prop["components"] if c["type"] != "MeshRenderer"]
    prop["components"].append({"type": "MeshRenderer", "mesh": f"{model_dir}/ParkedSedan", "color": grey, "shininess": 0.8})
    for x, y, z, r in wheels_of(sedan):
        prop["components"].append({"type": "MeshRenderer", "mesh": f"{model_dir}/ParkedSedan_Wheel", "size": [0.26, 2 * r, 2 * r],
                                   "offset": [x, y, z], "color": [1, 1, 1, 1]})
    with open(path, "w") as f:
        json.dump(prop, f)
        f.write("\n")
    sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
    import blocks  # the paints of the parked car
    blocks.PROPS = os.path.join(assets, "Objects", "Props")
    blocks.write_parked_car_colours()


# The lighter models Low draws in place of each (NAME_Low.glb beside NAME.glb): on a software renderer
# every small triangle costs, and a car at Low has a third of them.
LOW_DETAIL = 0.25
LOW_WHEEL_SEGMENTS = 10


def write_low(out, name, car, wheel):
    car.write(os.path.join(out, name + "_Low.glb"), name + "_Low")
    wheel.write(os.path.join(out, name + "_Wheel_Low.glb"), name + "_Wheel_Low")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    out = os.path.join(assets, "Models", "Cars")
    os.makedirs(out, exist_ok=True)
    for file, style in CARS:
        path = os.path.join(assets, "Objects", "Cars", file + ".json")
        with open(path) as f:
            template = json.load(f)
        collider = next(c for c in template["components"] if c["type"] == "BoxCollider")
        wheels = wheels_of(template)
        # Built nose toward -z, the car's front is +z in the game.
        mirrored = [(x, y, -z, r) for x, y, z, r in wheels]
        make_car(style, collider, mirrored, style).turned().write(os.path.join(out, style + ".glb"), style)
        make_wheel(style).write(os.path.join(out, style + "_Wheel.glb"), style + "_Wheel")
        write_low(out, style, make_car(style, collider, mirrored, style, detail=LOW_DETAIL).turned(),
                  make_wheel(style, segments=LOW_WHEEL_SEGMENTS))
        point_template_at_models(template, style, "Models/Cars")
        with open(path, "w") as f:
            json.dump(template, f, indent=2)
            f.write("\n")
    # The parked cars: the sedan with fewer sections (a level has up to nine of them standing about).
    with open(os.path.join(assets, "Objects", "Cars", "Car1_Sedan.json")) as f:
        sedan = json.load(f)
    collider = next(c for c in sedan["components"] if c["type"] == "BoxCollider")
    mirrored = [(x, y, -z, r) for x, y, z, r in wheels_of(sedan)]
    make_car("Sedan", collider, mirrored, "Sedan", detail=0.45).turned().write(os.path.join(out, "ParkedSedan.glb"), "ParkedSedan")
    make_wheel("Sedan", segments=12).write(os.path.join(out, "ParkedSedan_Wheel.glb"), "ParkedSedan_Wheel")
    write_low(out, "ParkedSedan", make_car("Sedan", collider, mirrored, "Sedan", detail=LOW_DETAIL).turned(),
              make_wheel("Sedan", segments=8, spokes=False))
    write_parked_car(assets, "Models/Cars")
    print("models written to", out)


if __name__ == "__main__":
    main()
