"""Pack 3, the harbour car park: a concrete deck between stacks of containers,
pillars along the aisles, bays barely wider than the car, reversing round
corners and the first turn round in three short arcs."""
from carpark import TurningRamp, top_deck
from blocks import (Level, Look, Path, ahead, back_from_start, checkpoint_bay, loop_car, plant_harbour, shuttle,
                    slot, start, wait_for)

LOOK = Look(sun={"name": "Sun", "components": [{"type": "Light", "direction": [0.35, -1.0, 0.5],
                                                "color": [0.92, 0.96, 1, 1], "intensity": 1.0, "ambient": 0.55}]},
            ground=([0.74, 0.74, 0.72, 1], "Images/Textures/concrete"),
            verge=([0.55, 0.56, 0.58, 1], "Images/Textures/concrete"), plant=plant_harbour)


# The ramps: 4 degrees, a slope every car climbs from a standstill and rolls back down once the brake lets go.
RAMP_LENGTH, RAMP_RISE = 10.0, 0.7
SLOPE_LENGTH, SLOPE_RISE = 14.0, 0.98


def level(n, about, mirror=False):
    L = Level(n, about, pack=3, look=LOOK, mirror=mirror)
    # The gaps close up through the pack, the first three levels left as they are.
    L.narrow = 0.0 if n <= 3 else round(0.1 + 0.35 * (n - 4) / 24, 3)
    return L


def pillars(L, x0, x1, z, step=6):
    x = x0
    while x <= x1 + 1e-6:
        L.prop("Pillar", round(x, 3), z)
        x += step
    return L


