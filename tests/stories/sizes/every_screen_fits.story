# Every screen a player meets, at the window size the test runs at (CTest plays this story at 1280x720,
# 720x1280, 1600x600, 2560x1080 and 800x600): each one's buttons lie inside the window (a list's within its
# scrolling) and none covers another.
wait 0.6
expect screen HomeScreen
expect layout
tap MainMenuCanvas/SettingsBtn
wait 0.4
expect layout
tap SettingsCanvas/ControlsBtn
wait 0.3
expect layout
tap SettingsCanvas/DoneBtn
tap SettingsCanvas/RestoreBtn
wait 0.4
expect layout
tap SettingsCanvas/NoBtn
tap SettingsCanvas/BackBtn
tap MainMenuCanvas/StartBtn
wait 0.4
expect screen PackSelectCanvas
expect layout
tap PackSelectCanvas/Pack_1
wait 0.4
expect screen LevelSelectScreen
expect layout
key back
key back
tap MainMenuCanvas/DailyChallengeBtn
wait 0.4
expect layout
key back
tap MainMenuCanvas/CreditsBtn
wait 0.4
expect layout
wait 1
tap MainMenuCanvas/ExitBtn
wait 0.5
expect layout
tap ExitGameCanvas/ConfirmNoButton
# The games service's screens and the sign-in dialog.
set signed-in yes
tap MainMenuCanvas/AchievementsBtn
wait 0.4
expect layout
tap AchievementsCanvas/Panel/BackBtn
tap MainMenuCanvas/LeaderboardBtn
wait 0.4
expect layout
tap LeaderboardCanvas/Panel/BackBtn
set signed-in no
set sign-in-dialog yes
tap MainMenuCanvas/AchievementsBtn
wait 0.4
expect layout
key back
wait 0.3
# The garage and its wheel shop.
tap MainMenuCanvas/GarageBtn
wait 1
expect layout
tap Garage/SteeringBtn
wait 0.5
expect layout
tap Garage/CloseBtn
wait 0.3
key back
wait 1
# A level: driving, paused, crashed, parked.
level 1 1
wait 2
expect screen GameScreen
expect layout
tap GameCanvas/PauseBtn
wait 0.4
expect layout
tap PausedCanvas/PausedMenu/ResumeButton
wait 0.2
keydown Up
wait 7
keyup Up
wait 1.5
expect layout
level 1 4
keydown Up
wait 6
keyup Up
wait 1
expect layout
# A player far into the game: pack 1 completed (its badge shows), pack 4 still locked.
store-set JSON_DATA string "{\"packData\":[{\"packno\":0,\"levelData\":[{\"levelno\":0,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":1,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":2,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":3,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":4,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":5,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":6,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":7,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":8,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":9,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":10,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":11,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":12,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":13,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":14,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":15,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":16,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":17,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":18,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":19,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":20,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":21,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":22,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":23,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":24,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":25,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":26,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":27,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0}],\"packStatus\":1,\"totalCompleted\":28},{\"packno\":1,\"levelData\":[{\"levelno\":0,\"levelstatus\":1,\"starcount\":0,\"retrycount\":0}],\"packStatus\":1,\"totalCompleted\":0}],\"firstTimelaunch\":false,\"cointCount\":500}"
restart
tap MainMenuCanvas/StartBtn
wait 0.4
expect active PackSelectCanvas/Pack_1/NumText/DoneBadge yes
expect layout
tap PackSelectCanvas/Pack_1
wait 0.4
expect layout
# The wheel on the right, and SHOW ME's line over the game: no banner covers a control either way.
key back
key back
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/RightSteering
key back
level 1 4
keydown Up
wait 4
keyup Up
wait 1
tap GameOverCanvas/CrashedMenu/RetryButton
keydown Up
wait 6
keyup Up
wait 1
tap GameOverCanvas/CrashedMenu/ShowMeButton
wait 0.5
expect active GameCanvas/LevelHint yes
expect layout
