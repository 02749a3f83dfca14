# This computer finished a level the cloud's copy lacks; the cloud's copy (another computer's, played far
# longer) owns a car this one lacks. Neither wins by its played time alone: the player sees both and keeps
# one, and the other is kept aside at the cloud, never deleted.
set signed-in yes
cloud-set "{\"cointCount\": 700, \"carOwnedList\": [0, 2], \"totalPlayTime\": 5000}"
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
frames 2
expect active CloudConflictCanvas yes
expect text CloudConflictCanvas/Panel/Local/Stars "2 stars"
expect text CloudConflictCanvas/Panel/Cloud/Coins "700 coins"
expect text CloudConflictCanvas/Panel/Cloud/Played "Played 1 h 23 min"
expect text CloudConflictCanvas/Panel/Local/Saved "Saved just now"
tap CloudConflictCanvas/Panel/KeepLocalBtn
frames 2
expect active CloudConflictCanvas no
expect cloud /record/packData/0/levelData/0/levelstatus 3
expect cloud /playedTime 7.0
expect cloud /aside 1
# The same again, and this time the player keeps the cloud's copy: it becomes the progress here, and this
# computer's copy is the one kept aside.
cloud-set "{\"cointCount\": 700, \"carOwnedList\": [0, 2], \"totalPlayTime\": 5000}"
restart
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
frames 2
expect active CloudConflictCanvas yes
tap CloudConflictCanvas/Panel/KeepCloudBtn
frames 2
expect active CloudConflictCanvas no
expect record /cointCount 700
expect record /carOwnedList [0,2]
expect cloud /record/cointCount 700
expect cloud /aside 2
