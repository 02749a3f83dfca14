# Another window takes the focus (or the game is minimised) while the car rolls: the player comes back
# to the pause menu with the car held where it was, not to a car that drove on; resume lets it roll again.
level 1 1
wait 1
keydown Up
wait 1
pause-app
keyup Up
expect screen PausedScreen
expect active PausedCanvas yes
resume-app
wait 1
expect screen PausedScreen
expect car /kinematic true
key back
expect screen GameScreen
expect car /kinematic false
# On a menu, going away and back changes nothing.
key back
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
wait 1
pause-app
resume-app
expect screen HomeScreen
