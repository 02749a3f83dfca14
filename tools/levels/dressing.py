#!/usr/bin/env python3
"""The set dressing the game places round a level's course, by the place its horizon shows
(src/play/SetDressing.h): the desert's cacti, motel and motel sign, the mountain pass's guard rails
and rock faces, the harbour's flags. Written as templates under assets/Objects/Dressing; each piece's solid collider is its
footprint, which the game keeps clear of the course.

A piece faces +z (its front), stands on y = 0 and is centred on x.

    python3 tools/levels/dressing.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Objects", "Dressing")


def r(v):
    return [round(x, 4) for x in v]


def mesh(shape, size, offset, color, **extra):
    m = {"type": "MeshRenderer", "mesh": shape, "size": r(size), "offset": r(offset), "color": color}
    m.update(extra)
    return m


def solid(size, center):
    return {"type": "StaticCollider", "size": r(size), "center": r(center)}


def upright(name, size, at, color, **extra):
    """A child standing on its axis: the cylinder's axle (x) turned up to y."""
    return {"name": name, "position": r(at), "rotation": [0, 0, 90],
            "components": [mesh("cylinder", [size[1], size[0], size[0]], [0, 0, 0], color, **extra)]}


CACTUS_GREEN = [0.85, 0.95, 0.8, 1]


def cactus(name, height, arms):
    """A saguaro: a ribbed trunk with a round top, and arms that bend up (x offset, height, length)."""
    skin = {"texture": "Images/Textures/cactus", "shininess": 0.1}
    d = 0.5 if height > 3 else 0.38
    children = [upright("Trunk", [d, height - d / 2], [0, (height - d / 2) / 2, 0], CACTUS_GREEN, **skin)]
    comps = [solid([0.7, height, 0.7], [0, height / 2, 0]),
             mesh("sphere", [d, d, d], [0, height - d / 2, 0], CACTUS_GREEN, **skin)]
    for side, y, up in arms:
        a = d * 0.75
        reach = 0.55 * side
        comps.append(mesh("cylinder", [abs(reach), a, a], [reach / 2, y, 0], CACTUS_GREEN, **skin))
        children.append(upright("Arm", [a, up], [reach, y + up / 2, 0], CACTUS_GREEN, **skin))
        comps.append(mesh("sphere", [a, a, a], [reach, y + up, 0], CACTUS_GREEN, **skin))
    return {"name": name, "tag": "ColliderObjects", "components": comps, "children": children}


def motel():
    """A motel's front of four rooms under a deep roof on posts, the office at its right end: about a
    town house's width and depth twice over along the street, so that it can stand in a house's place."""
    wall = [0.93, 0.84, 0.7, 1]
    trim = [0.72, 0.36, 0.22, 1]
    door = [0.2, 0.5, 0.52, 1]
    glass = [0.45, 0.62, 0.74, 1]
    w, depth, h = 15.0, 7.0, 3.2
    comps = [solid([w, h + 0.6, depth], [0, (h + 0.6) / 2, 0]),
             mesh("box", [w, h, depth], [0, h / 2, 0], wall, texture="Images/Textures/concrete", uvScale=3),
             # The roof: a slab reaching out over the walkway, its rim painted.
             mesh("box", [w + 0.4, 0.3, depth + 2.2], [0, h + 0.15, 1.1], [0.86, 0.8, 0.72, 1]),
             mesh("box", [w + 0.44, 0.34, 0.1], [0, h + 0.15, depth / 2 + 2.22], trim),
             # The walkway in front of the rooms.
             mesh("box", [w, 0.12, 2.2], [0, 0.06, depth / 2 + 1.1], [0.8, 0.78, 0.74, 1],
                  texture="Images/Textures/concrete", uvScale=2, castShadows=False)]
    for i in range(4):
        x = -w / 2 + 1.4 + i * 2.7
        comps.append(mesh("box", [0.95, 2.1, 0.08], [x, 1.05, depth / 2 + 0.04], door, shininess=0.4))
        comps.append(mesh("box", [1.2, 0.9, 0.08], [x + 1.25, 1.55, depth / 2 + 0.04], glass, shininess=0.9))
        comps.append(mesh("box", [0.16, h, 0.16], [x - 0.9, h / 2, depth / 2 + 2.0], trim,
                          texture="Images/Textures/painted_metal"))
    # The office: a wide window and its own door.
    comps.append(mesh("box", [2.6, 1.5, 0.08], [w / 2 - 1.8, 1.45, depth / 2 + 0.04], glass, shininess=0.9))
    comps.append(mesh("box", [0.16, h, 0.16], [w / 2 - 0.2, h / 2, depth / 2 + 2.0], trim,
                      texture="Images/Textures/painted_metal"))
    return {"name": "Motel", "tag": "ColliderObjects", "components": comps}


