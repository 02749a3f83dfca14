# The automation's `level PACK LEVEL` does what a level button does from wherever the player is: from
# the pack list, a running level, a crash and a completed level the chosen level starts afresh, with
# nothing of the screen or the level before it left over, and the car drives.
tap MainMenuCanvas/StartBtn
expect active PackSelectCanvas yes
level 1 1
expect screen GameScreen
expect active PackSelectCanvas no
expect active LevelSelectCanvas no
expect active MainMenuCanvas no
expect active GameCanvas yes
# Half way through the drive.
keydown Up
wait 1
keyup Up
level 1 1
expect car /clock 0
drive tools/levels/routes/P1_1.json keys 120
expect screen LevelUpScreen
# Straight from the level-complete screen while it still counts its stars.
level 1 2
expect screen GameScreen
expect active LevelUpCanvas no
drive tools/levels/routes/P1_2.json keys 120
expect screen LevelUpScreen
# Straight from a crash, while the hit car still glows and the panel waits.
level 1 4
keydown Up
wait 6
keyup Up
expect screen GameOverScreen
level 1 4
expect screen GameScreen
expect active GameOverCanvas no
wait 1
expect active GameOverCanvas no
level 1 1
keydown Up
wait 0.5
keyup Up
level 1 4
drive tools/levels/routes/P1_4.json keys 120
expect screen LevelUpScreen
