"""The props the later packs bring: the town's hedges, houses and street lamps,
the car park's pillars, the harbour's containers and bollards. Written as
templates under assets/Objects/Props."""
import json
import os

from blocks import PROPS


def box(size, offset, color, **extra):
    m = {"type": "MeshRenderer", "mesh": "box", "size": size, "color": color, "offset": offset}
    m.update(extra)
    return m


def solid(size, center):
    return {"type": "StaticCollider", "size": size, "center": center}


def hedge():
    green = [0.24, 0.42, 0.2, 1]
    return {"name": "Hedge", "tag": "ColliderObjects", "components": [
        solid([0.8, 1.1, 6.0], [0, 0.55, 0]),
        box([0.8, 1.1, 6.0], [0, 0.55, 0], green, texture="Images/Textures/grass", uvScale=2, shininess=0.05)]}


def house(name, wall, roof):
    return {"name": name, "tag": "ColliderObjects", "components": [
        solid([7.0, 5.0, 9.0], [0, 2.5, 0]),
        box([7.0, 4.2, 9.0], [0, 2.1, 0], wall, texture="Images/Textures/concrete", uvScale=2),
        {"type": "MeshRenderer", "mesh": "wedge", "size": [7.6, 2.2, 9.4], "color": roof, "offset": [0, 5.3, 0]},
        box([1.2, 2.1, 0.1], [0, 1.05, 4.52], [0.35, 0.22, 0.14, 1]),
        box([1.4, 1.1, 0.1], [-2.2, 2.6, 4.52], [0.55, 0.7, 0.85, 1], shininess=0.9),
        box([1.4, 1.1, 0.1], [2.2, 2.6, 4.52], [0.55, 0.7, 0.85, 1], shininess=0.9)]}


def street_lamp(name, glow, pool=0.0):
    """A lamp post; a lit one (`pool` above 0) throws a pool of warm light on the ground under its head."""
    lamp = {"name": name, "tag": "ColliderObjects", "components": [
        solid([0.3, 4.5, 0.3], [0, 2.25, 0]),
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.16, 4.5, 0.16], "color": [0.25, 0.27, 0.3, 1],
         "offset": [0, 2.25, 0], "texture": "Images/Textures/painted_metal"},
        box([0.2, 0.12, 1.0], [0, 4.5, 0.45], [0.25, 0.27, 0.3, 1]),
        box([0.5, 0.14, 0.7], [0, 4.42, 0.8], [1, 0.93, 0.7, 1], emissive=glow, castShadows=False)]}
    if pool > 0:
        lamp["children"] = [{"name": "Pool", "position": [0, 4.2, 0.8], "components": [
            {"type": "LocalLight", "color": [1, 0.82, 0.55, 1], "intensity": pool, "range": 11}]}]
    return lamp


def pillar():
    concrete = [0.72, 0.71, 0.68, 1]
    return {"name": "Pillar", "tag": "ColliderObjects", "components": [
        solid([0.7, 3.2, 0.7], [0, 1.6, 0]),
        box([0.7, 3.2, 0.7], [0, 1.6, 0], concrete, texture="Images/Textures/concrete", uvScale=1),
        box([0.72, 0.25, 0.72], [0, 0.3, 0], [0.95, 0.75, 0.1, 1]),
        box([0.72, 0.25, 0.72], [0, 0.8, 0], [0.12, 0.12, 0.12, 1]),
        box([0.72, 0.25, 0.72], [0, 1.3, 0], [0.95, 0.75, 0.1, 1])]}


def container(name, color):
    """A shipping container: corrugated walls, a rim along the roof, the doors at +z and the line's
    label high on both long sides."""
    return {"name": name, "tag": "ColliderObjects", "components": [
        solid([2.5, 2.6, 6.1], [0, 1.3, 0]),
        box([2.5, 2.6, 6.1], [0, 1.3, 0], color, shininess=0.3, texture="Images/Textures/container"),
        box([2.56, 0.12, 6.16], [0, 2.55, 0], [c * 0.75 for c in color[:3]] + [1],
            texture="Images/Textures/painted_metal"),
        box([2.3, 2.3, 0.06], [0, 1.3, 3.06], [c * 0.85 for c in color[:3]] + [1],
            texture="Images/Textures/container_door"),
        box([2.54, 0.55, 1.1], [0, 1.95, -1.6], [1, 1, 1, 1], shininess=0.3,
            texture="Images/Textures/container_label", castShadows=False)]}


