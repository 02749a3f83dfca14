# The cloud's copy was brought only half by a sync tool: it is no copy to restore, nor one to lose. The
# restore says it cannot read it and keeps the local progress; the next finished level keeps the half copy
# aside before its own copy goes up.
set signed-in yes
cloud-set "{\"cointCount\": 900, \"totalPlayTime\": 5000}"
cloud-cut 40
expect cloud /readable false
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/RestoreBtn
wait 0.5
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect record /cointCount 0
expect active SavedGameLoadingCanvas no
key back
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect cloud /readable true
expect cloud /aside 1
expect cloud /record/packData/0/levelData/0/levelstatus 3
