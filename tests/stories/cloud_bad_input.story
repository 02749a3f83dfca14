# The cloud's saved game is outside input: a record with fields of the wrong kind is repaired field by
# field (its original kept aside), a text that is no record or is far too big is refused, and the local
# progress is never replaced by garbage.
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
restart
tap MainMenuCanvas/SettingsBtn
# A JSON array: refused, the local progress stays.
cloud-set "[1, 2, 3]"
tap SettingsCanvas/RestoreBtn
wait 0.5
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect record /packData/0/levelData/0/levelstatus 3
expect active SavedGameLoadingCanvas no
# Wrong kinds: the coins as text, the cars as a number. The good fields are taken, the others repaired.
cloud-set "{\"cointCount\": \"lots\", \"carOwned\": 7, \"currWheelID\": 2, \"totalPlayTime\": 40}"
tap SettingsCanvas/RestoreBtn
wait 0.5
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect record /currWheelID 2
expect record /cointCount 0
expect record /carOwned [true,false,false,false]
expect active SavedGameLoadingCanvas no
