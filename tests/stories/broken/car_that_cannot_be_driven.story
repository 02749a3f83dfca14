# A car whose template lost its parts never leaves a level without a car: the first car that can be
# driven is seated instead, the level plays and parks, and the record keeps the player's choice.
car 2
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
expect active Car_0 yes
expect active Car_1 no
mark
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "LevelCompleted=P1_1"
expect record /currCarID 2
