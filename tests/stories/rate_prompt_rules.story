# The rate prompt after a completed level: never in the first three hours of a record, never without a
# network, never twice within three hours, at most three times; the back key closes it before a star.
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect active RateIiCanvas no
expect active LevelUpCanvas yes
# Three hours later (the record keeps its time to about half a minute) but offline: no prompt, and
# nothing is counted.
clock +10840
set network no
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect active RateIiCanvas no
expect record /rateitShownCount 0
# Online: the prompt comes instead of the level-complete screen, and is counted.
set network yes
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
expect active RateIiCanvas yes
expect active LevelUpCanvas no
expect active RateIiCanvas/RateItMenu/CloseBtn yes
expect active RateIiCanvas/RateItMenu/RateItDesc no
expect record /rateitShownCount 1
expect record /rateitShown false
# The back key closes it before a star is pressed: the level-complete screen follows.
key back
expect screen LevelUpScreen
expect active RateIiCanvas no
expect active LevelUpCanvas yes
# Right after a showing: no prompt for three hours.
clock +10000
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect record /rateitShownCount 1
# The second showing, closed with its button.
clock +900
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
expect record /rateitShownCount 2
mark
tap RateIiCanvas/RateItMenu/CloseBtn
expect called "audio.play ButtonClick 1"
expect screen LevelUpScreen
# The third showing is the last one.
clock +10800
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
expect record /rateitShownCount 3
expect record /rateitShown true
key back
clock +10800
wait 4
tap LevelUpCanvas/LevelUpMenu/RetryButton
frames 2
expect screen GameScreen
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect active RateIiCanvas no
expect stored /rateitShownCount 3
