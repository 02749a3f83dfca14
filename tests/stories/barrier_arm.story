# A barrier arm across the lane (the town's car park barrier) moves on the level's own clock: down, it stops
# a car as any obstacle does; a retry starts the clock again, and driven through while the arm stands up,
# the car passes under it.
level 2 21
wait 12
mark
keydown Up
wait 7
expect screen GameOverScreen
expect called "analytics.event LevelPlayerStats LevelCrashed=P2_21"
keyup Up
tap GameOverCanvas/CrashedMenu/RetryButton
expect screen GameScreen
mark
keydown Up
wait 7
keyup Up
expect screen GameScreen
expect not-called "LevelCrashed"
print car
