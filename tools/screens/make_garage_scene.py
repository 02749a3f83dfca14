#!/usr/bin/env python3
"""Writes the garage scene (assets/Scenes/VehicleSelection.json): a small showroom with a turntable, one display
model per car made from the meshes of its template (no physics), and the "Garage" object with its screens.

    tools/screens/make_garage_scene.py [ASSETS_DIR]
"""
import json, os, sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CARS = os.path.join(ASSETS, "Objects", "Cars")

# Where the car on show stands (the garage turns it there); the camera looks at it from (-34.79, 4.2, 3).
SPOT = [-34.81, 0, -1.47]

# The display models are smaller than the cars of the levels, so that the whole car shows from the camera.
MODEL_SCALE = 0.62

# The showroom's names for the cars, in car order (the car templates sorted by file name).
CAR_NAMES = ["CITY SEDAN", "TRAIL SUV", "SPORT COUPE", "VIDEO STAR"]

def at(dx, dy, dz):
    return [round(SPOT[0] + dx, 3), round(SPOT[1] + dy, 3), round(SPOT[2] + dz, 3)]

def mesh(name, shape, size, pos, color, rotation=None, emissive=None, shininess=None, shadows=True, texture=None, uv=None):
    c = {"type": "MeshRenderer", "mesh": shape, "size": size, "color": color}
    if emissive: c["emissive"] = emissive
    if shininess is not None: c["shininess"] = shininess
    if not shadows: c["castShadows"] = False
    if texture: c["texture"] = texture
    if uv: c["uvScale"] = uv
    o = {"name": name, "position": pos, "components": [c]}
    if rotation: o["rotation"] = rotation
    return o

def display_model(number, template_file):
    """The car as the showroom shows it: its meshes only, in the template's hierarchy."""
    def strip(node):
        out = {"name": node.get("name", "GameObject")}
        for k in ("position", "rotation", "scale"):
            if k in node: out[k] = node[k]
        out["components"] = [c for c in node.get("components", []) if c.get("type") == "MeshRenderer"]
        kids = [strip(ch) for ch in node.get("children", []) if not ch.get("name", "").startswith("HeadLight")]
        if kids: out["children"] = kids
        return out
    with open(os.path.join(CARS, template_file)) as f:
        car = strip(json.load(f))
    car["name"] = str(number)
    car["position"] = SPOT
    car["scale"] = [MODEL_SCALE] * 3
    return car

def showroom():
    floor_c = [0.2, 0.22, 0.27, 1]
    wall_c = [0.17, 0.21, 0.3, 1]  # light enough to read as the showroom's wall behind the floor
    glow = [1.0, 0.78, 0.4, 1]
    cool = [0.6, 0.78, 1.0, 1]
    objs = [{"name": "Sun", "components": [{"type": "Light", "direction": [0.25, -1.0, -0.45], "intensity": 1.05, "ambient": 0.55}]}]
    objs.append(mesh("Floor", "plane", [60, 1, 60], at(0, 0, 0), floor_c, shininess=0.8, shadows=False,
                     texture="Images/Textures/showroom_floor", uv=15))
    # The turntable: a low disc with a glowing rim, in a pool of light.
    objs.append(mesh("LightPool", "cylinder", [0.01, 6.4, 6.4], at(0, 0.004, 0), [0.2, 0.22, 0.28, 1], [0, 0, 90],
                     emissive=[0.03, 0.03, 0.045, 1], shadows=False))
    objs.append(mesh("TurntableRim", "cylinder", [0.1, 4.35, 4.35], at(0, -0.035, 0), glow, [0, 0, 90], emissive=[0.45, 0.32, 0.12, 1], shadows=False))
    objs.append(mesh("Turntable", "cylinder", [0.12, 4.15, 4.15], at(0, -0.04, 0), [0.33, 0.36, 0.42, 1], [0, 0, 90], shininess=0.9))
    # The back wall with a cove light along its foot and tall light strips, and two side walls.
    objs.append(mesh("BackWall", "box", [40, 14, 0.4], at(0, 7, -7.4), wall_c, shadows=False))
    objs.append(mesh("CoveLight", "box", [40, 0.08, 0.2], at(0, 0.06, -7.1), glow, emissive=[0.3, 0.23, 0.11, 1], shadows=False))
    # Soft ceiling panels high on the wall, seen only on an upright screen.
    for i, x in enumerate([-6, 0, 6]):
        objs.append(mesh("WallLight%d" % (i + 1), "box", [4.2, 0.9, 0.1], at(x, 5.2, -7.15), cool, emissive=[0.22, 0.3, 0.45, 1], shadows=False))
    for side in (-1, 1):
        objs.append(mesh("SideWall" + ("L" if side < 0 else "R"), "box", [0.4, 14, 30], at(side * 13, 7, 4), wall_c, shadows=False))
    # Plinths with the showroom's small props beside the turntable.
    for i, (x, z) in enumerate([(-3.6, -3.6), (3.6, -3.6)]):
        objs.append(mesh("Plinth%d" % (i + 1), "box", [0.9, 0.35, 0.9], at(x, 0.175, z), [0.85, 0.86, 0.9, 1], shininess=0.5))
        objs.append({"template": "Objects/Props/Cone", "position": at(x, 0.35, z), "scale": [0.8, 0.8, 0.8]})
    return objs

def garage():
    files = sorted(f for f in os.listdir(CARS) if f.endswith(".json"))
    models = [display_model(i + 1, f) for i, f in enumerate(files)]
    root = {"name": "Garage", "components": [{
        "type": "VehicleScreenScript", "watchVideoSprite": "Images/UI/video", "CoinSprite": "Images/UI/coin",
        "carNames": CAR_NAMES[:len(files)]}],
        "children": [
            {"template": "Objects/CanvasPrefabs/GarageCanvas", "name": "Canvas"},
            {"template": "Objects/CanvasPrefabs/GarageShopCanvas", "name": "GarageShopCanvas", "active": False},
        ]}
    return {"objects": showroom() + models + [root]}

def dump(node, indent=0):
    """One object per line, components inline, like the screens."""
    pad = " " * indent
    head = {k: v for k, v in node.items() if k != "children"}
    s = json.dumps(head, separators=(", ", ": "))
    if "children" not in node:
        return pad + s
    return pad + s[:-1] + ', "children": [\n' + ",\n".join(dump(c, indent + 1) for c in node["children"]) + "]}"

scene = garage()
out = os.path.join(ASSETS, "Scenes", "VehicleSelection.json")
with open(out, "w") as f:
    f.write('{"objects": [\n' + ",\n".join(dump(o) for o in scene["objects"]) + "]}\n")
print("wrote", out)
