"""A small mesh builder and a writer of binary glTF 2.0 (.glb) files, with nothing but the standard library.

A Mesh is a set of parts, one per material; each part is an indexed triangle list whose triangles wind
counter-clockwise seen from outside (cross(b - a, c - a) points out of the solid), in the game's axes:
x right, y up, a car's front toward +z. Normals are given per vertex.
"""
import json
import math
import struct


class Material:
    def __init__(self, name, color, roughness=0.6, metallic=0.0, emissive=(0, 0, 0), clearcoat=0.0):
        self.name, self.color, self.roughness, self.metallic = name, tuple(color), roughness, metallic
        self.emissive, self.clearcoat = tuple(emissive), clearcoat

    def gltf(self):
        m = {"name": self.name,
             "pbrMetallicRoughness": {"baseColorFactor": [round(c, 4) for c in self.color],
                                      "metallicFactor": self.metallic, "roughnessFactor": self.roughness}}
        if any(self.emissive):
            m["emissiveFactor"] = [round(c, 4) for c in self.emissive]
        if self.color[3] < 1:
            m["alphaMode"] = "BLEND"
        if self.clearcoat > 0:
            m["extensions"] = {"KHR_materials_clearcoat": {"clearcoatFactor": self.clearcoat,
                                                           "clearcoatRoughnessFactor": 0.05}}
        return m


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def scale(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


class Part:
    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.indices = [], [], []

    def vertex(self, p, n):
        self.positions.append(tuple(float(c) for c in p))
        self.normals.append(normalize(n))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices += [a, b, c]


class Mesh:
    def __init__(self):
        self.parts = {}  # material name -> Part, in the order first used
        self.materials = {}

    def part(self, material):
        if material.name not in self.parts:
            self.parts[material.name] = Part(material)
            self.materials[material.name] = material
        return self.parts[material.name]

    # A flat polygon (convex, points in order); its normal is worked out from the points and turned to
    # point along `outward` when that is given.
    def polygon(self, material, points, outward=None):
        n = normalize(cross(sub(points[1], points[0]), sub(points[2], points[0])))
        if outward is not None and dot(n, outward) < 0:
            points, n = list(reversed(points)), scale(n, -1)
        p = self.part(material)
        ids = [p.vertex(q, n) for q in points]
        for i in range(1, len(ids) - 1):
            p.triangle(ids[0], ids[i], ids[i + 1])

    def box(self, material, centre, size, bevel=0.0):
        """An axis-aligned box (with its eight corners cut by `bevel` metres when above 0)."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        if bevel <= 0:
            for axis in range(3):
                for s in (-1, 1):
                    quad = []
                    for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                        c = [0, 0, 0]
                        c[axis] = s
                        c[(axis + 1) % 3], c[(axis + 2) % 3] = u, v
                        quad.append((cx + c[0] * hx, cy + c[1] * hy, cz + c[2] * hz))
                    out = [0, 0, 0]
                    out[axis] = s
                    self.polygon(material, quad, tuple(out))
            return
        # A rounded box: the convex hull of a box shrunk by the bevel, seen as a superellipsoid grid.
        self.rounded_box(material, centre, size, bevel)

    def rounded_box(self, material, centre, size, radius, rings=3):
        """A box with rounded edges: every point of a unit sphere grid pushed out to the box shrunk by
        `radius`, plus `radius` along its normal."""
        h = [size[i] / 2 - radius for i in range(3)]
        steps = rings * 2 + 2
        part = self.part(material)
        grid = []
        for i in range(steps + 1):
            theta = math.pi * i / steps
            row = []
            for j in range(steps * 2):
                phi = 2 * math.pi * j / (steps * 2)
                n = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
                # the nearest corner of the inner box in the normal's direction (rounded corner regions)
                core = tuple(h[k] * (1 if n[k] > 1e-9 else -1 if n[k] < -1e-9 else 0) for k in range(3))
                p = tuple(centre[k] + core[k] + radius * n[k] for k in range(3))
                row.append(part.vertex(p, n))
            grid.append(row)
        w = steps * 2
        for i in range(steps):
            for j in range(w):
                a, b = grid[i][j], grid[i][(j + 1) % w]
                c, d = grid[i + 1][(j + 1) % w], grid[i + 1][j]
                _wind_out(part, a, b, c, centre)
                _wind_out(part, a, c, d, centre)

    def loft(self, rings, material_of, centre_of, cap_start=None, cap_end=None):
        """Rings of points (each the same count, in order round the section) joined by quads. Normals are
        smooth over the whole surface; material_of(i, j) names the material of the quad between rings i, i+1
        and points j, j+1. centre_of(i) is a point inside ring i (to turn the triangles outward). The ends are
        closed with flat caps in the materials given."""
        n = len(rings[0])
        normals = [[(0.0, 0.0, 0.0)] * n for _ in rings]
        for i in range(len(rings) - 1):
            for j in range(n):
                a, b = rings[i][j], rings[i][(j + 1) % n]
                c, d = rings[i + 1][(j + 1) % n], rings[i + 1][j]
                f = cross(sub(c, a), sub(b, d))
                mid = scale(add(add(a, b), add(c, d)), 0.25)
                if dot(f, sub(mid, centre_of(i))) < 0:
                    f = scale(f, -1)
                for (ii, jj) in ((i, j), (i, (j + 1) % n), (i + 1, (j + 1) % n), (i + 1, j)):
                    normals[ii][jj] = add(normals[ii][jj], f)
        for i in range(len(rings) - 1):
            for j in range(n):
                m = material_of(i, j)
                if m is None:
                    continue
                p = self.part(m)
                corners = [(i, j), (i, (j + 1) % n), (i + 1, (j + 1) % n), (i + 1, j)]
                ids = [p.vertex(rings[a][b], normals[a][b]) for a, b in corners]
                inside = centre_of(i)
                _wind_out(p, ids[0], ids[1], ids[2], inside)
                _wind_out(p, ids[0], ids[2], ids[3], inside)
        for ring, mat, i in ((rings[0], cap_start, 0), (rings[-1], cap_end, len(rings) - 1)):
            if mat is None:
                continue
            c = centre_of(i)
            axis = sub(centre_of(min(i + 1, len(rings) - 1)), centre_of(max(i - 1, 0)))
            outward = scale(axis, -1 if i == 0 else 1)
            self.fan(mat, ring, c, outward)

    def fan(self, material, ring, centre, outward):
        n = normalize(outward)
        p = self.part(material)
        mid = p.vertex(centre, n)
        ids = [p.vertex(q, n) for q in ring]
        for j in range(len(ids)):
            a, b = ids[j], ids[(j + 1) % len(ids)]
            if dot(cross(sub(p.positions[a], centre), sub(p.positions[b], centre)), n) >= 0:
                p.triangle(mid, a, b)
            else:
                p.triangle(mid, b, a)

    def lathe(self, material, profile, segments, smooth=True, start=0.0):
        """A solid of revolution about the x axis: profile is a list of (x, radius) points. Quads face
        away from the axis when the profile runs toward -x as the radius grows... whatever the order:
        each triangle is turned to face away from the profile's own inside (the axis side for outer
        surfaces is worked out from the profile normal given by its direction)."""
        p = self.part(material)
        rows = []
        for k, (x, r) in enumerate(profile):
            # the profile's normal in the (x, r) plane: perpendicular to its tangent, pointing away from
            # the material (to the right of travel when the profile runs outward-then-back)
            a = profile[max(k - 1, 0)]
            b = profile[min(k + 1, len(profile) - 1)]
            tx, tr = b[0] - a[0], b[1] - a[1]
            nx, nr = tr, -tx  # right-hand normal of the direction of travel
            row = []
            for s in range(segments):
                phi = start + 2 * math.pi * s / segments
                cy, cz = math.cos(phi), math.sin(phi)
                pos = (x, r * cy, r * cz)
                nrm = (nx, nr * cy, nr * cz) if smooth else (nx, nr * cy, nr * cz)
                row.append((pos, nrm))
            rows.append(row)
        for k in range(len(rows) - 1):
            for s in range(segments):
                quad = [rows[k][s], rows[k][(s + 1) % segments], rows[k + 1][(s + 1) % segments], rows[k + 1][s]]
                ids = [p.vertex(q[0], q[1]) for q in quad]
                out = add(add(quad[0][1], quad[1][1]), add(quad[2][1], quad[3][1]))
                for tri in ((0, 1, 2), (0, 2, 3)):
                    a, b, c = (ids[t] for t in tri)
                    f = cross(sub(p.positions[b], p.positions[a]), sub(p.positions[c], p.positions[a]))
                    if dot(f, out) < 0:
                        a, b = b, a
                    p.triangle(a, b, c)

    def turned(self):
        """The mesh turned half round about the y axis (a car built nose toward -z faces +z)."""
        for part in self.parts.values():
            part.positions = [(-x, y, -z) for x, y, z in part.positions]
            part.normals = [(-x, y, -z) for x, y, z in part.normals]
        return self

    def write(self, path, name="model"):
        write_glb(path, self, name)


def _wind_out(part, a, b, c, inside):
    pa, pb, pc = part.positions[a], part.positions[b], part.positions[c]
    f = cross(sub(pb, pa), sub(pc, pa))
    mid = scale(add(add(pa, pb), pc), 1 / 3)
    if dot(f, f) < 1e-20:
        return  # a sliver where a ring closes on itself
    if dot(f, sub(mid, inside)) < 0:
        part.triangle(a, c, b)
    else:
        part.triangle(a, b, c)


def write_glb(path, mesh, name="model"):
    binary = bytearray()
    views, accessors, primitives, materials = [], [], [], []

    def view(data, target):
        while len(binary) % 4:
            binary.append(0)
        views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(data), "target": target})
        binary.extend(data)
        return len(views) - 1

    for part in mesh.parts.values():
        if not part.indices:
            continue
        pos = b"".join(struct.pack("<3f", *p) for p in part.positions)
        nrm = b"".join(struct.pack("<3f", *n) for n in part.normals)
        idx = b"".join(struct.pack("<I", i) for i in part.indices)
        lo = [min(p[k] for p in part.positions) for k in range(3)]
        hi = [max(p[k] for p in part.positions) for k in range(3)]
        accessors.append({"bufferView": view(pos, 34962), "componentType": 5126, "count": len(part.positions),
                          "type": "VEC3", "min": lo, "max": hi})
        accessors.append({"bufferView": view(nrm, 34962), "componentType": 5126, "count": len(part.normals),
                          "type": "VEC3"})
        accessors.append({"bufferView": view(idx, 34963), "componentType": 5125, "count": len(part.indices),
                          "type": "SCALAR"})
        materials.append(part.material.gltf())
        primitives.append({"attributes": {"POSITION": len(accessors) - 3, "NORMAL": len(accessors) - 2},
                           "indices": len(accessors) - 1, "material": len(materials) - 1})
    doc = {"asset": {"version": "2.0", "generator": "Tovrel tools/models"},
           "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}],
           "meshes": [{"name": name, "primitives": primitives}], "materials": materials,
           "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(binary)}]}
    if any("extensions" in m for m in materials):
        doc["extensionsUsed"] = ["KHR_materials_clearcoat"]
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    while len(binary) % 4:
        binary.append(0)
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + bytes(binary))
