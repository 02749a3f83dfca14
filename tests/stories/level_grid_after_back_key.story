# Every way back to the level grid shows it up to date: after parking level 1, the back key on the
# level-complete screen shows level 1's stars and level 2 open, and the pack list behind it counts it.
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
expect interactable LevelSelectCanvas/levelbtn_2 no
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
wait 3
key back
frames 2
expect screen LevelSelectScreen
expect active LevelSelectCanvas yes
expect interactable LevelSelectCanvas/levelbtn_2 yes
expect object LevelSelectCanvas/levelbtn_1/Star /sprite "\"Images/UI/rating_2\""
key back
expect screen PackSelectCanvas
expect text PackSelectCanvas/Pack_1/NumText "1/28"
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_2
expect screen GameScreen
