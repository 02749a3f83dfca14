# The car is parked once it is inside the bay's lines, even when it stops short of the marker at the bay's head;
# while any of it is over the bay the bay lights up.
level 1 1
frames 2
expect screen GameScreen
expect active GameCanvas/LevelHint yes
expect text GameCanvas/LevelHint "Drive into the bay without touching anything"
keydown Up
wait 5.8
keyup Up
# Braking now stops the car with its nose half a metre short of the marker: well inside the lines.
keydown Down
wait 3
expect screen LevelUpScreen
expect called "analytics.event LevelPlayerStats LevelCompleted=P1_1"
expect not-called "LevelCrashed"
keyup Down
