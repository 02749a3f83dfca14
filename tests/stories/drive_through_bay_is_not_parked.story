# Holding the gas through level 1's bay is not parking: the car passes wholly inside the lines at speed, the level
# goes on, and the car runs into the wall beyond the bay.
car 1
level 1 1
mark
keydown Up
wait 8
expect not-called "LevelCompleted"
expect not-called "ClapSound"
expect called "LevelCrashed"
expect screen GameOverScreen
