# A bay on the slope of a ramp (P3_17): the car parks there only once it has stood still in the lines, held on
# the brake, for a second. Let the brake go too soon and the car rolls back down the ramp, out of the bay, and the
# level goes on; stand in the bay on the engine's braking alone and it waits for the brake; hold the brake and
# the level is complete.
car 1
level 3 17
expect screen GameScreen
mark
keydown Up
wait 8.25
keyup Up
# The brake stops the car in the bay on the slope ...
keydown Down
wait 1.2
expect car /wheels/backLeft/brake 1000.0
expect screen GameScreen
# ... and let go, nothing holds it: it rolls back out of the bay, and it has not parked.
keyup Down
wait 4
expect car /wheels/backLeft/brake 0.0
expect screen GameScreen
expect not-called "LevelCompleted"
expect not-called "LevelCrashed"
# Up into the bay again and the gas let go there: the engine's braking stops the car in the lines and holds it,
# but it has not been parked; the brake, held for a second, parks it.
restart
car 1
level 3 17
expect screen GameScreen
mark
keydown Up
wait 8.2
keyup Up
wait 3
expect car /wheels/backLeft/brake 300.0
expect screen GameScreen
expect active GameCanvas/LevelHint yes
expect text GameCanvas/LevelHint "On a slope, hold the brake to park"
keydown Down
wait 0.5
expect screen GameScreen
wait 1
expect screen LevelUpScreen
expect called "LevelCompleted=P3_17"
expect not-called "LevelCrashed"
keyup Down
