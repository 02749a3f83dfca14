# Another device played far longer: its copy at the cloud (5 000 s, 10 coins) is never replaced by this
# device's few seconds of play, whatever level is finished here. A longer play here replaces it.
set signed-in yes
cloud-set "{\"cointCount\": 10, \"totalPlayTime\": 5000}"
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "games.commit tovrel_save"
expect cloud /playedTime 5000
expect cloud /record/cointCount 10
expect cloud /record/totalPlayTime 5000
# The same other device with less play than this one: this device's copy goes up.
cloud-set "{\"cointCount\": 10, \"totalPlayTime\": 3}"
restart
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect cloud /record/packData/0/levelData/0/levelstatus 3
expect cloud /record/totalPlayTime 14.0
