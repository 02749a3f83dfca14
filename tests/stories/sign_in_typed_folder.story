# The player types where the cloud copy goes. A WebDAV server with user and password (the password shows
# as dots and reaches no log), refused: the reason shows and the dialog stays. Then a folder of the
# player's own: signed in there, the dialog closes and the achievements asked for open.
set sign-in-dialog yes
restart
set signed-in no
tap MainMenuCanvas/AchievementsBtn
expect active SignInCanvas yes
expect active SignInCanvas/Panel/FolderFields yes
expect active SignInCanvas/Panel/ServerFields no
expect text SignInCanvas/Panel/Profile "Player"
expect text SignInCanvas/Panel/Folder "/tmp/tovrel-cloud"
wait 0.5
# The profile name: "Player" erased, "Anna" typed.
tap SignInCanvas/Panel/Profile
expect text SignInCanvas/Panel/Profile "Player|"
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type "Anna"
expect text SignInCanvas/Panel/Profile "Anna|"
# A server: its address, Tab to the user, Tab to the password.
tap SignInCanvas/Panel/ServerKind
expect active SignInCanvas/Panel/FolderFields no
expect active SignInCanvas/Panel/ServerFields yes
tap SignInCanvas/Panel/Url
expect text SignInCanvas/Panel/Profile "Anna"
type "https://dav.example.org/tovrel"
key Tab
type "anna"
key Tab
type "s3cret pass"
expect text SignInCanvas/Panel/User "anna"
expect text SignInCanvas/Panel/Password "•••••••••••|"
set sign-in-result no
mark
tap SignInCanvas/Panel/SignInBtn
expect called "games.sign-in-answer yes webdav profile=Anna url=https://dav.example.org/tovrel user=anna"
expect not-called "s3cret"
expect active SignInCanvas yes
expect text SignInCanvas/Panel/Message "The cloud location refused the sign-in."
expect not-called "games.show achievements"
# A folder typed instead of the one offered.
set sign-in-result yes
tap SignInCanvas/Panel/FolderKind
tap SignInCanvas/Panel/Folder
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type "/home/anna/Sync/tovrel"
expect text SignInCanvas/Panel/Folder "/home/anna/Sync/tovrel|"
mark
key Return
expect called "games.sign-in-answer yes folder profile=Anna folder=/home/anna/Sync/tovrel"
expect called "games.show achievements"
expect active SignInCanvas no
expect active AchievementsCanvas yes
key back
expect screen HomeScreen
# Asked again later, the dialog holds no password.
set signed-in no
tap MainMenuCanvas/LeaderboardBtn
expect active SignInCanvas yes
wait 0.5
tap SignInCanvas/Panel/ServerKind
expect text SignInCanvas/Panel/Password ""
tap SignInCanvas/Panel/CancelBtn
expect active SignInCanvas no
expect screen HomeScreen
