# "Next" to a level that cannot be loaded: the finished level does not go on running under the loading
# screen as the new one, nothing is counted for the new one, and the player is back on the level grid.
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect record /packData/0/totalCompleted 1
wait 3
mark
tap LevelUpCanvas/LevelUpMenu/NextLevelButton
frames 2
expect screen LevelSelectScreen
expect active LevelSelectCanvas yes
expect active LoadingCanvas no
expect active GameCanvas no
expect active ToastCanvas yes
expect active Car_0 no
# Holding the gas now drives nothing and completes nothing.
keydown Up
wait 8
keyup Up
expect not-called "LevelCompleted"
expect record /packData/0/levelData/1/levelstatus 1
expect record /packData/0/totalCompleted 1
expect stored /packData/0/levelData/1/levelstatus 1
# The grid is up to date, and the level that works plays again.
expect interactable LevelSelectCanvas/levelbtn_2 yes
wait 1.5
tap LevelSelectCanvas/levelbtn_1
frames 2
expect screen GameScreen
mark
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect called "LevelCompleted=P1_1"
