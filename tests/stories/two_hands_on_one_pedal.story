# Two hands on one pedal: a finger holds the gas pedal and the gas key is pressed and let go meanwhile; the
# finger still holds it, so the car keeps its pull until the finger lifts. The brake works the same way from
# a key while a finger holds the gas: it bites, then holds, and the gas comes back once the brake key is up.
car 1
level 1 1
wait 1
down GameCanvas/GasPedal
wait 1.2
expect car /gasPedalStatus 2
keydown Up
wait 0.3
keyup Up
frames 2
expect car /gasPedalStatus 2
expect car /wheels/backLeft/motor 300.0
keydown Down
frames 2
expect car /breakPedalStatus 1
expect car /wheels/backLeft/brake 150.0
expect active Car_0/HeadLight_C yes
wait 1.2
expect car /breakPedalStatus 2
expect car /wheels/backLeft/brake 1000.0
keyup Down
frames 2
expect car /wheels/backLeft/brake 0.0
expect car /wheels/backLeft/motor 300.0
up
frames 2
expect car /gasPedalStatus 0
expect car /wheels/backLeft/motor 0.0
expect screen GameScreen
