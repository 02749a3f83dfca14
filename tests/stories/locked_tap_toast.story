# A tap on a locked pack or level says how to unlock it; an open one opens as ever.
tap MainMenuCanvas/StartBtn
expect screen PackSelectCanvas
tap PackSelectCanvas/Pack_2
expect screen PackSelectCanvas
expect active ToastCanvas yes
expect text ToastCanvas "Finish all 28 levels of pack 1 to unlock it"
wait 1.5
expect active ToastCanvas no
tap PackSelectCanvas/Pack_1
expect screen LevelSelectScreen
tap LevelSelectCanvas/levelbtn_3
expect screen LevelSelectScreen
expect active ToastCanvas yes
expect text ToastCanvas "Complete level 2 to unlock it"
wait 1.5
tap LevelSelectCanvas/levelbtn_1
expect active ToastCanvas no
