"""Pack 2, the town: streets with kerbs, rows of parked cars, driveways between
hedges and houses behind the pavement, in the warm afternoon sun. The gaps are
narrower than on the open lot and the bays start to sit at angles."""
from carpark import TurningRamp, top_deck
from blocks import (Level, Look, Path, ahead, back_from_start, barrier, checkpoint_bay, plant_town, shuttle, slot,
                    start, wait_along, wait_for)

LOOK = Look(sun={"name": "Sun", "components": [{"type": "Light", "direction": [-0.6, -0.9, 0.45],
                                                "color": [1, 0.9, 0.76, 1], "intensity": 1.1, "ambient": 0.48}]},
            verge=([0.78, 0.77, 0.75, 1], "Images/Textures/concrete"), plant=plant_town)


def level(n, about, mirror=False):
    L = Level(n, about, pack=2, look=LOOK, mirror=mirror)
    # The gaps close up through the pack, the first three levels left as they are.
    L.narrow = 0.0 if n <= 3 else round(0.0 + 0.3 * (n - 4) / 24, 3)
    return L


def kerbs(L, x0, x1, z):
    """A kerb line along the street, one 6 m kerb after another."""
    x = x0 + 3
    while x <= x1 - 3 + 1e-6:
        L.prop("Kerb", round(x, 3), z, 90)
        x += 6
    return L


