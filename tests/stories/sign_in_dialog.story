# With no cloud location chosen, a sign-in started by the player asks in the game's own dialog; the
# start-up sign-in never does.
set sign-in-dialog yes
restart
expect active SignInCanvas no
set signed-in no
mark
tap MainMenuCanvas/AchievementsBtn
expect called "games.sign-in"
expect active SignInCanvas yes
expect screen GamesServiceScreen
expect text SignInCanvas/Panel/Profile "Player"
# Not now: nothing opens, the home menu is in front again.
wait 0.5
tap SignInCanvas/Panel/CancelBtn
expect called "games.sign-in-answer no"
expect active SignInCanvas no
expect active AchievementsCanvas no
expect not-called "games.show achievements"
expect screen HomeScreen
# Sign in: the achievements the player asked for open.
tap MainMenuCanvas/AchievementsBtn
wait 0.5
mark
tap SignInCanvas/Panel/SignInBtn
expect called "games.sign-in-answer yes"
expect called "games.show achievements"
expect active AchievementsCanvas yes
key back
expect screen HomeScreen
# The restore signed out, the dialog declined with the back key: the toast, and nothing downloaded.
set signed-in no
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/RestoreBtn
wait 0.5
mark
tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn
expect active SignInCanvas yes
expect active SettingsCanvas/RestoreMenu no
key back
expect active SignInCanvas no
expect screen SettingsScreen
expect active ToastCanvas yes
expect text ToastCanvas/ToastMenu/ToastText "NOT LOGGED INTO CLOUD SAVE"
expect not-called "games.open"
