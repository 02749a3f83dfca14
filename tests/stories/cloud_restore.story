# Restoring the progress from the cloud copy, from the settings screen's restore question.
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
cloud-clear
restart
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/RestoreBtn
wait 0.5
expect active SettingsCanvas/RestoreMenu yes
# An empty cloud: the local progress stays and the loading screen goes away again.
mark
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect active SettingsCanvas/RestoreMenu no
expect called "games.open tovrel_save"
expect active SavedGameLoadingCanvas no
expect record /packData/0/levelData/0/levelstatus 3
# A cloud text that is no progress record is refused: nothing of the local progress is lost.
cloud-set "{this is not a record"
tap SettingsCanvas/RestoreBtn
wait 0.5
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect active SavedGameLoadingCanvas no
expect record /packData/0/levelData/0/levelstatus 3
expect stored /packData/0/levelData/0/levelstatus 3
# A smaller record from another device replaces everything and is stored byte for byte.
cloud-set "{\"cointCount\": 7, \"soundEnabled\": 0, \"totalPlayTime\": 3}"
tap SettingsCanvas/RestoreBtn
wait 0.5
mark
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect called "games.read tovrel_save"
expect active SavedGameLoadingCanvas no
expect record /cointCount 7
expect record /packData/0/levelData/0/levelstatus 1
expect record /packData/0/totalCompleted 0
expect record /soundEnabled 0
expect store JSON_DATA "{\"cointCount\": 7, \"soundEnabled\": 0, \"totalPlayTime\": 3}"
# The live sound setting stays until the next start: the button's next press stores sound off from on.
mark
tap SettingsCanvas/Sound
expect stored /soundEnabled 0
# Yes while signed out, with the sign-in declined: the toast, and nothing is downloaded.
set signed-in no
set sign-in-result no
tap SettingsCanvas/RestoreBtn
wait 0.5
mark
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
frames 2
expect called "games.sign-in"
expect not-called "games.open"
expect active ToastCanvas yes
expect text ToastCanvas/ToastMenu/ToastText "NOT LOGGED INTO CLOUD SAVE"
expect active SettingsCanvas/RestoreMenu no
expect record /cointCount 7
