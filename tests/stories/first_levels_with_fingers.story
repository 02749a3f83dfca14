# A new player finds pack 1 from the home menu and parks the first two levels with the on-screen controls only:
# one finger on the steering wheel, others on the pedals and the gear box.
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
mark
drive tools/levels/routes/P1_1.json fingers 60
expect screen LevelUpScreen
expect called "LevelCompleted=P1_1"
# The sedan is rated 2 stars: a first completion earns both and pays 5 x (2 - 0) coins.
expect record /packData/0/levelData/0/starcount 2
expect record /cointCount 10
expect text LevelUpCanvas/StarBtn/StarCount "2/366"
expect text LevelUpCanvas/CoinBtn/CoinCount "10"
wait 1
expect interactable LevelUpCanvas/LevelUpMenu/NextLevelButton yes
tap LevelUpCanvas/LevelUpMenu/NextLevelButton
frames 2
expect screen GameScreen
mark
drive tools/levels/routes/P1_2.json fingers 60
expect screen LevelUpScreen
expect called "LevelCompleted=P1_2"
expect record /packData/0/levelData/1/starcount 2
expect record /packData/0/levelData/2/levelstatus 1
expect record /cointCount 20
wait 1
tap LevelUpCanvas/LevelUpMenu/MenuButton
expect screen HomeScreen
expect text MainMenuCanvas/StarBtn/StarCount "4/366"
expect text MainMenuCanvas/CoinBtn/CoinCount "20"
# Closing the game loses nothing.
restart
expect text MainMenuCanvas/StarBtn/StarCount "4/366"
expect text MainMenuCanvas/CoinBtn/CoinCount "20"
tap MainMenuCanvas/StartBtn
expect text PackSelectCanvas/Entry_1/NumText "2/28"
expect text PackSelectCanvas/Entry_1/StarGroup "4/84"
tap PackSelectCanvas/Pack_1
expect interactable LevelSelectCanvas/levelbtn_3 yes
expect interactable LevelSelectCanvas/levelbtn_4 no