def levels():
    out = []

    # 1. Straight ahead into a bay between pillars.
    L = level(1, "between the pillars")
    pillars(L, 4, 6, -3.2).prop("Wall", 6, 3.4, 90)
    slot(L, 12, 0, 90, gap=3.4, side="Pillar")
    L.leg("forward", 4, start().to(18, 0))
    out.append(L)

    # 2. Round the turning ramp to the car park's top deck and on into the bay ahead.
    L = level(2, "round the ramp to the top deck")
    P = top_deck(L, TurningRamp(2.6, 0, 90).turn(6.5, 180), 9, 6, 3.6)
    L.prop("ContainerBlue", 6, 5, 90)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 3. A car drives round and round the road that rings the car park: wait for it to pass, cross its
    # road and park inside the ring.
    L = level(3, "across the ring road into the car park", mirror=True)
    ring = Path(8, -8, 0).straight(16).turn(4, 90).straight(14).turn(4, 90).straight(16).turn(4, 90) \
        .straight(14).turn(4, 90)
    car = loop_car(L, ring, speed=5.0, phase=3.0, template="ParkedCarWhite")
    pillars(L, 14, 24, 5.0, step=5).prop("ContainerBlue", 19, -5.5, 90)
    slot(L, 23.5, 0, 90, gap=3.6, side="Pillar", back=None)
    L.prop("Wall", 1.5, -3.2, 90).prop("Wall", 1.5, 3.2, 90)
    L.leg("forward", 3, start().to(2.6, 0))
    L.leg("forward", 3, Path(2.6, 0, 90).to(29, 0), wait=wait_for(L, car, 2.6, 0, 90, 7.6))
    out.append(L)

    # 4. Into a box between containers, barely wider than the car.
    L = level(4, "the container box")
    P = start().to(8, 0).turn(6, 90)
    x, z = ahead(P, 9)
    L.prop("ContainerRed", x - 2.95, z, 0).prop("ContainerGreen", x + 2.95, z, 0)
    L.prop("Wall", x, z - 4.2, 90)
    L.bay(x, z + 1.5, 180)
    L.prop("Wall", 14, 3.6, 90)
    L.leg("forward", 3, P.straight(16))
    out.append(L)

    # 5. Round the row of pillars and into a bay on the way back.
    L = level(5, "round the pillar row")
    pillars(L, -2, 20.5, 4.5, step=4.5)
    slot(L, 10, 9, -90, gap=3.4, side="Pillar")
    L.prop("Wall", 31, 4.5)
    L.leg("forward", 3.5, start().to(22, 0).turn(4.5, -180).to(3, 9))
    out.append(L)

    # 6. The chicane of pillars, then backwards into the container box.
    L = level(6, "the pillar chicane, then the box")
    L.prop("Pillar", 7, -1.3).prop("Pillar", 7, -2.3).prop("Pillar", 21, 1.3).prop("Pillar", 21, 2.3)
    L.prop("Wall", 14, -5, 90).prop("Wall", 14, 5, 90)
    P = Path(32, 0, -90).turn(6, -90)
    x, z = ahead(P, 8)
    L.prop("ContainerBlue", x - 2.95, z, 0).prop("ContainerGreen", x + 2.95, z, 0)
    L.prop("Wall", x, z - 4.2, 90)
    L.bay(x, z + 1.5, 180)
    L.leg("forward", 3.5, start().shift(-1.4, 9.6).shift(2.8, 14)
          .shift(-1.4, 9.75).to(32, 0))
    L.leg("reverse", 2, P.straight(14))
    out.append(L)

    # 7. Round the block of containers into a bay behind the start.
    L = level(7, "round the container block", mirror=True)
    L.prop("ContainerRed", 5, 7, 90).prop("ContainerBlue", 5, 4.5, 90).prop("Pillar", -1, 4.5)
    P = start().to(9, 0).turn(6, -90).to(15, 8).turn(6, -90).to(2, 14)
    slot(L, *ahead(P, 4), -90, gap=3.4, side="Pillar")
    L.prop("Wall", 19, 7)
    L.leg("forward", 3.5, P.straight(10))
    out.append(L)

    # 8. Backwards into the box between containers.
    L = level(8, "backwards into the container box", mirror=True)
    P = Path(16, 0, -90).turn(5, -90)
    x, z = ahead(P, 8)
    L.prop("ContainerBlue", x - 2.95, z, 0).prop("ContainerRed", x + 2.95, z, 0)
    L.prop("Wall", x, z - 4.2, 90)
    L.bay(x, z + 1.5, 180)
    L.prop("Wall", 10, 3.6, 90)
    L.leg("forward", 3.5, start().to(16, 0))
    L.leg("reverse", 2, P.straight(14))
    out.append(L)

    # 9. Three bays in order, each driven through and stopped in: along the aisle, round the pillar and
    # down the next, round again and into the last between pillars.
    L = level(9, "three bays in order round the pillars")
    checkpoint_bay(L, 7, 0, 90)
    checkpoint_bay(L, 16, -9, 180)
    L.prop("Pillar", 7, 2.3).prop("Pillar", 7, -2.3).prop("Pillar", 13.7, -9).prop("Pillar", 18.3, -9)
    L.prop("Wall", 10.5, -9.5).prop("Wall", 14, 3.4, 90)
    slot(L, 28.5, -17, 90, gap=3.4, side="Pillar")
    L.leg("forward", 3, start().to(11, 0), checkpoint=True)
    L.leg("forward", 3, Path(5.9, 0, 90).to(9, 0).turn(7, 90).to(16, -12), checkpoint=True)
    L.leg("forward", 3.5, Path(16, -7.9, 180).to(16, -10).turn(7, -90).to(34, -17))
    out.append(L)

    # 10. Weave the pillars, then back into a herringbone bay.
    L = level(10, "weave, then the herringbone", mirror=True)
    for x, z in ((8, 0.9), (22, -0.9)):
        L.prop("Pillar", x, z)
    P = Path(33, 0, -90).turn(6.5, -45)
    x, z = ahead(P, 5)
    slot(L, x, z, -135, gap=3.6)
    L.leg("forward", 3.5, start().shift(1.5, 9.85).shift(-3.0, 14).shift(1.5, 9)
          .to(33, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 11. A quarter turn into a bay between pillars.
    L = level(11, "a quarter turn between the pillars")
    P = start().to(12, 0).turn(6, -90)
    slot(L, *ahead(P, 6), 0, gap=3.4, side="Pillar")
    pillars(L, 0, 18, -3.4)
    L.prop("Wall", 21, 4, 0)
    L.leg("forward", 3.5, P.straight(12))
    out.append(L)

    # 12. A bollard rolls to and fro across the gap in the wall: through when it has rolled aside, then
    # past the bay and back into it round the corner.
    L = level(12, "past the rolling bollard, then back in round the corner")
    L.prop("Wall", 10, 6.9).prop("Wall", 10, -6.9)
    roller = shuttle(L, "Bollard", (9.45, -2.3), (9.45, 0.9), 8.0, 1.6, 2.4, phase=7.7)
    slot(L, 18, -7, 180, gap=3.4, side="Pillar")
    pillars(L, 12, 28, 3.6)
    L.leg("forward", 3, start().to(4.6, 0))
    L.leg("forward", 3.5, Path(4.6, 0, 90).to(23, 0), wait=wait_for(L, roller, 4.6, 0, 90, 6.4))
    L.leg("reverse", 2.5, Path(23, 0, -90).turn(5, -90).to(18, -14))
    out.append(L)

    # 13. Weave round the pillars down the middle of the aisle.
    L = level(13, "weave round the pillars")
    for x, z in ((8, 0.9), (22, -0.9), (36, 0.9)):
        L.prop("Pillar", x, z)
    L.prop("Wall", 15, 5, 90).prop("Wall", 15, -5, 90).prop("Wall", 29, 5, 90).prop("Wall", 29, -5, 90)
    P = start().shift(1.0, 9.85).shift(-2.0, 14).shift(2.0, 14).straight(4)
    slot(L, *ahead(P, 5), 90, gap=3.6, side="Pillar")
    L.leg("forward", 3.5, P.straight(12))
    out.append(L)

    # 14. A bay at a steep angle between pillars.
    L = level(14, "the steep angled bay", mirror=True)
    P = start().to(5, 0).turn(6, -60)
    slot(L, *ahead(P, 6.5), 30, gap=3.4, side="Pillar")
    L.prop("Wall", 14, -3.4, 90).prop("Wall", 26, 2, 0)
    L.leg("forward", 3.5, P.straight(14))
    out.append(L)

    # 15. Parallel parking along the quay, bollards at its edge.
    L = level(15, "parallel parking on the quay", mirror=True)
    L.prop("ParkedCar", 5.4, -3.4, 90).prop("ParkedCar", 18.3, -3.4, 90).bay(11.85, -3.4, -90)
    L.row("Bollard", 2, -5.3, 22, -5.3, 9)
    L.prop("ContainerBlue", 12, 5.5, 90)
    # First a stop in the bay on the quay road, then the gap.
    checkpoint_bay(L, 6, 0, 90)
    L.leg("forward", 3, start().to(10, 0), checkpoint=True)
    L.leg("forward", 3.5, Path(4.9, 0, 90).to(17.7, 0))
    L.leg("reverse", 2, Path(17.7, 0, -90).shift(-3.4, 7).to(4, -3.4))
    out.append(L)

    # 16. Backwards round the pillars down the middle of the aisle.
    L = level(16, "backwards round the pillars", mirror=True)
    for x, z in ((-8, 0.8), (-22, -0.8)):
        L.prop("Pillar", x, z)
    P = back_from_start().shift(-1.0, 7.85).shift(2.0, 14).straight(4)
    slot(L, *ahead(P, 6.5), -90, gap=3.6, side="Pillar")
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 17. A bay on the slope of a ramp: stop in it and hold the car on the brake until it counts as parked.
    L = level(17, "the bay on the slope: hold it on the brake", mirror=True)
    L.ramp(7, 0, 90, SLOPE_LENGTH, SLOPE_RISE)
    L.bay(17.8, 0, 90)
    L.prop("Wall", 21.3, 0)
    pillars(L, 0, 18, -3.6, step=6).prop("ContainerRed", 14, 6, 90)
    L.leg("forward", 3, start().to(17.8 - 1.35, 0))
    out.append(L)

    # 18. Along the foot of the ramp the other way round, up to the deck and into the bay ahead.
    L = level(18, "along and round the ramp to the deck")
    P = top_deck(L, TurningRamp(2.6, 0, 90).straight(4).turn(6, -180), 9, 6, 5.0, gap=3.8)
    pillars(L, -4, 8, -4.5, step=6)
    L.leg("forward", 3.5, P)
    out.append(L)

    # 19. Backwards down the aisle and round the corner at its end.
    L = level(19, "backwards down the aisle and round the end")
    L.row("ParkedCar", -4, -3.6, -16, -3.6, 3, 90)
    L.row("ParkedCar", -4, 3.6, -16, 3.6, 3, 90)
    P = back_from_start().to(-18, 0).turn(5, 90)
    slot(L, *ahead(P, 4), 0, gap=3.6, side="Pillar")
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 20. Through the container gap and backwards into a bay beside it.
    L = level(20, "the container gap, then back in")
    L.prop("ContainerRed", 8, -4.4, 0).prop("ContainerBlue", 8, 4.4, 0)
    L.prop("ContainerGreen", 8, -10.5, 0).prop("ContainerRed", 8, 10.5, 0)
    slot(L, 17, -7, 180, gap=3.4, side="Pillar")
    L.leg("forward", 3.5, start().to(22, 0))
    L.leg("reverse", 2.5, Path(22, 0, -90).turn(5, -90).to(17, -14))
    out.append(L)

    # 21. Two bays in order: past the first and back into it between the pillars, then out and on to the
    # second at the end of the aisle.
    L = level(21, "back into the first bay, then on to the second")
    slot(L, 12, -7, 180, gap=3.4, side="Pillar", checkpoint=True)
    L.prop("Wall", 12, 4.8, 90).prop("Wall", 22, 4.8, 90)
    slot(L, 25, 1, 90, gap=3.4, side="Pillar")
    L.prop("ContainerGreen", 22, -7.5, 0)
    L.leg("forward", 4, start().to(17, 0))
    L.leg("reverse", 2.5, Path(17, 0, -90).turn(5, -90).to(12, -14), checkpoint=True)
    L.leg("forward", 4, Path(12, -8.6, 0).to(12, -3).turn(4, 90).to(31, 1))
    out.append(L)

    # 22. Right into a gap in the parked row, cars close on both sides.
    L = level(22, "the snug gap in the row", mirror=True)
    L.narrow = 0.0  # its gap is already as narrow as the pack's last
    P = start().to(6, 0).turn(6, -90)
    x, z = ahead(P, 4.5)
    slot(L, x, z, 0, gap=3.3, back="Wall")
    for d in (-2, 2):
        L.prop("ParkedCar", x + d * 2.55, z)
    pillars(L, 0, 18, -3.6)
    L.leg("forward", 3.5, P.straight(12))
    out.append(L)

    # 23. Turn round in a narrow aisle in three short arcs: forward, back, forward, a third of the way round each.
    L = level(23, "turn round in three short arcs")
    for x in (-8, 2, 12):
        L.prop("Wall", x, -6.9, 90).prop("Wall", x, 6.4, 90)
    legs = [("forward", start().turn(4, -60))]
    P = legs[-1][1]
    legs.append(("reverse", Path(P.x, P.z, P.h + 180).turn(4, -60)))
    P = legs[-1][1]
    F = Path(P.x, P.z, P.h + 180).turn(4, -60).straight(2)
    slot(L, *ahead(F, 5), -90, gap=3.6, side="Pillar")
    for gear, path in legs:
        L.leg(gear, 2.5, path)
    L.leg("forward", 3, F.straight(12))
    out.append(L)

    # 24. Backwards into a herringbone bay between parked cars.
    L = level(24, "backwards into the herringbone")
    P = Path(18, 0, -90).turn(5.5, -45)
    x, z = ahead(P, 5)
    slot(L, x, z, -135, gap=3.6)
    L.prop("Wall", 12, 4.2, 90)
    L.leg("forward", 3.5, start().to(18, 0))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    # 25. Parallel parking in a short gap on the quay.
    L = level(25, "the short gap on the quay")
    L.prop("ParkedCar", 17.7, -3.3, 90).prop("ParkedCar", 29.9, -3.3, 90).prop("ParkedCar", 35.1, -3.3, 90)
    L.bay(23.1, -3.3, -90)
    L.row("Bollard", 14, -5.2, 38, -5.2, 11)
    L.prop("Pillar", 18, 3.2).prop("Pillar", 28, 3.2)
    L.leg("forward", 4, start().to(28.9, 0))
    L.leg("reverse", 2, Path(28.9, 0, -90).shift(-3.3, 7).to(16, -3.3))
    out.append(L)

    # 26. Round the pillar row, then parallel parking on the way back.
    L = level(26, "round the pillars, then parallel parking")
    pillars(L, -2, 16, 4.5, step=4.5)
    L.prop("ParkedCar", 2.2, 12.4, 90).prop("ParkedCar", 14.1, 12.4, 90).bay(9.2, 12.4, 90)
    L.row("Bollard", 0, 14.4, 18, 14.4, 8)
    L.leg("forward", 3.5, start().to(19, 0).turn(4.5, -180).to(3.1, 9))
    L.leg("reverse", 2, Path(3.1, 9, 90).shift(-3.4, 7).to(17, 12.4))
    out.append(L)

    # 27. Turn round in the aisle between the walls, into a bay between pillars.
    L = level(27, "turn round in the aisle")
    for x in (-10, 0, 10):
        L.prop("Wall", x, -8, 90).prop("Wall", x, 8, 90)
    slot(L, -14, 0, -90, gap=3.4, side="Pillar")
    L.leg("forward", 2.5, start().turn(4, -90))
    L.leg("reverse", 2.5, Path(2.65, 4, 180).turn(4, -90).straight(0.5))
    L.leg("forward", 3.5, Path(7.15, 0, -90).to(-20, 0))
    out.append(L)

    # 28. The harbour finale: weave the pillars, round the row and back between pillars.
    L = level(28, "the harbour finale")
    L.prop("Pillar", 8, 0.9)
    pillars(L, 1, 10, 4.5, step=4.5)
    L.prop("Wall", 27.5, 4.5)
    P = Path(5, 9, 90).turn(5, -90)
    slot(L, *ahead(P, 7), 0, gap=3.4, side="Pillar")
    L.leg("forward", 3.5, start().shift(2.0, 5).to(9.5, -2.0).shift(-2.0, 5).to(16, 0)
          .turn(4.5, -180).to(5, 9))
    L.leg("reverse", 2.5, P.straight(12))
    out.append(L)

    return out
