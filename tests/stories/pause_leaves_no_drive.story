# Pausing lets go of the pedals: hold the gas, pause, lift the finger and resume, and the car only rolls
# out and stops on the brake of a released pedal; it does not speed up and park by itself.
level 1 1
wait 1
down GameCanvas/GasPedal
wait 1
key back
expect screen PausedScreen
up
key back
expect screen GameScreen
wait 8
expect screen GameScreen
expect record /packData/0/levelData/0/levelstatus 1
# The car is still driven by the pedals after all: into the bay, and stopped there.
keydown Up
wait 5.4
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
