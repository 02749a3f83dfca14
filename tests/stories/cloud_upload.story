# The cloud copy follows the levels: nothing leaves the game while signed out, and each completed level
# signed in commits the saved game "tovrel_save" with the record's played time.
set signed-in no
set sign-in-result no
restart
expect called "games.sign-in"
mark
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect stored /packData/0/levelData/0/levelstatus 3
expect not-called "games.open"
expect not-called "games.commit"
expect cloud /exists false
# Signed in at the next start: the start-up sign-in succeeds and the next level uploads.
set sign-in-result yes
restart
expect called "games.sign-in"
mark
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "games.open tovrel_save"
expect called "games.commit tovrel_save"
expect cloud /exists true
expect cloud /record/packData/0/levelData/0/levelstatus 3
expect cloud /record/packData/0/totalCompleted 1
# The played time beside the saved game is the record's own: both runs of the level, 7 s each.
expect stored /totalPlayTime 14.0
expect cloud /record/totalPlayTime 14.0
expect cloud /playedTime 14.0
# A failed open uploads nothing; the next level uploads again.
set cloud-result fail
cloud-clear
restart
mark
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "games.open tovrel_save"
expect not-called "games.commit"
expect cloud /exists false
