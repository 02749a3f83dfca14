# Parked means stopped in the bay: a car braking into the lines is not parked yet; once it has stood in them,
# slower than a crawl, for half a second, it is, and the bay counts that half second as it fills.
car 1
level 1 1
mark
keydown Up
wait 5.8
keyup Up
keydown Down
# Wholly inside the lines, still rolling: not parked.
frames 56
expect object ParkingBay /bay/inside true
expect object ParkingBay /bay/needs 0.5
expect screen GameScreen
# Come to rest a moment ago: the half second is filling, and the level goes on until it is full.
frames 18
print object ParkingBay
expect screen GameScreen
expect not-called "LevelCompleted"
wait 1
expect screen LevelUpScreen
expect called "LevelCompleted=P1_1"
expect not-called "LevelCrashed"
keyup Down
