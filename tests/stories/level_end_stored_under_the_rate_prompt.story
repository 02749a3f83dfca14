# A level parked while the rate prompt is due: the stars and coins the run earned are in the record and
# stored before the prompt is answered, and the level-complete screen behind it shows them.
clock +10840
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen RateItScreen
expect active RateIiCanvas yes
expect record /packData/0/levelData/0/starcount 2
expect stored /packData/0/levelData/0/starcount 2
expect stored /packData/0/levelData/0/levelstatus 3
expect stored /cointCount 10
# The prompt gets a long wait: the stars stay what the car parked with.
wait 60
key back
frames 2
expect screen LevelUpScreen
expect active LevelUpCanvas yes
wait 2
expect record /packData/0/levelData/0/starcount 2
expect record /cointCount 10
