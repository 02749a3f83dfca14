# The button clicked is the one that counts: a second finger resting on a locked pack while the first
# taps pack 1 opens pack 1, and its first level is P1_1.
tap MainMenuCanvas/StartBtn
expect interactable PackSelectCanvas/Pack_2 no
down PackSelectCanvas/Pack_1 finger 0
down PackSelectCanvas/Pack_2 finger 1
up finger 0
up finger 1
expect screen LevelSelectScreen
# A second finger on another level button while the first taps level 1.
down LevelSelectCanvas/levelbtn_1 finger 0
down LevelSelectCanvas/levelbtn_5 finger 1
up finger 0
up finger 1
frames 2
expect screen GameScreen
mark
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "LevelCompleted=P1_1"
# The daily challenges likewise: a finger resting on the locked second row while another taps the
# first starts the first.
wait 1.5
tap LevelUpCanvas/LevelUpMenu/MenuButton
expect screen HomeScreen
tap MainMenuCanvas/DailyChallengeBtn
expect interactable DailyChallengeCanvas/2 no
mark
down DailyChallengeCanvas/1 finger 0
down DailyChallengeCanvas/2 finger 1
up finger 0
up finger 1
frames 2
expect screen GameScreen
drive tools/levels/routes/DC_1.json fingers 120
expect screen LevelUpScreen
expect record /challengeData/0/challengestatus 3
expect record /challengeData/1/challengestatus 1