def bollard():
    return {"name": "Bollard", "tag": "ColliderObjects", "components": [
        solid([0.4, 0.8, 0.4], [0, 0.4, 0]),
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.36, 0.8, 0.36], "color": [0.2, 0.2, 0.22, 1],
         "offset": [0, 0.4, 0], "texture": "Images/Textures/painted_metal"},
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.38, 0.12, 0.38], "color": [0.95, 0.75, 0.1, 1],
         "offset": [0, 0.68, 0], "emissive": [0.15, 0.1, 0.0, 1]}]}


def slope_bay():
    """The bay of a slope: the plain bay's paint and lines, counted parked only
    once the car has stood in it held on the brake for a second, and no spot at
    its head to end the level on a touch."""
    with open(os.path.join(PROPS, "ParkingBay.json")) as f:
        bay = json.load(f)
    bay["name"] = "ParkingBaySlope"
    for c in bay["components"]:
        if c["type"] == "ParkingBayArea":
            c["hold"] = 1.0
    bay["children"] = [ch for ch in bay.get("children", []) if ch.get("tag") != "ParkingSpot"]
    if not bay["children"]:
        del bay["children"]
    return bay


def barrier_post():
    """The post of a barrier arm: the arm (a moving obstacle of the level) hinges at its top."""
    return {"name": "BarrierPost", "tag": "ColliderObjects", "components": [
        solid([0.35, 1.1, 0.35], [0, 0.55, 0]),
        box([0.35, 1.1, 0.35], [0, 0.55, 0], [0.25, 0.27, 0.3, 1]),
        box([0.45, 0.3, 0.45], [0, 1.0, 0], [0.95, 0.75, 0.1, 1])]}


def stage_bay(name, stage, spot, paint=None):
    """A bay of a level of several, parked in order (`stage`: 1 first); the checkpoints before the last
    have no spot at their head (only the last bay parks the car) and a paint of their own."""
    with open(os.path.join(PROPS, "ParkingBay.json")) as f:
        bay = json.load(f)
    bay["name"] = name
    for c in bay["components"]:
        if c["type"] == "ParkingBayArea":
            c["stage"] = stage
    if paint:
        bay["components"][0]["color"] = paint
    if not spot:
        bay["children"] = [ch for ch in bay.get("children", []) if ch.get("tag") != "ParkingSpot"]
        if not bay["children"]:
            del bay["children"]
    return bay


CHECKPOINT_PAINT = [0.22, 0.36, 0.6, 1]

# The obstacles of the darkest night streets: the same shapes in unlit, dark paint, with no bright band or
# glow, that show only where the headlights fall on them.
UNLIT = ("Barrier", "Cone", "Wall", "ParkedCar")
UNLIT_SHADE = 0.16


def unlit(template):
    with open(os.path.join(PROPS, template + ".json")) as f:
        t = json.load(f)
    t["name"] = template + "Unlit"
    for c in t["components"]:
        if c["type"] == "MeshRenderer":
            c["color"] = [round(v * UNLIT_SHADE, 3) for v in c["color"][:3]] + [1]
            c.pop("emissive", None)
            c["shininess"] = min(c.get("shininess", 0.3), 0.3)
    return t


def write_props():
    props = [hedge(),
             house("HouseCream", [0.92, 0.86, 0.72, 1], [0.55, 0.22, 0.16, 1]),
             house("HouseBrick", [0.7, 0.36, 0.26, 1], [0.3, 0.3, 0.34, 1]),
             house("HouseBlue", [0.62, 0.74, 0.84, 1], [0.4, 0.24, 0.2, 1]),
             street_lamp("StreetLamp", [0.25, 0.22, 0.12, 1]),
             street_lamp("StreetLampLit", [1.4, 1.2, 0.7, 1], pool=1.6),
             pillar(),
             container("ContainerRed", [0.66, 0.18, 0.14, 1]),
             container("ContainerBlue", [0.16, 0.32, 0.58, 1]),
             container("ContainerGreen", [0.2, 0.46, 0.32, 1]),
             bollard(),
             slope_bay(),
             barrier_post(),
             stage_bay("CheckpointBay1", 1, False, CHECKPOINT_PAINT),
             stage_bay("CheckpointBay2", 2, False, CHECKPOINT_PAINT),
             stage_bay("LastBay2", 2, True),
             stage_bay("LastBay3", 3, True)] + [unlit(t) for t in UNLIT]
    for p in props:
        with open(os.path.join(PROPS, p["name"] + ".json"), "w") as f:
            json.dump(p, f, indent=1)
            f.write("\n")
