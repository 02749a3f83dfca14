# The pedals and lights: braking lights the rear lights, reverse lights them, forward gas turns them off;
# the back key pauses and resumes; the menu button leaves the level.
level 1 1
wait 1
keydown Down
frames 2
expect active Car_0/HeadLight_C yes
keyup Down
frames 2
expect active Car_0/HeadLight_C no
mark
key Tab
expect called "audio.play GearClick 1"
expect active Car_0/HeadLight_C yes
# Reverse gas keeps the lights on; a short press of the gas pedal on screen.
hold GameCanvas/GasPedal 0.4
expect active Car_0/HeadLight_C yes
key Tab
expect active Car_0/HeadLight_C no
# Hold the gas pedal with a finger, slide off it: it counts as released.
down GameCanvas/GasPedal
wait 1.5
print car
move 640,360
frames 2
print car
up
key back
expect screen PausedScreen
expect active PausedCanvas yes
expect active GameCanvas no
key back
expect screen GameScreen
key back
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
expect screen HomeScreen
expect active MainMenuCanvas yes
expect active Car_0 no