def levels():
    out = []

    # 1. Down the street between the kerbs into a bay at its end.
    L = level(1, "down the street between the kerbs")
    kerbs(L, 0, 22, -3.0)
    kerbs(L, 0, 22, 3.0)
    slot(L, 26, 0, 90, gap=4.2)
    L.leg("forward", 4, start().to(32, 0))
    out.append(L)

    # 2. Left into a driveway between hedges.
    L = level(2, "into the driveway on the left")
    slot(L, 13, 13, 0, gap=3.8, side="Hedge", back="Wall")
    kerbs(L, -2, 4, 3.0).prop("Kerb", 19, 3.0, 90)
    L.prop("Wall", 24, 2, 0)
    L.leg("forward", 3.5, start().to(4, 0).turn(9, -90).straight(15))
    out.append(L)

    # 3. Right into a narrower driveway, a parked car at the kerb before it.
    L = level(3, "the driveway on the right, past a parked car", mirror=True)
    slot(L, 11, 12, 0, gap=3.5, side="Hedge", back="Wall")
    L.prop("ParkedCar", 2, 3.6, 90).prop("Kerb", 17, 3.0, 90)
    L.leg("forward", 3.5, start().to(5, 0).turn(6, -90).straight(18))
    out.append(L)

    # 4. A bay at an angle, the first of a herringbone row: past it, then back into it.
    L = level(4, "past the angled bay, then back into it")
    P = Path(16, 0, -90).turn(7, 45)
    x, z = ahead(P, 5.5)
    slot(L, x, z, -45, gap=4.0)
    L.leg("forward", 3.5, start().to(16, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 5. Straight back up a driveway between hedges.
    L = level(5, "back up the driveway")
    slot(L, -13, 0, -90, gap=3.6, side="Hedge", back="Wall")
    L.prop("Kerb", -5, -3.2, 90).prop("Kerb", -5, 3.2, 90)
    L.leg("reverse", 3, back_from_start().to(-20, 0))
    out.append(L)

    # 6. A right turn into the gap of a parked row.
    L = level(6, "into the parked row", mirror=True)
    slot(L, 15, 8, 0, gap=4.0, back="Kerb")
    for x in (8.6, 21.4):
        L.prop("ParkedCar", x, 8)
    L.prop("ParkedCar", 12, -4, 90).prop("ParkedCar", 18, -4, 90)
    L.leg("forward", 3.5, start().to(9, 0).turn(6, -90).straight(12))
    out.append(L)

    # 7. Round a car parked in the lane to the bay beyond it.
    L = level(7, "round the car in the lane")
    L.prop("ParkedCar", 12, 0.4, 90)
    kerbs(L, 5, 23, -5.0)
    slot(L, 30, 0, 90, gap=4.0)
    L.leg("forward", 3.5, start().to(1.5, 0).shift(2.5, 9).to(15.5, -2.5).shift(-2.5, 9).to(36, 0))
    out.append(L)

    # 8. Backwards round the corner into a driveway on the right.
    L = level(8, "backwards round the corner", mirror=True)
    L.prop("Wall", 4.5, 0)
    slot(L, -17, 8, 0, gap=3.8, side="Hedge", back="Wall")
    kerbs(L, -23, -4, -3.0)
    L.leg("reverse", 2.5, back_from_start().to(-12, 0).turn(5, 90).to(-17, 15))
    out.append(L)

    # 9. Parallel parking at the kerb, with room to spare.
    L = level(9, "parallel parking at the kerb")
    L.prop("ParkedCar", 8.2, -3.4, 90).prop("ParkedCar", 21.1, -3.4, 90).bay(14.55, -3.4, -90)
    kerbs(L, 5.6, 23.6, -5.6)
    L.prop("ParkedCar", 15, 3.6, 90)
    L.leg("forward", 3.5, start().to(20.5, 0))
    L.leg("reverse", 2, Path(20.5, 0, -90).shift(-3.4, 7).to(7, -3.4))
    out.append(L)

    # 10. Through the cone gates of the roadworks to a bay at an angle.
    L = level(10, "past the roadworks to the angled bay", mirror=True)
    for x, zc in ((6, 0), (14, -1.6)):
        L.prop("Cone", x, zc - 2.1).prop("Cone", x, zc + 2.1)
    P = start().to(6.5, 0).shift(1.6, 6).to(16, -1.6).turn(6, 45)
    slot(L, *ahead(P, 7), 135, gap=4.0)
    L.leg("forward", 3.5, P.straight(12))
    out.append(L)

    # 11. Past the bay, then back into the gap of the row.
    L = level(11, "back into the row")
    slot(L, 14.5, -7, 180, gap=3.8, back="Kerb")
    for x in (8.1, 20.9):
        L.prop("ParkedCar", x, -7)
    for x in (8, 14, 20):
        L.prop("ParkedCar", x, 4.2, 90)
    L.leg("forward", 3.5, start().to(19.5, 0))
    L.leg("reverse", 2.5, Path(19.5, 0, -90).turn(5, -90).to(14.5, -14))
    out.append(L)

    # 12. Round the island at the end of the street, into a bay on the way back.
    L = level(12, "round the island")
    L.prop("Hedge", 8, 4.5, 90).prop("Hedge", 14, 4.5, 90).prop("Hedge", 2, 4.5, 90)
    slot(L, 6, 9, -90, gap=4.0, back="Kerb")
    kerbs(L, 0, 22, -3.2)
    L.prop("Wall", 28, 4.5)
    L.leg("forward", 3.5, start().to(18, 0).turn(4.5, -180).to(-1, 9))
    out.append(L)

    # 13. Out of a tight spot at the kerb and across the street into a driveway.
    L = level(13, "out of the kerbside spot, into the driveway opposite", mirror=True)
    L.narrow = 0.0  # its driveway is already as narrow as the pack's last
    L.prop("ParkedCar", 9.8, 0, 90).prop("ParkedCar", -7, 0, 90)
    kerbs(L, -10, 14, -2.2)
    slot(L, 20, 12, 0, gap=3.8, side="Hedge", back="Wall")
    L.leg("forward", 3, start().shift(-3.2, 8).to(14, 3.2).turn(6, -90).straight(14))
    out.append(L)

    # 14. Backwards between cars parked on alternate sides.
    L = level(14, "backwards between the parked cars")
    L.prop("ParkedCar", -7, 3.0, 90).prop("ParkedCar", -16, -3.0, 90).prop("ParkedCar", -25, 3.0, 90)
    slot(L, -33, 0, -90, gap=4.0)
    L.leg("reverse", 2.5, back_from_start().to(-2, 0).shift(-0.6, 7).to(-10.5, -0.6).shift(1.2, 8)
          .to(-19.5, 0.6).shift(-0.6, 7).to(-39, 0))
    out.append(L)

    # 15. A chicane of parked cars into a bay.
    L = level(15, "the parked-car chicane")
    L.prop("ParkedCar", 9, -2.0, 90).prop("ParkedCar", 23, 2.1, 90)
    kerbs(L, 0, 30, -4.6)
    kerbs(L, 0, 30, 4.6)
    slot(L, 38, 0, 90, gap=4.0)
    L.leg("forward", 3.5, start().shift(-0.8, 11).to(12, 0.8).shift(1.6, 12)
          .to(26, -0.8).shift(-0.8, 8.5).to(44, 0))
    out.append(L)

    # 16. Turn round in the street between the hedges.
    L = level(16, "turn round between the hedges")
    for x in (-9, -3, 3, 9):
        L.prop("Hedge", x, -8.2, 90).prop("Hedge", x, 8.2, 90)
    slot(L, -10, 0, -90, gap=4.0)
    L.leg("forward", 2.5, start().turn(4, -90))
    L.leg("reverse", 2.5, Path(2.65, 4, 180).turn(4, -90))
    L.leg("forward", 3.5, Path(6.65, 0, -90).to(-15, 0))
    out.append(L)

    # 17. Past the bay, then back into it at an angle.
    L = level(17, "back into the angled bay", mirror=True)
    slot(L, 10, -7, -135, gap=4.0)
    L.prop("ParkedCar", 5.8, -11.2, -135)
    L.prop("Wall", 12, 4.5, 90)
    L.leg("forward", 3.5, start().to(19, 0))
    L.leg("reverse", 2.5, Path(19, 0, -90).turn(5.5, -45).straight(12))
    out.append(L)

    # 18. The shops' car park: straight at its ramp, round its bend up to the deck and into the bay ahead.
    L = level(18, "up the shops' ramp to the roof")
    P = top_deck(L, TurningRamp(2.6, 0, 90).straight(4).turn(8, -90).straight(3), 9, 8, 4.4, gap=3.3)
    kerbs(L, -2, 10, -3.2)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 19. The market's car park: round the bend at the foot of its ramp, straight up it to the deck and into
    # the bay ahead.
    L = level(19, "round the market's ramp to the roof")
    P = top_deck(L, TurningRamp(2.6, 0, 90).turn(7, 90).straight(8), 9, 8, 3.6, gap=3.3)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 20. A bollard rolls across the mouth of a driveway and back: turn in, wait at the mouth until it has
    # rolled aside, then up the driveway.
    L = level(20, "the driveway's rolling bollard")
    slot(L, 14, 15.5, 0, gap=3.8, side="Hedge", back="Wall")
    L.prop("Hedge", 8.7, 9.6, 90).prop("Hedge", 19.3, 9.6, 90)
    roller = shuttle(L, "Bollard", (12.3, 10.4), (14.6, 10.4), 10.5, 1.6, 2.5, phase=2.0)
    kerbs(L, -1, 23, -3.4)
    L.prop("ParkedCar", 21, 2.4, 90)
    L.leg("forward", 3, start().to(9, 0).turn(5, -90).to(14, 5.4))
    L.leg("forward", 3, Path(14, 5.4, 0).to(14, 21), wait=wait_for(L, roller, 14, 5.4, 0, 6.6))
    out.append(L)

    # 21. The barrier of a car park: wait at the arm, through it as it lifts, past the bay beyond and back
    # into it.
    L = level(21, "through the car park's barrier, then back into the bay")
    kerbs(L, -2, 4, -2.6)
    kerbs(L, -2, 4, 2.6)
    arm = barrier(L, 7.5, 0, 90, 4.0, up=10.0)
    L.prop("Hedge", 7.5, -5.5, 0).prop("Hedge", 7.5, 5.5, 0)
    slot(L, 16.5, 7.2, 0, gap=3.4)
    L.leg("forward", 3, start().to(2.6, 0))
    L.leg("forward", 3.5, Path(2.6, 0, 90).to(21.5, 0), wait=wait_for(L, arm, 2.6, 0, 90, 6.3))
    L.leg("reverse", 2.5, Path(21.5, 0, -90).turn(5, 90).straight(8))
    out.append(L)

    # 22. Round the block: right, right again and into a bay behind the start.
    L = level(22, "round the block", mirror=True)
    L.prop("HouseCream", 5, 7.5, 0).prop("Hedge", -1, 4.5, 90)
    slot(L, -4, 14, -90, gap=4.0)
    L.prop("Wall", 19, 7)
    L.leg("forward", 3.5, start().to(8.5, 0).turn(6.5, -90).to(15, 7.5).turn(6.5, -90).to(-10, 14))
    out.append(L)

    # 23. Two bays in order: stop in the bay at the shop's door first, then straight back past the start
    # into the driveway behind it.
    L = level(23, "the shop's bay first, then back into the driveway")
    checkpoint_bay(L, 8, 0, 90)
    L.cones(5.5, 2.2, 10.5, 2.2, 3).cones(5.5, -2.2, 10.5, -2.2, 3)
    kerbs(L, -4, 14, 3.6)
    slot(L, -11, 0, -90, gap=3.6, side="Hedge", back="Wall")
    L.leg("forward", 3, start().to(12, 0), checkpoint=True)
    L.leg("reverse", 2.5, Path(6.9, 0, -90).to(-17, 0))
    out.append(L)

    # 24. Parallel parking in a tight gap against the kerb.
    L = level(24, "the tight gap at the kerb")
    L.prop("ParkedCar", 6.4, -3.3, 90).prop("ParkedCar", 18.9, -3.3, 90).prop("ParkedCar", 24.1, -3.3, 90)
    L.bay(12.0, -3.3, -90)
    kerbs(L, 4, 28, -5.5)
    L.prop("ParkedCar", 5, 3.6, 90).prop("ParkedCar", 16, 3.6, 90)
    L.leg("forward", 3.5, start().to(18.0, 0))
    L.leg("reverse", 2, Path(18.0, 0, -90).shift(-3.3, 7).to(5, -3.3))
    out.append(L)

    # 25. Zig-zag between the parked cars to an angled bay.
    L = level(25, "zig-zag to the angled bay", mirror=True)
    L.prop("ParkedCar", 10, -2.8, 90).prop("ParkedCar", 18, 4.6, 90)
    slot(L, 28.6, 6.9, 45, gap=3.8)
    L.prop("Wall", 36, 3, 0)
    L.leg("forward", 3.5, start().to(1, 0).shift(-1.0, 9).to(11.5, 1.0).shift(1.0, 7).to(19, 0).turn(6, -45)
          .straight(14))
    out.append(L)

    # 26. Turn round in a narrow street, then into the driveway behind.
    L = level(26, "turn round, then the driveway")
    for x in (-3, 3, 9):
        L.prop("Hedge", x, -8.2, 90).prop("Hedge", x, 8.2, 90)
    slot(L, -12, 0, -90, gap=3.6, side="Hedge", back="Wall")
    L.leg("forward", 2.5, start().turn(4, -90))
    L.leg("reverse", 2.5, Path(2.65, 4, 180).turn(4, -90))
    L.leg("forward", 3.5, Path(6.65, 0, -90).to(-18, 0))
    out.append(L)

    # 27. Through the roadworks, then parallel parking past them.
    L = level(27, "roadworks, then parallel parking", mirror=True)
    for x, zc in ((4, 0), (12.5, -0.7)):
        L.prop("Cone", x, zc - 2.1).prop("Cone", x, zc + 2.1)
    L.prop("ParkedCar", 22.7, -3.4, 90).prop("ParkedCar", 34.9, -3.4, 90).bay(28.0, -3.4, -90)
    kerbs(L, 14, 38, -5.6)
    L.leg("forward", 4, start().to(3, 0).shift(1.0, 15).to(34.0, -1.0))
    L.leg("reverse", 2, Path(34.0, -1.0, -90).shift(-2.4, 7).to(21, -3.4))
    out.append(L)

    # 28. The town finale: weave past the parked cars, round the hedged island, and back into the
    # driveway beyond it on the way home.
    L = level(28, "the town finale")
    L.prop("ParkedCar", 12, 0.9, 90).prop("ParkedCar", 21, -2.6, 90)
    L.prop("Hedge", 8, -5, 90).prop("Hedge", 14, -5, 90)
    slot(L, 21, -18.5, 180, gap=3.8, side="Hedge", back="Wall")
    L.prop("Wall", 33.5, -5)
    L.leg("forward", 4, start().to(4, 0).shift(2.0, 6).to(14, -2).shift(-2.0, 5).to(26, 0).turn(5, 180).to(16, -10))
    L.leg("reverse", 2.5, Path(16, -10, 90).turn(5, 90).to(21, -24))
    out.append(L)
    return out
