# The back key at the end of a daily challenge, parked or crashed, returns to the challenge list (there is
# no level grid for challenges); from there it goes on to the home menu.
car 3
tap MainMenuCanvas/DailyChallengeBtn
tap DailyChallengeCanvas/1
drive tools/levels/routes/DC_1.json fingers 120
expect screen LevelUpScreen
wait 1.5
key back
expect screen DailyChallengeScreen
expect active DailyChallengeCanvas yes
expect active LevelSelectCanvas no
expect active LevelUpCanvas no
expect text DailyChallengeCanvas/1/Status "COMPLETED"
# Day 1 again, crashed this time.
tap DailyChallengeCanvas/1
expect screen GameScreen
wait 1
keydown Up
wait 8
keyup Up
expect screen GameOverScreen
key back
expect screen DailyChallengeScreen
expect active GameOverCanvas no
key back
expect screen HomeScreen
# A pack level after that is a pack level again.
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
drive tools/levels/routes/P1_1.json keys 120
expect screen LevelUpScreen
expect record /packData/0/levelData/0/levelstatus 3
expect record /challengeData/0/starcount 3
