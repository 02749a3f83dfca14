"""Pack 1, the first drive: an open lot with lawns and trees, from a straight
drive into a bay to parallel parking and turning round in the street."""
from blocks import Level, Path, start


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

    # 6. A slalom of cone gates, then straight in.
    L = Level(6, "cone gates")
    for x, zc in ((6, 0), (15, -2.2), (24, 0)):
        L.prop("Cone", x, zc - 2.0).prop("Cone", x, zc + 2.0)
    L.bay(33, 0, 90).prop("ParkedCar", 33, -3.2, 90).prop("ParkedCar", 33, 3.2, 90).prop("Wall", 37.7, 0)
    L.leg("forward", 4, start().to(3, 0).shift(2.2, 8).to(12.5, -2.2).shift(-2.2, 8).to(38, 0))
    out.append(L)

    # 7. A right turn into a bay between parked cars.
    L = Level(7, "a right turn into the bay")
    L.bay(9, -9, 180).prop("ParkedCar", 5.8, -9).prop("ParkedCar", 12.2, -9).prop("Wall", 9, -13.8, 90)
    L.cones(0, 3, 14, 3, 6).prop("Wall", 19, -4)
    L.leg("forward", 3.5, start().to(3, 0).turn(6, 90).to(9, -15))
    out.append(L)

    # 8. Down a walled lane and round the corner to the left.
    L = Level(8, "the walled lane")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 5, 2.8, 90).prop("Wall", 18.8, 9.5).prop("Wall", 13.2, 9.5)
    L.prop("Wall", 15, -2.8, 90).bay(16, 11, 0).prop("Wall", 16, 15.5, 90)
    L.leg("forward", 3.5, start().to(10, 0).turn(6, -90).to(16, 16))
    out.append(L)

    # 9. Round the end of a long divider and back to a bay beside the start.
    L = Level(9, "the turn-back")
    L.prop("Wall", 8, 4.5, 90).prop("Wall", -2, 4.5, 90)
    L.bay(3, 9, -90).prop("ParkedCar", 3, 5.9, 90).prop("ParkedCar", 3, 12.1, 90).prop("Wall", -1.5, 9)
    L.prop("Wall", 22, 4.5).cones(4, -3, 16, -3, 5)
    L.leg("forward", 3.5, start().to(13, 0).turn(4.5, -180).to(-3, 9))
    out.append(L)

    # 10. Past the bay, then back into it round a quarter turn.
    L = Level(10, "back in round the corner")
    L.bay(12, -7, 180).prop("ParkedCar", 8.8, -7).prop("ParkedCar", 15.2, -7).prop("Wall", 12, -11.8, 90)
    L.cones(0, 3.5, 20, 3.5, 6)
    L.leg("forward", 3.5, start().to(17, 0))
    L.leg("reverse", 2.5, Path(17, 0, -90).turn(5, -90).to(12, -14))
    out.append(L)

    # 11. Through a gap in a wall.
    L = Level(11, "through the gap")
    L.prop("Wall", 10, -4.6).prop("Wall", 10, 8.6).bay(20, 2, 90).prop("Wall", 24.7, 2)
    L.prop("ParkedCar", 20, -1.2, 90).prop("ParkedCar", 20, 5.2, 90)
    L.leg("forward", 3.5, start().to(0, 0).shift(-2, 6).to(25, 2))
    out.append(L)

    # 12. Into a row of parked cars.
    L = Level(12, "the row of parked cars")
    for x in (4, 7.2, 13.6, 16.8):
        L.prop("ParkedCar", x, -7)
    for x in (6, 9.2, 12.4, 15.6):
        L.prop("ParkedCar", x, 7)
    L.bay(10.4, -7, 180).prop("Wall", 10.4, -11.8, 90)
    L.leg("forward", 3.5, start().to(4.4, 0).turn(6, 90).to(10.4, -13))
    out.append(L)

    # 13. A chicane of barriers between walls.
    L = Level(13, "the chicane")
    L.prop("Wall", 5, -4.5, 90).prop("Wall", 15, -4.5, 90).prop("Wall", 5, 4.5, 90).prop("Wall", 15, 4.5, 90)
    L.prop("Barrier", 7, -1.3).prop("Barrier", 17, 1.4)
    L.bay(29, 0, 90).prop("Wall", 33.7, 0).prop("ParkedCar", 29, -3.2, 90).prop("ParkedCar", 29, 3.2, 90)
    L.leg("forward", 3, start().to(-0.5, 0).shift(-1.8, 5.5).to(9.2, 1.8).shift(3.6, 7.5)
          .to(19.5, -1.8).shift(-1.8, 5.5).to(34, 0))
    out.append(L)

    # 14. A long way back down a lane of cones.
    L = Level(14, "the long way back")
    L.cones(-3, -2.2, -21, -2.2, 7).cones(-3, 2.2, -21, 2.2, 7)
    L.bay(-25, 0, -90).prop("Wall", -29.7, 0).prop("ParkedCar", -25, -3.2, 90).prop("ParkedCar", -25, 3.2, 90)
    L.leg("reverse", 3, Path(1.35, 0, -90).to(-30, 0))
    out.append(L)

    # 15. Past the bay, then back into it on the left.
    L = Level(15, "back in on the left")
    L.bay(12, 7, 0).prop("ParkedCar", 8.8, 7).prop("ParkedCar", 15.2, 7).prop("Wall", 12, 11.8, 90)
    L.prop("Wall", 10, -3.5, 90)
    L.leg("forward", 3.5, start().to(17, 0))
    L.leg("reverse", 2.5, Path(17, 0, -90).turn(5, 90).to(12, 14))
    out.append(L)

    # 16. An S-bend between walls.
    L = Level(16, "the S-bend")
    L.prop("Wall", 5, -2.8, 90).prop("Wall", 17.5, 3).prop("Wall", 18, 19, 90).prop("Wall", 10.5, 12)
    L.cones(10, 2.5, 11.5, 4.5, 2).cones(17, 12.5, 18.5, 13.5, 2)
    L.bay(26, 16, 90).prop("Wall", 30.7, 16)
    L.leg("forward", 3.5, start().to(8, 0).turn(6, -90).to(14, 10).turn(6, 90).to(31, 16))
    out.append(L)

    # 17. Into a garage.
    L = Level(17, "the garage")
    L.prop("Wall", 12.2, -17).prop("Wall", 15.8, -17).prop("Wall", 14, -21.7, 90)
    L.bay(14, -17, 180).cones(0, 3, 20, 3, 6)
    L.leg("forward", 3, start().to(8, 0).turn(6, 90).to(14, -22))
    out.append(L)

    # 18. Parallel parking: back into the gap between two parked cars.
    L = Level(18, "parallel parking")
    L.prop("ParkedCar", 5.5, -3.4, 90).prop("ParkedCar", 18, -3.4, 90).bay(11.5, -3.4, -90)
    L.prop("Kerb", 11.5, -5.6, 90).prop("Kerb", 5.5, -5.6, 90).prop("Kerb", 17.5, -5.6, 90)
    L.cones(0, 3.5, 22, 3.5, 8)
    L.leg("forward", 3.5, start().to(17.5, 0))
    L.leg("reverse", 2, Path(17.5, 0, -90).shift(-3.4, 7).to(4, -3.4))
    out.append(L)

    # 19. Round the divider, then back into a bay on the way home.
    L = Level(19, "round and back in")
    L.prop("Wall", 3, 5, 90).prop("Wall", 13, 5, 90)
    L.bay(8, 17.5, 0).prop("ParkedCar", 4.8, 17.5).prop("ParkedCar", 11.2, 17.5).prop("Wall", 8, 22.3, 90)
    L.prop("Wall", 27.5, 5).cones(2, -3.2, 18, -3.2, 5)
    L.leg("forward", 3.5, start().to(19, 0).turn(5, -180).to(3, 10))
    L.leg("reverse", 2.5, Path(3, 10, 90).turn(5, -90).to(8, 23))
    out.append(L)

    # 20. A zig-zag: right, then left, to a bay between parked cars.
    L = Level(20, "the zig-zag")
    L.prop("Wall", 17.5, -3).cones(6.5, -2.5, 7.5, -4, 2).cones(12.5, -12, 13.5, -13.5, 2)
    L.prop("Wall", 2.5, -13, 0)
    L.bay(25, -16, 90).prop("ParkedCar", 25, -19.2, 90).prop("ParkedCar", 25, -12.8, 90).prop("Wall", 29.7, -16)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, 90).to(10, -10).turn(6, -90).to(30, -16))
    out.append(L)

    # 21. Backwards round a corner into a bay.
    L = Level(21, "backwards round the corner")
    L.prop("Wall", 4.5, 0).bay(-10, 8, 0).prop("ParkedCar", -13.2, 8).prop("ParkedCar", -6.8, 8)
    L.prop("Wall", -10, 12.8, 90).cones(-4, 2.5, -2.5, 4, 2).cones(-14, -3, -2, -3, 5)
    L.leg("reverse", 2.5, Path(1.35, 0, -90).to(-5, 0).turn(5, 90).to(-10, 13))
    out.append(L)

    # 22. Backwards into a garage.
    L = Level(22, "backwards into the garage")
    L.prop("Wall", 8.2, -15).prop("Wall", 11.8, -15).prop("Wall", 10, -19.7, 90)
    L.bay(10, -15, 180).cones(0, 3.2, 22, 3.2, 7)
    L.leg("forward", 3.5, start().to(15, 0))
    L.leg("reverse", 2, Path(15, 0, -90).turn(5, -90).to(10, -20))
    out.append(L)

    # 23. Turn round in the street to the bay behind.
    L = Level(23, "turn round in the street")
    L.prop("Wall", -10, -8, 90).prop("Wall", 0, -8, 90).prop("Wall", 10, -8, 90)
    L.prop("Wall", -10, 8, 90).prop("Wall", 0, 8, 90).prop("Wall", 10, 8, 90)
    L.bay(-10, 0, -90).prop("ParkedCar", -10, -3.2, 90).prop("ParkedCar", -10, 3.2, 90).prop("Wall", -14.7, 0)
    L.leg("forward", 2.5, start().turn(4, -90))
    L.leg("reverse", 2.5, Path(2.65, 4, 180).turn(4, -90))
    L.leg("forward", 3.5, Path(6.65, 0, -90).to(-15, 0))
    out.append(L)

    # 24. Parallel parking in a shorter gap.
    L = Level(24, "the short gap")
    L.prop("ParkedCar", 6, -3.4, 90).prop("ParkedCar", 18.4, -3.4, 90).prop("ParkedCar", 23.6, -3.4, 90)
    L.bay(11.6, -3.4, -90).prop("Kerb", 11.6, -5.6, 90).prop("Kerb", 5.6, -5.6, 90).prop("Kerb", 17.6, -5.6, 90)
    L.prop("ParkedCar", 14, 3.6, 90).prop("ParkedCar", 4, 3.6, 90)
    L.leg("forward", 3, start().to(17.3, 0))
    L.leg("reverse", 2, Path(17.3, 0, -90).shift(-3.4, 6.6).to(4, -3.4))
    out.append(L)

    # 25. Through the walled lanes, then back into a bay off the last one.
    L = Level(25, "the lanes")
    L.prop("Wall", 4, -3, 90).prop("Wall", 4, 3, 90).prop("Wall", 16, 2).prop("Wall", 9.2, -11)
    L.prop("Wall", 15.8, -8).prop("Wall", 20, -20.5, 90)
    L.bay(20, -10.5, 0).prop("ParkedCar", 23.2, -10.5).prop("Wall", 20, -5.8, 90)
    L.leg("forward", 3.5, start().to(6.5, 0).turn(6, 90).to(12.5, -12).turn(5, -90).to(24.5, -17))
    L.leg("reverse", 2, Path(24.5, -17, -90).turn(4.5, 90).to(20, -6))
    out.append(L)

    # 26. Backwards through a slalom of cone gates.
    L = Level(26, "the backwards slalom")
    for x, zc in ((-6, 0), (-14, 2), (-22, 0)):
        L.prop("Cone", x, zc - 2.1).prop("Cone", x, zc + 2.1)
    L.bay(-30, 0, -90).prop("ParkedCar", -30, -3.2, 90).prop("ParkedCar", -30, 3.2, 90).prop("Wall", -34.7, 0)
    L.leg("reverse", 2.5, Path(1.35, 0, -90).to(-6.5, 0).shift(2, 7).to(-15, 2).shift(-2, 7).to(-35, 0))
    out.append(L)

    # 27. The car park: up the aisle, past the free bay and back into it.
    L = Level(27, "the car park")
    for z in (9, 15.4, 21.8, 28.2):
        L.prop("ParkedCar", 4.5, z, 90)
    for z in (9, 12.2, 21.8, 25):
        L.prop("ParkedCar", 15.5, z, 90)
    L.prop("ParkedCar", 15.5, 15.4, 90)
    L.bay(15.5, 18.6, 90).prop("Wall", 20.2, 18.6).prop("Wall", 10, 34, 90).prop("Wall", 10, -4, 90)
    L.leg("forward", 3.5, start().to(4, 0).turn(6, -90).to(10, 22.6))
    L.leg("reverse", 2, Path(10, 22.6, 180).turn(4, -90).to(19, 18.6))
    out.append(L)

    # 28. The finale: the gates, round the divider and parallel parking on the way back.
    L = Level(28, "the finale")
    for x, zc in ((6, 0), (14, -2)):
        L.prop("Cone", x, zc - 2.0).prop("Cone", x, zc + 2.0)
    L.prop("Wall", 8, 4.5, 90).prop("Wall", -2, 4.5, 90)
    L.prop("ParkedCar", 2.4, 12.4, 90).prop("ParkedCar", 14.6, 12.4, 90).bay(9, 12.4, 90)
    L.prop("Kerb", 9, 14.6, 90).prop("Kerb", 3, 14.6, 90).prop("Kerb", 15, 14.6, 90)
    L.leg("forward", 3.5, start().to(5, 0).shift(2, 6).to(15, -2).shift(-2, 5).to(21, 0).turn(4.5, -180)
          .to(3.5, 9))
    L.leg("reverse", 2, Path(3.5, 9, 90).shift(-3.4, 6.6).to(20, 12.4))
    out.append(L)
    return out


