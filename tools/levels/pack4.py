"""Pack 4, the town at night: lit street lamps along dark verges, the car's
headlights on the road ahead, and the hardest manoeuvres of the game: the
tightest gaps, reversing chicanes, turns in a narrow street and long combinations."""
from carpark import TurningRamp, top_deck
from blocks import (Level, Look, Path, ahead, back_from_start, barrier, checkpoint_bay, direction, loop_car,
                    plant_night, slot, start, wait_for)

NIGHT = {"name": "Moon", "components": [{"type": "Light", "direction": [0.3, -1.0, -0.45],
                                         "color": [0.62, 0.7, 1, 1], "intensity": 0.55, "ambient": 0.3,
                                         "sky": [0.05, 0.08, 0.18, 1]}]}
LOOK = Look(sun=NIGHT, ground=([0.8, 0.82, 0.9, 1], "Images/Textures/asphalt"),
            verge=([0.22, 0.3, 0.24, 1], "Images/Textures/grass"), plant=plant_night)


# The town's hill ramps: 4 degrees, as in the harbour (every car climbs them and rolls back off the brake).
SLOPE_LENGTH, SLOPE_RISE = 14.0, 0.98


# The darkest streets: no moon, and the lamps set back from the course, so that the unlit obstacles on it
# show only in the headlights.
MOONLESS = {"name": "Moon", "components": [{"type": "Light", "direction": [0.3, -1.0, -0.45],
                                            "color": [0.55, 0.62, 0.95, 1], "intensity": 0.22, "ambient": 0.14,
                                            "sky": [0.02, 0.03, 0.08, 1]}]}
DARK = Look(sun=MOONLESS, ground=LOOK.ground, verge=LOOK.verge, plant=plant_night, lamp_out=7.0)


def level(n, about, mirror=False, look=LOOK):
    L = Level(n, about, pack=4, look=look, mirror=mirror)
    # The gaps close up through the pack, the first three levels left as they are.
    L.narrow = 0.0 if n <= 3 else round(0.1 + 0.3 * (n - 4) / 24, 3)
    return L


def box(L, path, d, width=3.4):
    """A garage ahead of a path: walls on both sides and at the far end, a bay inside."""
    x, z = ahead(path, d)
    h = path.h
    L.bay(x, z, h)
    px, pz = direction(h + 90)
    ax, az = direction(h)
    for s in (-1, 1):
        L.prop("Wall", round(x + s * (width / 2 + 0.25) * px - 1 * ax, 3),
               round(z + s * (width / 2 + 0.25) * pz - 1 * az, 3), h)
    L.prop("Wall", round(x + 4.6 * ax, 3), round(z + 4.6 * az, 3), h + 90)
    return L


