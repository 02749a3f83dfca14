# Driving straight ahead into the bay and stopping there parks the car: the level is complete, the record is
# updated and saved.
level 1 1
expect screen GameScreen
expect active GameCanvas yes
expect active Car_0 yes
mark
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect active LevelUpCanvas yes
expect called "audio.play ClapSound 1"
expect called "analytics.event LevelPlayerStats LevelCompleted=P1_1"
# The sedan is rated 2: it starts on the second star and parks within its first 30 s, so star 2 is still running.
expect record /packData/0/levelData/0/levelstatus 3
expect record /packData/0/levelData/1/levelstatus 1
expect record /packData/0/totalCompleted 1
expect stored /packData/0/levelData/0/levelstatus 3
expect stored /packData/0/levelData/1/levelstatus 1
expect stored /firstTimelaunch false
print car
# The clock stands still on the level-complete screen.
wait 40
expect screen LevelUpScreen
# Next level: the following scene loads and the car is seated at the start again, for a new opening sweep.
mark
tap LevelUpCanvas/LevelUpMenu/NextLevelButton
frames 2
expect screen GameScreen
expect active LevelUpCanvas no
expect active LoadingCanvas no
expect active Car_0 yes
expect called "audio.play StartCar 1"
print car
