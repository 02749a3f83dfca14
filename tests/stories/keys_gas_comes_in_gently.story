# The gas key from a standstill presses the pedal in over 0.3 s, as a foot does, so a tap of it creeps the car:
# in the first steps of the press the engine does not yet pull, a third of a second on it pulls fully. Let go
# and pressed again on the move, the key is all the way down at once.
car 1
level 1 1
wait 1
keydown Up
frames 2
expect car /wheels/backLeft/motor 0.0
expect car /gasPedalStatus 1
wait 0.35
expect car /wheels/backLeft/motor 300.0
wait 1.5
keyup Up
frames 2
keydown Up
frames 2
expect car /wheels/backLeft/motor 300.0
keyup Up
