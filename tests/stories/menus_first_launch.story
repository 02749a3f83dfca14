# A first launch: nothing earned, pack 1 open and the other packs locked.
expect screen HomeScreen
expect text MainMenuCanvas/StarBtn/StarCount "0/366"
expect text MainMenuCanvas/CoinBtn/CoinCount "0"
tap MainMenuCanvas/StartBtn
expect screen PackSelectCanvas
expect active PackSelectCanvas yes
expect active MainMenuCanvas no
expect text PackSelectCanvas/Entry_1/NumText "0/28"
expect text PackSelectCanvas/Entry_1/StarGroup "0/84"
expect interactable PackSelectCanvas/Pack_1 yes
expect text PackSelectCanvas/Entry_2/NumText "Complete pack 1 to open"
expect text PackSelectCanvas/Entry_2/StarGroup "0/84"
expect interactable PackSelectCanvas/Pack_2 no
expect text PackSelectCanvas/Entry_3/NumText "Complete pack 2 to open"
expect interactable PackSelectCanvas/Pack_3 no
expect text PackSelectCanvas/Entry_4/NumText "Complete pack 3 to open"
expect interactable PackSelectCanvas/Pack_4 no
expect text PackSelectCanvas/StarBtn/StarCount "0/366"
expect text PackSelectCanvas/CoinBtn/CoinCount "0"
# A locked pack cannot be pressed: no click, no grid.
mark
tap PackSelectCanvas/Pack_2
expect not-called "audio.play"
expect screen PackSelectCanvas
# Pack 1 opens its grid: level 1 playable, the rest locked.
tap PackSelectCanvas/Pack_1
expect screen LevelSelectScreen
expect active LevelSelectCanvas yes
expect active PackSelectCanvas no
expect interactable LevelSelectCanvas/levelbtn_1 yes
expect interactable LevelSelectCanvas/levelbtn_2 no
expect interactable LevelSelectCanvas/levelbtn_28 no
expect text LevelSelectCanvas/StarBtn/StarCount "0/366"
# Level 1 loads P1_1: the grid is gone, the loading screen hidden again and the game screen up.
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
expect active LevelSelectCanvas no
expect active LoadingCanvas no
expect active GameCanvas yes
