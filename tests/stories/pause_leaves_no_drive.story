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
# The car is still driven by the pedals after all.
keydown Up
wait 8
keyup Up
expect screen LevelUpScreen
