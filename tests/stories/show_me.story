# After a second failure the game offers to show the level solved: it drives the level's own route on screen,
# parks, and gives the level back with the clock reset. Watching pays nothing and is not a retry.
level 1 4
keydown Up
wait 4.5
keyup Up
expect screen GameOverScreen
expect active GameOverCanvas/CrashedMenu/ShowMeButton no
tap GameOverCanvas/CrashedMenu/RetryButton
keydown Up
wait 4.5
keyup Up
expect screen GameOverScreen
expect active GameOverCanvas/CrashedMenu/ShowMeButton yes
expect record /packData/0/levelData/3/retrycount 1
mark
tap GameOverCanvas/CrashedMenu/ShowMeButton
expect screen GameScreen
expect text GameCanvas/StarObj/Clock "30"
frames 2
expect active GameCanvas/LevelHint yes
expect text GameCanvas/LevelHint "Watch: the game parks it, then it is your turn"
# The game drives; parked, it claps, then the level is the player's again.
wait 20
expect called "audio.play ClapSound 1"
expect screen GameScreen
expect active LevelUpCanvas no
expect active GameCanvas/LevelHint no
expect not-called "LevelCompleted"
expect not-called "LevelCrashed"
# The clock started again when the level came back (after the drive and a short pause on the parked car):
# 20 s after the tap it shows 19 s left, not the 10 of a clock that had kept running.
expect text GameCanvas/StarObj/Clock "19"
expect record /packData/0/levelData/3/levelstatus 0
expect record /packData/0/levelData/3/retrycount 1
expect record /cointCount 0
