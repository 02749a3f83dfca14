# The handbrake (Shift): held, it holds the car whatever the gas does, and in a bay on a ramp's slope (P3_17) it
# holds the car as the brake pedal does, so the car parks there; let go, the car is left on the engine's braking.
car 1
level 1 1
wait 1
keydown "Left Shift"
keydown Up
wait 2
expect car /wheels/backLeft/brake 2000.0
expect car /wheels/backLeft/motor 0.0
expect car /position/0 0.0
keyup Up
keyup "Left Shift"
frames 2
expect car /wheels/backLeft/brake 300.0
# Up the ramp into the bay; there the handbrake, held for a second, parks the car.
restart
car 1
level 3 17
expect screen GameScreen
mark
keydown Up
wait 8.25
keyup Up
keydown "Right Shift"
wait 0.5
expect screen GameScreen
wait 1
expect screen LevelUpScreen
expect called "LevelCompleted=P3_17"
expect not-called "LevelCrashed"
keyup "Right Shift"
