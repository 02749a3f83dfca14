# The gear cannot be changed while the car rolls the other way, whichever way the car faces: after a
# quarter turn, reversing along the new direction keeps the reverse gear when the gear box is tapped.
level 1 2
wait 0.5
keydown Up
wait 1.2
keydown Left
wait 1.6
keyup Up
keyup Left
# The keys leave the wheel at the lock: bring it back to the middle.
keydown Right
wait 1
keyup Right
keydown Down
wait 1.5
keyup Down
key Tab
expect called "audio.play GearClick 1"
keydown Up
wait 1.6
mark
key Tab
expect not-called "GearClick"
print car
keyup Up
keydown Down
wait 2
keyup Down
# Standing still, the gear box changes again.
mark
key Tab
expect called "audio.play GearClick 1"
expect screen GameScreen