def motel_sign():
    """The sign on its pole: the board faces +z and -z, high enough to be seen over the cars."""
    pole = [0.45, 0.46, 0.5, 1]
    return {"name": "MotelSign", "tag": "ColliderObjects", "components": [
        solid([0.6, 6.6, 0.6], [0, 3.3, 0]),
        mesh("box", [0.26, 5.0, 0.26], [0, 2.5, 0], pole, texture="Images/Textures/painted_metal"),
        mesh("box", [3.6, 1.8, 0.22], [0, 5.4, 0], [1, 1, 1, 1], texture="Images/Textures/motel_sign",
             shininess=0.3),
        mesh("box", [3.8, 0.12, 0.3], [0, 6.36, 0], [0.72, 0.36, 0.22, 1])]}


ROCK = [0.62, 0.56, 0.5, 1]


def rock_face(name, blocks):
    """A stretch of cliff 8 m along x, its face toward +z: slabs of rock leaning back, each
    (x, width, height, depth, lean degrees, turn degrees)."""
    children = []
    for i, (x, width, height, depth, lean, turn) in enumerate(blocks):
        children.append({"name": "Slab%d" % i, "position": r([x, height / 2 - 0.2, -depth / 2]),
                         "rotation": [-lean, turn, 0], "components": [
                             mesh("box", [width, height, depth], [0, 0, 0], ROCK,
                                  texture="Images/Textures/rock", uvScale=max(1, round(height / 4)),
                                  shininess=0.05)]})
    top = max(b[2] for b in blocks)
    return {"name": name, "tag": "ColliderObjects",
            "components": [solid([8.0, top, 4.0], [0, top / 2, -2.0])], "children": children}


def guard_rail():
    """4 m of guard rail along x: a steel beam on three posts, an amber reflector on each post."""
    steel = [0.78, 0.8, 0.82, 1]
    comps = [solid([4.0, 0.8, 0.3], [0, 0.4, 0]),
             mesh("box", [4.0, 0.32, 0.08], [0, 0.58, 0.06], steel, texture="Images/Textures/painted_metal",
                  shininess=0.6),
             mesh("box", [4.0, 0.06, 0.1], [0, 0.58, 0.1], [0.55, 0.57, 0.6, 1])]
    for x in (-1.9, 0.0, 1.9):
        comps.append(mesh("box", [0.12, 0.75, 0.12], [x, 0.375, -0.04], [0.4, 0.42, 0.45, 1],
                          texture="Images/Textures/painted_metal"))
        comps.append(mesh("box", [0.08, 0.08, 0.03], [x, 0.58, 0.115], [1, 0.7, 0.2, 1],
                          emissive=[0.5, 0.32, 0.05, 1], castShadows=False))
    return {"name": "GuardRail", "tag": "ColliderObjects", "components": comps}


def flag_pole(name, flag):
    """A white pole with a gilt ball on top and a flag flying from it toward +x (its cloth waves)."""
    white = [0.9, 0.9, 0.88, 1]
    return {"name": name, "tag": "ColliderObjects", "components": [
        solid([0.3, 7.2, 0.3], [0, 3.6, 0]),
        mesh("box", [0.12, 7.0, 0.12], [0, 3.5, 0], white, texture="Images/Textures/painted_metal"),
        mesh("box", [0.3, 0.3, 0.3], [0, 0.15, 0], [0.5, 0.5, 0.52, 1]),
        mesh("sphere", [0.2, 0.2, 0.2], [0, 7.08, 0], [0.95, 0.75, 0.3, 1], shininess=0.8)],
        "children": [{"name": "Flag", "position": [1.26, 6.25, 0], "components": [
            mesh("banner", [2.4, 1.5, 1], [0, 0, 0], [1, 1, 1, 1], texture="Images/Textures/" + flag,
                 shininess=0.1, wave=0.32)]}]}


def pieces():
    return [cactus("Cactus", 3.6, [(1, 1.3, 1.1), (-1, 1.9, 0.9)]),
            cactus("CactusSmall", 2.2, [(1, 0.9, 0.6)]),
            motel(), motel_sign(),
            rock_face("RockFaceA", [(-2.6, 3.2, 7.5, 3.0, 6, 4), (0.3, 3.4, 9.0, 3.4, 4, -3),
                                    (2.9, 2.6, 6.2, 2.8, 8, 6)]),
            rock_face("RockFaceB", [(-2.8, 2.6, 5.6, 2.6, 9, -5), (-0.2, 3.2, 7.0, 3.2, 5, 3),
                                    (2.7, 2.9, 8.2, 3.0, 3, -4)]),
            guard_rail(),
            flag_pole("FlagPoleLine", "flag_line"), flag_pole("FlagPoleHarbour", "flag_harbour")]


def main():
    os.makedirs(OUT, exist_ok=True)
    for p in pieces():
        with open(os.path.join(OUT, p["name"] + ".json"), "w") as f:
            json.dump(p, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
