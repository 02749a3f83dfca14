# The back key on the menu screens.
# Home: the exit dialog (EXITMETHOD at its default), and back again closes it.
key back
expect screen ExitGameScreen
expect active ExitGameCanvas yes
key back
expect screen HomeScreen
expect active ExitGameCanvas no
expect active MainMenuCanvas yes
# The dialog's own buttons: "no" closes it, "yes" quits.
tap MainMenuCanvas/ExitBtn
expect screen ExitGameScreen
wait 0.4
tap ExitGameCanvas/ConfirmNoButton
expect screen HomeScreen
expect active ExitGameCanvas no
# Settings with the restore question open: back closes only the question, a second back goes home.
tap MainMenuCanvas/SettingsBtn
expect screen SettingsScreen
tap SettingsCanvas/RestoreBtn
wait 0.4
expect active SettingsCanvas/RestoreMenu yes
key back
expect active SettingsCanvas/RestoreMenu no
expect screen SettingsScreen
key back
expect screen HomeScreen
expect active SettingsCanvas no
# After the settings back button, back on the home menu opens the exit dialog.
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/BackBtn
expect screen HomeScreen
key back
expect screen ExitGameScreen
key back
# Level select -> pack list -> home.
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
expect screen LevelSelectScreen
key back
expect screen PackSelectCanvas
expect active PackSelectCanvas yes
expect active LevelSelectCanvas no
key back
expect screen HomeScreen
expect active MainMenuCanvas yes
# With EXITMETHOD 2 the home menu's back key sends the game to the background without a dialog.
set remote EXITMETHOD 2
restart
mark
key back
expect called "os.move-to-back"
expect screen HomeScreen
expect active ExitGameCanvas no
tap MainMenuCanvas/ExitBtn
expect called "os.move-to-back"
expect not-called "os.quit"
# With EXITMETHOD 1 the dialog's "yes" quits.
set remote EXITMETHOD 1
restart
tap MainMenuCanvas/ExitBtn
wait 0.4
mark
tap ExitGameCanvas/ConfirmYesButton
expect called "os.quit"
# The garage: the back key leaves it for the home menu, whose own back key then works again.
restart
tap MainMenuCanvas/GarageBtn
wait 0.5
expect screen VehicleSelectionScreen
key back
wait 0.5
expect active MainMenuCanvas yes
expect active ExitGameCanvas no
expect active LoadingCanvas no
key back
expect screen ExitGameScreen