def levels():
    out = []

    # 1. Two bays in order: stop in the bay at the kerb first, then on and backwards into the steep
    # herringbone.
    L = level(1, "the kerbside bay, then backwards into the steep herringbone", mirror=True)
    checkpoint_bay(L, 7, 0, 90)
    L.cones(4.5, -2.2, 9.5, -2.2, 3)
    for x in (4, 10):
        L.prop("Kerb", x, 2.6, 90)
    P = Path(20, 0, -90).turn(5.5, -60)
    x, z = ahead(P, 5)
    slot(L, x, z, -150, gap=3.5)
    L.prop("Wall", 14, 4.2, 90)
    L.leg("forward", 3.5, start().to(11, 0), checkpoint=True)
    L.leg("forward", 3.5, Path(5.9, 0, 90).to(20, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 2. A chicane of barriers, then backwards round the corner into a garage.
    L = level(2, "the chicane, then backwards into the garage", mirror=True)
    L.prop("Barrier", 7, -1.3).prop("Barrier", 17, 1.4)
    L.prop("Wall", 12, -4.6, 90).prop("Wall", 12, 4.6, 90)
    P = Path(29, 0, -90).turn(5, -90)
    box(L, P, 8, width=3.5)
    L.leg("forward", 3.5, start().shift(-1.6, 7).to(9.2, 1.6).shift(3.2, 9).to(19.5, -1.6)
          .shift(1.6, 7).to(29, 0))
    L.leg("reverse", 2, P.straight(14))
    out.append(L)

    # 3. Out of a tight spot at the kerb between two unlit cars and round into the driveway opposite.
    L = level(3, "out of the tight spot, into the driveway opposite", mirror=True, look=DARK)
    L.prop("ParkedCarUnlit", 9.6, 0, 90).prop("ParkedCarUnlit", -7, 0, 90)
    for x in (-7, -1, 5, 11):
        L.prop("Kerb", x, -2.2, 90)
    slot(L, 16, 14.5, 0, gap=3.4, side="Hedge", back="Wall")
    L.leg("forward", 3, start().shift(-3.2, 8).to(10, 3.2).turn(6, -90).straight(10))
    out.append(L)

    # 4. Round the divider and backwards into a narrow bay on the way home.
    L = level(4, "round the divider, back into the narrow bay")
    L.prop("Wall", 3, 5, 90).prop("Wall", 13, 5, 90)
    P = Path(3, 10, 90).turn(5, -90)
    x, z = ahead(P, 6.5)
    slot(L, x, z, 0, gap=3.3)
    L.prop("Wall", 27.5, 5).cones(2, -3.2, 18, -3.2, 5)
    L.leg("forward", 3.5, start().to(19, 0).turn(5, -180).to(3, 10))
    L.leg("reverse", 3, P.straight(12))
    out.append(L)

    # 5. Through the narrow gate, round the corner and up the ramp into the bay on its slope, held on the brake.
    L = level(5, "the gate, then up into the bay on the slope", mirror=True, look=DARK)
    L.prop("WallUnlit", 8, -6.7).prop("WallUnlit", 8, 6.7)
    P = start().to(12, 0).turn(6, -90).straight(3.5)
    fx, fz = P.x, P.z
    L.ramp(fx, fz, 0, SLOPE_LENGTH, SLOPE_RISE)
    L.bay(fx, fz + 9, 0)
    L.prop("Wall", fx, round(fz + SLOPE_LENGTH + 0.3, 3), 90)
    L.prop("Wall", round(fx + 4.5, 3), round(fz + 4, 3)).prop("Wall", round(fx - 7.5, 3), round(fz + 6, 3))
    L.leg("forward", 3, P.to(fx, fz + 9 - 1.35))
    out.append(L)

    # 6. Through the chicane to an angled bay.
    L = level(6, "the chicane to the angled bay", look=DARK)
    L.prop("BarrierUnlit", 7, -1.3).prop("BarrierUnlit", 17, 1.4)
    L.prop("WallUnlit", 12, -4.6, 90).prop("WallUnlit", 12, 4.6, 90)
    P = start().shift(-1.6, 8.5).to(9.2, 1.6).shift(3.2, 9).to(19, -1.6).turn(9, -45)
    slot(L, *ahead(P, 6.5), 45, gap=3.4)
    L.leg("forward", 3.5, P.straight(14))
    out.append(L)

    # 7. Two bays in order: stop in the bay between the lamps first, then on and backwards into the garage
    # round the corner.
    L = level(7, "the bay between the lamps, then backwards into the garage", mirror=True)
    checkpoint_bay(L, 7, 0, 90)
    L.prop("StreetLampLit", 7, -2.6, 0).prop("StreetLampLit", 7, 2.6, 180)
    L.cones(4.5, -2.2, 9.5, -2.2, 3).cones(4.5, 2.2, 9.5, 2.2, 3)
    P = Path(18, 0, -90).turn(5, 90)
    box(L, P, 5, width=3.4)
    L.prop("Wall", 23, 0).prop("ParkedCar", 8, 8, 0)
    L.leg("forward", 3.5, start().to(11, 0), checkpoint=True)
    L.leg("forward", 3.5, Path(5.9, 0, 90).to(18, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 8. A barrier arm across the street in the dark: wait at it, through as it lifts and round into the
    # narrow gap between the parked cars.
    L = level(8, "the barrier, then round into the narrow gap", mirror=True, look=DARK)
    arm = barrier(L, 8.5, 0, 90, 3.8, down=2.5, up=11.0, phase=-0.5)
    L.prop("Wall", 8.5, -7.2).prop("Wall", 8.5, 7.2)
    slot(L, 15, -11.5, 180, gap=3.3)
    L.prop("ParkedCarUnlit", 9.9, -11.5).prop("ParkedCarUnlit", 20.1, -11.5)
    L.row("ConeUnlit", 10, 3.4, 24, 3.4, 6)
    L.leg("forward", 3, start().to(3.6, 0))
    L.leg("forward", 3.5, Path(3.6, 0, 90).to(10, 0).turn(5, 90).straight(12), wait=wait_for(L, arm, 3.6, 0, 90, 6.4))
    out.append(L)

    # 9. Straight back between barriers into a narrow bay.
    L = level(9, "backwards between the barriers")
    for x in (-5, -9, -13):
        L.prop("Barrier", x, -2.3, 90).prop("Barrier", x, 2.3, 90)
    slot(L, -20, 0, -90, gap=3.1)
    L.leg("reverse", 3, back_from_start().to(-26, 0))
    out.append(L)

    # 10. Up the ramp to the deck, then backwards down the slope into the bay on it, held on the brake.
    L = level(10, "up to the deck, then backwards down into the bay on the slope")
    L.ramp(4, 0, 90, SLOPE_LENGTH, SLOPE_RISE, deck=8, deck_width=4.0)
    L.bay(9, 0, -90)
    L.prop("Wall", 22, -2.25, 90).prop("Wall", 22, 2.25, 90).prop("Wall", 26.25, 0)
    L.leg("forward", 3, start().to(21.5, 0))
    L.leg("reverse", 2, Path(21.5, 0, -90).to(9 - 1.35, 0))
    out.append(L)

    # 11. A slalom of narrow cone gates.
    L = level(11, "the narrow slalom")
    for x, zc in ((6, 0), (16, -2.2), (26, 0)):
        L.prop("Cone", x, zc - 1.95).prop("Cone", x, zc + 1.95)
    slot(L, 35, 0, 90, gap=3.4)
    L.leg("forward", 3.5, start().to(6.5, 0).shift(2.2, 10).shift(-2.2, 10).to(41, 0))
    out.append(L)

    # 12. Parallel parking at the kerb under the lamps.
    L = level(12, "parallel parking under the lamps")
    L.prop("ParkedCar", 9.4, -3.4, 90).prop("ParkedCar", 22.3, -3.4, 90).bay(15.85, -3.4, -90)
    for x in (9.5, 15.5, 21.5):
        L.prop("Kerb", x, -5.6, 90)
    L.prop("StreetLampLit", 15.8, -6.4, 0)
    # A barrier arm across the street first: wait for it to lift.
    arm = barrier(L, 6, 0, 90, 3.8, down=2.0, up=10.0, phase=0.5)
    L.leg("forward", 2.5, start().to(1.0, 0))
    L.leg("forward", 3.5, Path(1.0, 0, 90).to(21.7, 0), wait=wait_for(L, arm, 1.0, 0, 90, 6.2))
    L.leg("reverse", 2, Path(21.7, 0, -90).shift(-3.4, 7).to(8, -3.4))
    out.append(L)

    # 13. The town's car park at night: its narrow ramp winds left and then right up to the deck, and the bay
    # ahead is a narrow one.
    L = level(13, "the car park at night: the winding ramp to the narrow bay")
    P = top_deck(L, TurningRamp(2.6, 0, 90, width=3.5).turn(6, -90).turn(6, 90), 11, 6, 5.6, gap=3.4)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 14. Backwards round the divider into a bay on the way back.
    L = level(14, "backwards round the divider", mirror=True)
    L.prop("Wall", -4, 4.5, 90).prop("Wall", 6, 4.5, 90).prop("Wall", -20, 4.5)
    P = back_from_start().to(-9, 0).turn(4.5, 180).to(2, 9)
    slot(L, *ahead(P, 6), 90, gap=3.4)
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 15. In the dark, two bays in order: stop in the first between the lamps, then ease over into the
    # narrow bay beyond.
    L = level(15, "the bay between the lamps, then the narrow bay")
    checkpoint_bay(L, 8, 0, 90)
    L.prop("StreetLampLit", 8, -2.6, 0).prop("StreetLampLit", 8, 2.6, 180)
    L.cones(12, -2.4, 16, -2.4, 3)
    slot(L, 24, 2.8, 90, gap=3.3)
    L.leg("forward", 3.5, start().to(12, 0), checkpoint=True)
    L.leg("forward", 3.5, Path(6.9, 0, 90).to(11, 0).shift(-2.8, 8).to(30, 2.8))
    out.append(L)

    # 16. The narrow S-bend, backwards.
    L = level(16, "the narrow S-bend, backwards")
    L.prop("Wall", -5, -2.6, 90).prop("Wall", -5, 2.6, 90).prop("Wall", -17.2, 3).prop("Wall", -10.8, 11)
    L.prop("Wall", -15, 18.6, 90)
    P = back_from_start().to(-7, 0).turn(7, 90).to(-14, 9).turn(7, -90)
    slot(L, *ahead(P, 6), -90, gap=3.4)
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 17. A chicane of barriers, backwards.
    L = level(17, "the barrier chicane, backwards", mirror=True)
    L.prop("Wall", -5, -4.5, 90).prop("Wall", -15, -4.5, 90).prop("Wall", -5, 4.5, 90).prop("Wall", -15, 4.5, 90)
    L.prop("Barrier", -7, -1.3).prop("Barrier", -19, 1.4)
    P = back_from_start().straight(2).shift(1.3, 6.85).shift(-2.6, 12).straight(4)
    slot(L, *ahead(P, 6), -90, gap=3.4)
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 18. The slalom, then parallel parking after it.
    L = level(18, "the slalom, then parallel parking")
    for x, zc in ((4, 0), (17, 0.8)):
        L.prop("Cone", x, zc - 1.95).prop("Cone", x, zc + 1.95)
    L.prop("ParkedCar", 21.7, -3.4, 90).prop("ParkedCar", 34.1, -3.4, 90).bay(27.1, -3.4, -90)
    for x in (21.5, 27.5, 33.5):
        L.prop("Kerb", x, -5.6, 90)
    L.leg("forward", 4, start().to(3, 0).shift(-0.8, 14).shift(0.8, 14).to(32.9, 0))
    L.leg("reverse", 2, Path(32.9, 0, -90).shift(-3.4, 7).to(20, -3.4))
    out.append(L)

    # 19. The narrow slalom, then backwards into the steep herringbone.
    L = level(19, "the slalom, then the steep herringbone")
    for x, zc in ((4, 0), (17, -0.8)):
        L.prop("Cone", x, zc - 2.0).prop("Cone", x, zc + 2.0)
    P = Path(29, 0, -90).turn(6.5, -60)
    x, z = ahead(P, 5)
    slot(L, x, z, -150, gap=3.5)
    L.leg("forward", 4, start().to(3, 0).shift(0.8, 13).shift(-0.8, 13).to(29, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 20. A car drives round the road that rings the dark car park: wait at the gate for it to pass, cross
    # its road, then back into the bay inside the ring.
    L = level(20, "across the ring road, then back into the bay")
    ring = Path(8, -9, 0).straight(18).turn(4.5, 90).straight(14).turn(4.5, 90).straight(18).turn(4.5, 90) \
        .straight(14).turn(4.5, 90)
    car = loop_car(L, ring, speed=5.5, phase=3.5, template="ParkedCarRed")
    L.prop("Wall", 1.5, -3.1, 90).prop("Wall", 1.5, 3.1, 90)
    slot(L, 19, 5.5, 0, gap=3.3, back="Wall")
    L.prop("Pillar", 24, -4).prop("Pillar", 14, -4)
    L.leg("forward", 3, start().to(2.6, 0))
    L.leg("forward", 3.5, Path(2.6, 0, 90).to(24, 0), wait=wait_for(L, car, 2.6, 0, 90, 7.8))
    L.leg("reverse", 2, Path(24, 0, -90).turn(5, 90).to(19, 10))
    out.append(L)

    # 21. Through a narrow gate in the wall, then left into a garage.
    L = level(21, "the gate, then the garage", look=DARK)
    L.prop("WallUnlit", 10, -6.7).prop("WallUnlit", 10, 6.7)
    P = start().to(15, 0).turn(6, -90)
    box(L, P, 8, width=3.4)
    L.leg("forward", 3, P.straight(12))
    out.append(L)

    # 22. Backwards through the gap, round the corner, into a narrow bay.
    L = level(22, "backwards through the gap and round the corner")
    L.prop("Wall", -7, -6.7).prop("Wall", -7, 6.7)
    P = back_from_start().to(-12, 0).turn(5, 90)
    slot(L, *ahead(P, 5), 0, gap=3.3)
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 23. A quarter turn into a narrow gap between parked cars.
    L = level(23, "a quarter turn into the narrow gap", mirror=True, look=DARK)
    L.narrow = 0.0  # its gap is already as narrow as the pack's last
    P = start().to(18, 0).turn(5, -90)
    x, z = ahead(P, 5)
    slot(L, x, z, 0, gap=3.2, back="Wall")
    L.prop("ParkedCarUnlit", x - 5.1, z).prop("ParkedCarUnlit", x + 5.1, z)
    L.row("ConeUnlit", 0, -3.2, 16, -3.2, 6)
    L.leg("forward", 3.5, P.straight(12))
    out.append(L)

    # 24. A backwards zig-zag: reversing right, then left, into a bay.
    L = level(24, "the backwards zig-zag")
    L.prop("Wall", -17.5, -3).prop("Cone", -6.5, -2.5).prop("Cone", -12.5, -12)
    L.prop("Wall", -2.5, -13, 0)
    P = back_from_start().to(-4, 0).turn(6, -90).to(-10, -10).turn(6, 90)
    slot(L, *ahead(P, 8), -90, gap=3.4)
    L.leg("reverse", 2.5, P.straight(14))
    out.append(L)

    # 25. Turn round in a street too narrow for a three-point turn of quarter circles: an eighth forward, a
    # quarter back, an eighth forward.
    L = level(25, "turn round in the narrow street", mirror=True)
    for x in (-8, 2, 12):
        L.prop("Wall", x, -6.8, 90).prop("Wall", x, 6.3, 90)
    legs = [("forward", start().turn(4, -45))]
    P = legs[-1][1]
    legs.append(("reverse", Path(P.x, P.z, P.h + 180).turn(4, -90)))
    P = legs[-1][1]
    F = Path(P.x, P.z, P.h + 180).turn(4, -45).straight(2)
    x, z = ahead(F, 5)
    slot(L, x, z, -90, gap=3.3)
    for gear, path in legs:
        L.leg(gear, 2.5, path)
    L.leg("forward", 3, F.straight(12))
    out.append(L)

    # 26. Round the divider, then parallel parking on the way back.
    L = level(26, "round the divider, then the tight gap")
    L.prop("Wall", 11, 4.5, 90).prop("Wall", 1, 4.5, 90)
    L.prop("ParkedCar", 2.3, 12.4, 90).prop("ParkedCar", 14.3, 12.4, 90).bay(9.2, 12.4, 90)
    for x in (3, 9, 15):
        L.prop("Kerb", x, 14.6, 90)
    L.leg("forward", 3.5, start().to(22, 0).turn(4.5, -180).to(3.2, 9))
    L.leg("reverse", 2, Path(3.2, 9, 90).shift(-3.4, 7).to(17, 12.4))
    out.append(L)

    # 27. A backwards slalom of narrow gates.
    L = level(27, "the narrow backwards slalom", mirror=True)
    for x, zc in ((-6, 0), (-15, 2), (-24, 0)):
        L.prop("Cone", x, zc - 1.9).prop("Cone", x, zc + 1.9)
    slot(L, -33, 0, -90, gap=3.4)
    L.leg("reverse", 2.5, back_from_start().to(-6.5, 0).shift(2, 9).shift(-2, 9).to(-39, 0))
    out.append(L)

    # 28. The night finale: the slalom, round the divider and backwards into the garage.
    L = level(28, "the night finale")
    for x, zc in ((5, 0), (12, -2)):
        L.prop("Cone", x, zc - 2.1).prop("Cone", x, zc + 2.1)
    L.prop("Wall", 6, 4.5, 90).prop("Wall", -4, 4.5, 90)
    P = Path(4.5, 9, 90).turn(5, -90)
    box(L, P, 6.5, width=3.4)
    L.leg("forward", 4, start().to(4.5, 0).shift(2, 6).to(13, -2).shift(-2, 4.5).to(18, 0).turn(4.5, -180)
          .to(4.5, 9))
    L.leg("reverse", 2.5, P.straight(14))
    out.append(L)

    return out
