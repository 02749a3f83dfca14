# The rate prompt's stars: a low rating thanks the player and closes by itself, a high one opens the
# store page; once a star is pressed the back key does nothing and the prompt never returns.
clock +10840
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
mark
tap RateIiCanvas/RateItMenu/3
expect called "audio.play ButtonClick 1"
expect record /rateitShown true
expect active RateIiCanvas/RateItMenu/CloseBtn no
print object RateIiCanvas/RateItMenu/3
print object RateIiCanvas/RateItMenu/4
# The back key after a star: nothing happens.
key back
expect screen RateItScreen
expect active RateIiCanvas yes
wait 1
expect called "analytics.event RateItAlert StarCount=3"
expect active RateIiCanvas/RateItMenu/RateItDesc yes
expect screen RateItScreen
wait 1.1
expect screen LevelUpScreen
expect active RateIiCanvas no
expect active LevelUpCanvas yes
expect not-called "os.open-url"
# Never again for this record, however long the wait.
clock +50000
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
# A new record three hours on: star 5 opens the store page and the level-complete screen.
store-delete JSON_DATA
restart
clock +10840
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
expect active RateIiCanvas/RateItMenu/RateItDesc no
expect active RateIiCanvas/RateItMenu/CloseBtn yes
mark
tap RateIiCanvas/RateItMenu/5
# A second star tapped before the prompt closes changes nothing: the first tap decided.
tap RateIiCanvas/RateItMenu/4
wait 1.1
expect called "analytics.event RateItAlert StarCount=5"
expect not-called "StarCount=4"
expect called "os.open-url https://tovrel.org"
mark
wait 1
expect not-called "RateItAlert"
expect not-called "os.open-url"
expect screen LevelUpScreen
expect active RateIiCanvas no
expect active RateIiCanvas/RateItMenu/RateItDesc no
expect record /rateitShown true
