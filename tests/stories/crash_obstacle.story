# Driving into a parked car crashes: the game-over screen, the crash sound, the event; the car stops, frozen.
level 1 4
mark
keydown Up
wait 6
expect screen GameOverScreen
expect text GameOverCanvas/CrashedMenu/Heading1 "You Have"
expect text GameOverCanvas/CrashedMenu/Heading2 "CRASHED"
expect called "audio.play CrashSound 1"
expect called "analytics.event LevelPlayerStats LevelCrashed=P1_4"
expect not-called "ClapSound"
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
print car
# Still pressing against it after the crash does nothing more.
mark
wait 2
expect not-called "CrashSound"
keyup Up
expect record /packData/0/levelData/3/levelstatus 0
# Retry: the game screen again, the retry counted and reported.
mark
tap GameOverCanvas/CrashedMenu/RetryButton
expect screen GameScreen
expect called "analytics.event LevelPlayerStats LevelRetry=P1_4"
expect called "audio.play StartCar 1"
expect record /packData/0/levelData/3/retrycount 1
# Crashing again, the back key on the game-over screen leaves for the level grid.
keydown Up
wait 6
expect screen GameOverScreen
mark
key back
frames 2
expect screen LevelSelectScreen
expect active LevelSelectCanvas yes
expect active GameOverCanvas no
expect active GameCanvas no
expect called "audio.play ButtonClick 1"
