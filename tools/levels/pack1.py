"""Pack 1, the first drive: an open lot with lawns and trees, from a straight
drive into a bay to parallel parking and turning round in the street."""
from blocks import Level, Path, start
from lining import gate, lane, parallel


def levels():
    out = []

    # 1. Straight ahead into the bay between two parked cars.
    L = Level(1, "straight ahead into the bay")
    L.bay(14.8, 0, 90)
    L.cones(3, -3.2, 12, -3.2, 4).cones(3, 3.2, 12, 3.2, 4)
    L.prop("Wall", 19.5, 0).prop("ParkedCar", 14.8, -3.2, 90).prop("ParkedCar", 14.8, 3.2, 90)
    L.leg("forward", 4, start().to(20, 0))
    out.append(L)

    # 2. A quarter turn into a bay between parked cars.
    L = Level(2, "a quarter turn into the bay")
    L.bay(10, 7.5, 0).prop("ParkedCar", 6.8, 7.5).prop("ParkedCar", 13.2, 7.5)
    L.prop("Wall", 17, 4).prop("Wall", 10, 12.5, 90)
    L.cones(2, -3.2, 14, -3.2, 5)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, -90).straight(8))
    out.append(L)

    # 3. A kerb across the road: swerve past its end to a bay off the line.
    L = Level(3, "round the kerb")
    L.prop("Kerb", 9, 1.8).bay(16, -3.5, 90).prop("Wall", 20.5, -3.5)
    L.cones(2, -6.5, 14, -6.5, 5).cones(11, 3.2, 20, 3.2, 4)
    L.leg("forward", 3.5, start().to(0, 0).turn(5, 50).turn(5, -50).to(21, -3.57))
    out.append(L)

    # 4. Past a parked car into the bay beside it.
    L = Level(4, "beside the parked car")
    L.prop("ParkedCar", 9, 0, 90).bay(9, -3.2, 90).prop("Barrier", 13, -3.2).prop("Wall", 9, -6.5, 90)
    L.leg("forward", 3, start().to(-1, 0).turn(4.5, 50).turn(4.5, -50).to(14, -3.2))
    out.append(L)

    # 5. Straight back into the bay.
    L = Level(5, "straight back into the bay")
    L.bay(-11, 0, -90).prop("ParkedCar", -11, -3.2, 90).prop("ParkedCar", -11, 3.2, 90)
    L.prop("Wall", -15.5, 0)
    L.cones(-8, -3.2, -2, -3.2, 3).cones(-8, 3.2, -2, 3.2, 3)
    L.leg("reverse", 3, Path(1.35, 0, -90).to(-16, 0))
    out.append(L)

    # 6. A slalom of wide cone gates, then straight in.
    L = Level(6, "cone gates")
    p = start().to(4, 0).shift(1.8, 9).to(17, -1.8).shift(-1.8, 9).to(38, 0)
    for at in (2.5, 16.5, 30.5):
        gate(L, p, at, 2.2)
    L.bay(33, 0, 90).prop("ParkedCar", 33, -3.2, 90).prop("ParkedCar", 33, 3.2, 90).prop("Wall", 37.7, 0)
    L.leg("forward", 4, p)
    out.append(L)

    # 7. A right turn into the bay between parked cars.
    L = Level(7, "a right turn into the bay")
    L.bay(12, -14.5, 180).prop("ParkedCar", 8.8, -14.5).prop("ParkedCar", 15.2, -14.5)
    L.prop("Wall", 12, -19.3, 90).cones(0, 3, 18, 3, 6).prop("Wall", 23.5, -6)
    L.leg("forward", 3.5, start().to(3, 0).turn(9, 90).to(12, -20))
    out.append(L)

    # 8. Down a walled lane and round the corner to the left.
    L = Level(8, "the walled lane")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 5, 2.8, 90).prop("Wall", 18.8, 9.5).prop("Wall", 13.2, 9.5)
    L.prop("Wall", 15, -2.8, 90).bay(16, 11, 0).prop("Wall", 16, 15.5, 90)
    L.leg("forward", 3.5, start().to(10, 0).turn(6, -90).to(16, 16))
    out.append(L)

    # 9. Round the end of a long divider and back to a bay beside the start.
    L = Level(9, "the turn-back")
    L.prop("Wall", 9, 5, 90).prop("Wall", -1, 5, 90)
    L.bay(3, 10, -90).prop("ParkedCar", 3, 6.9, 90).prop("ParkedCar", 3, 13.1, 90).prop("Wall", -1.5, 10)
    L.prop("Wall", 24, 5).cones(4, -3, 18, -3, 5)
    L.leg("forward", 3.5, start().to(16, 0).turn(5, -180).to(-3, 10))
    out.append(L)

    # 10. Past the bay, then back into it round a quarter turn.
    L = Level(10, "back in round the corner")
    L.bay(14, -9.5, 180).prop("ParkedCar", 10.8, -9.5).prop("ParkedCar", 17.2, -9.5).prop("Wall", 14, -14.3, 90)
    L.cones(0, 3.5, 24, 3.5, 7)
    L.leg("forward", 3.5, start().to(20, 0))
    L.leg("reverse", 2.5, Path(20, 0, -90).turn(6, -90).to(14, -15))
    out.append(L)

    # 11. Through a gap in a wall.
    L = Level(11, "through the gap")
    L.prop("Wall", 10, -4.8).prop("Wall", 10, 8.8).bay(20, 2, 90).prop("Wall", 24.7, 2)
    L.prop("ParkedCar", 20, -1.2, 90).prop("ParkedCar", 20, 5.2, 90)
    L.leg("forward", 3.5, start().to(0, 0).shift(-2, 6).to(25, 2))
    out.append(L)

    # 12. Into a row of parked cars, round the corner to the right.
    L = Level(12, "the row of parked cars")
    for x in (13.6, 16.8, 23.2, 26.4):
        L.prop("ParkedCar", x, -10)
    for x in (6, 9.2, 12.4, 15.6):
        L.prop("ParkedCar", x, 6.5)
    L.bay(20, -10, 180).prop("Wall", 20, -14.8, 90)
    L.leg("forward", 3.5, start().to(15, 0).turn(5, 90).to(20, -16))
    out.append(L)

    # 13. A chicane of barriers between walls.
    L = Level(13, "the chicane")
    for x in (5, 15, 25):
        L.prop("Wall", x, -4.5, 90).prop("Wall", x, 4.5, 90)
    L.prop("Barrier", 12, -1.6).prop("Barrier", 28.5, 1.6)
    p = start().to(-1, 0).shift(-1.5, 9).to(12.5, 1.5).shift(3.0, 12).to(40, -1.5)
    L.bay(35, -1.5, 90).prop("Wall", 39.7, -1.5).prop("ParkedCar", 35, -4.7, 90).prop("ParkedCar", 35, 1.7, 90)
    L.leg("forward", 3.5, p)
    out.append(L)

    # 14. A long way back down a lane of cones with a bend in it.
    L = Level(14, "the long way back")
    r = Path(1.35, 0, -90).to(-8, 0).turn(10, -20).straight(4).turn(10, 20).to(-34, -2.57)
    lane(L, r, 2.2, 2.0, 26.0, every=3.0)
    L.bay(-28.5, -2.57, -90).prop("Wall", -33.2, -2.57)
    L.prop("ParkedCar", -28.5, -5.77, 90).prop("ParkedCar", -28.5, 0.63, 90)
    L.leg("reverse", 3, r)
    out.append(L)

    # 15. Past the bay, then back into it on the left.
    L = Level(15, "back in on the left")
    L.bay(8.5, 8.5, 0).prop("ParkedCar", 5.75, 8.5).prop("ParkedCar", 11.25, 8.5).prop("Wall", 8.5, 13.3, 90)
    L.prop("Wall", 10, -3.5, 90)
    L.leg("forward", 3.5, start().to(13, 0))
    L.leg("reverse", 2.5, Path(13, 0, -90).turn(4.5, 90).to(8.5, 15))
    out.append(L)

    # 16. An S-bend between walls.
    L = Level(16, "the S-bend")
    L.prop("Wall", 4, -2.8, 90).prop("Wall", 14.6, 6).prop("Wall", 14, 21.2, 90).prop("Wall", 9, 14)
    L.cones(8.4, 3.0, 9.3, 3.9, 2).cones(15.0, 14.3, 15.9, 15.2, 2)
    L.bay(29, 18, 90).prop("Wall", 33.7, 18).prop("ParkedCar", 29, 14.8, 90)
    L.leg("forward", 3.5, start().to(5, 0).turn(7, -90).straight(4).turn(7, 90).to(34, 18))
    out.append(L)

    # 17. Into a garage.
    L = Level(17, "the garage")
    L.prop("Wall", 12.2, -17).prop("Wall", 15.8, -17).prop("Wall", 14, -21.7, 90)
    L.bay(14, -17, 180).cones(0, 3, 20, 3, 6)
    L.leg("forward", 3, start().to(8, 0).turn(6, 90).to(14, -22))
    out.append(L)

    # 18. Parallel parking: back into the gap between two parked cars.
    L = Level(18, "parallel parking")
    parallel(L, 8.8, 2.0)
    out.append(L)

    # 19. Round the divider, then back into a bay on the way home.
    L = Level(19, "round and back in")
    L.prop("Wall", 0, 4.5, 90)
    L.bay(9.5, 18, 0).prop("ParkedCar", 6.8, 18).prop("ParkedCar", 12.2, 18).prop("Wall", 9.5, 22.8, 90)
    L.prop("Wall", 14.5, 5).cones(0, -3.2, 10, -3.2, 4)
    L.leg("forward", 3.5, start().to(5, 0).turn(5, -180))
    L.leg("reverse", 2.5, Path(5, 10, 90).turn(4.5, -90).to(9.5, 22))
    out.append(L)

    # 20. A zig-zag: right, then left, to a bay between parked cars.
    L = Level(20, "the zig-zag")
    L.prop("Wall", 13.8, -3).cones(7.2, -3.0, 8.1, -3.9, 2).cones(13.9, -13.3, 14.8, -14.2, 2)
    L.prop("Wall", 9.3, -15, 0)
    L.bay(27, -17, 90).prop("ParkedCar", 27, -20.2, 90).prop("ParkedCar", 27, -13.8, 90).prop("Wall", 31.7, -17)
    L.leg("forward", 3.5, start().to(4, 0).turn(7, 90).straight(3).turn(7, -90).to(32, -17))
    out.append(L)

    # 21. Backwards round a corner into a bay.
    L = Level(21, "backwards round the corner")
    L.prop("Wall", 4.5, 0).bay(-14, 9.5, 0).prop("ParkedCar", -16.6, 9.5).prop("ParkedCar", -11.4, 9.5)
    L.prop("Wall", -14, 14.3, 90).cones(-22, -3, -2, -3, 6).cones(-3, 3, -6, 3, 2)
    L.leg("reverse", 2.5, Path(1.35, 0, -90).to(-8, 0).turn(6, 90).to(-14, 15))
    out.append(L)

    # 22. Backwards into a garage.
    L = Level(22, "backwards into the garage")
    L.prop("Wall", 17.2, -12.5).prop("Wall", 20.8, -12.5).prop("Wall", 19, -17.2, 90)
    L.bay(19, -12.5, 180).cones(0, 3.2, 28, 3.2, 8)
    L.leg("forward", 3.5, start().to(24, 0))
    L.leg("reverse", 2, Path(24, 0, -90).turn(5, -90).to(19, -18))
    out.append(L)

    # 23. Turn round in the street to the bay behind.
    L = Level(23, "turn round in the street")
    for x in (-10, 0, 6):
        L.prop("Wall", x, -9.3, 90).prop("Wall", x, 9.3, 90)
    L.bay(-9, 0, -90).prop("ParkedCar", -9, -3.2, 90).prop("ParkedCar", -9, 3.2, 90).prop("Wall", -13.7, 0)
    L.leg("forward", 2.5, start().turn(5, -90))
    L.leg("reverse", 2.5, Path(3.65, 5, 180).turn(5, -90))
    L.leg("forward", 3.5, Path(8.65, 0, -90).to(-14, 0))
    out.append(L)

    # 24. Parallel parking in a shorter gap.
    L = Level(24, "the short gap")
    parallel(L, 8.3, 14.0)
    L.prop("ParkedCar", 20, 3.6, 90).prop("ParkedCar", 8, 3.6, 90)
    out.append(L)

    # 25. Down the walled lane, round into the next one, then back into a bay off it.
    L = Level(25, "the lanes")
    L.prop("Wall", 1, -2.6, 90).prop("Wall", 1, 2.6, 90).prop("Wall", 11, 2.6, 90)
    L.prop("Wall", 6.0, -13, 0).prop("Wall", 11, -18.2, 90)
    L.bay(16.5, -7, 90).prop("ParkedCar", 16.5, -3.8, 90).prop("Wall", 21.2, -7)
    L.leg("forward", 4, start().to(3, 0).turn(6, 90).to(9, -12))
    L.leg("reverse", 2, Path(9, -12, 0).turn(5, 90).to(20, -7))
    out.append(L)

    # 26. Backwards through a slalom of cone gates.
    L = Level(26, "the backwards slalom")
    r = Path(1.35, 0, -90).to(-4, 0).shift(1.3, 9).to(-16, 1.3).shift(-1.3, 9).to(-36, 0)
    for at in (3.0, 15.5, 28.0):
        gate(L, r, at, 2.1)
    L.bay(-31, 0, -90).prop("ParkedCar", -31, -3.2, 90).prop("ParkedCar", -31, 3.2, 90).prop("Wall", -35.7, 0)
    L.leg("reverse", 2.5, r)
    out.append(L)

    # 27. The car park: up the aisle, past the free bay and back into it.
    L = Level(27, "the car park")
    for z in (9.4, 15.8, 22.2):
        L.prop("ParkedCar", 4.5, z, 90)
    for z in (6.8, 10.0, 15.2, 18.4):
        L.prop("ParkedCar", 15.5, z, 90)
    L.bay(15.5, 12.6, 90).prop("Wall", 20.2, 12.6).prop("Wall", 10, 28, 90).prop("Wall", 10, -4, 90)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, -90).to(10, 16.6))
    L.leg("reverse", 2, Path(10, 16.6, 180).turn(4, -90).to(19, 12.6))
    out.append(L)

    # 28. The finale: round the divider, then parallel parking on the way back.
    L = Level(28, "the finale")
    L.prop("Wall", 4, 5.5, 90).cones(0, -3.2, 16, -3.2, 5)
    L.prop("ParkedCar", 2.4, 14.4, 90).prop("ParkedCar", 14.6, 14.4, 90).bay(9, 14.4, 90)
    L.prop("Kerb", 9, 16.6, 90).prop("Kerb", 3, 16.6, 90).prop("Kerb", 15, 16.6, 90)
    L.leg("forward", 3.5, start().to(6, 0).turn(5.5, -180).to(3.5, 11))
    L.leg("reverse", 2, Path(3.5, 11, 90).shift(-3.4, 6.6).to(20, 14.4))
    out.append(L)

    return out


