# What the store holds survives a restart; a stored record is read back at start-up.
store-set JSON_DATA string "{\"cointCount\": 250, \"currWheelID\": 3}"
restart
expect record /cointCount 250
expect record /currWheelID 3
expect record /currCarID 1
expect record /challengeData/9/challengestatus 0
# A stored record that is not JSON: the game starts as on a first launch.
store-set JSON_DATA string "not json at all"
restart
expect screen HomeScreen
expect record /cointCount 0
