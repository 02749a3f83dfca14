# A ramp is ground to drive on: climbing it straight up touches nothing. Its striped rails are obstacles: steer
# into one on the way up and the car has crashed.
car 1
level 3 17
expect screen GameScreen
mark
keydown Up
wait 4.5
expect screen GameScreen
expect not-called "LevelCrashed"
keydown Right
wait 0.6
keyup Right
wait 3
expect screen GameOverScreen
expect text GameOverCanvas/CrashedMenu/Heading2 "CRASHED"
expect called "analytics.event LevelPlayerStats LevelCrashed=P3_17"
