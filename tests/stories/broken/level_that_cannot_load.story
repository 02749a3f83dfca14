# A level that cannot be loaded (not JSON, missing, objects that are not a list, an obstacle with no
# place, a template that does not exist) never leaves the player on the loading screen and never counts
# as played: back on the level grid with a toast, and the game goes on.
store-set JSON_DATA string "{\"firstTimelaunch\":false,\"packData\":[{\"levelData\":[{\"levelstatus\":1},{\"levelstatus\":1},{\"levelstatus\":1},{\"levelstatus\":1},{\"levelstatus\":1},{\"levelstatus\":1}]}]}"
restart
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
expect screen LevelSelectScreen
mark
tap LevelSelectCanvas/levelbtn_2
frames 2
expect screen LevelSelectScreen
expect active LevelSelectCanvas yes
expect active LoadingCanvas no
expect active ToastCanvas yes
expect text ToastCanvas "This level could not be loaded"
expect not-called "analytics.event"
expect record /packData/0/levelData/1/levelstatus 1
expect record /packData/0/levelData/1/retrycount 0
wait 1.5
tap LevelSelectCanvas/levelbtn_3
frames 2
expect screen LevelSelectScreen
expect active ToastCanvas yes
wait 1.5
tap LevelSelectCanvas/levelbtn_4
frames 2
expect screen LevelSelectScreen
expect active ToastCanvas yes
wait 1.5
tap LevelSelectCanvas/levelbtn_5
frames 2
expect screen LevelSelectScreen
expect active ToastCanvas yes
wait 1.5
tap LevelSelectCanvas/levelbtn_6
frames 2
expect screen LevelSelectScreen
expect active ToastCanvas yes
expect active Car_0 no
# The game stays usable: the first level plays and parks as ever.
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
expect screen LevelUpScreen
expect called "LevelCompleted=P1_1"
