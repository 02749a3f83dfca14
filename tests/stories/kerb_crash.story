# A wheel rolling onto a kerb crashes the car, though the body passes over it.
level 1 3
mark
keydown Up
wait 5.5
expect screen GameOverScreen
expect text GameOverCanvas/CrashedMenu/Heading2 "CRASHED"
expect called "analytics.event LevelPlayerStats LevelCrashed=P1_3"
print car
