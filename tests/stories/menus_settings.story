# The settings screen: every switch writes the record and its own label at once.
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/Sound "SOUND : ENABLED"
expect text SettingsCanvas/Music "MUSIC : ENABLED"
expect text SettingsCanvas/Type "TYPE : CASUAL"
# Sound off is silent, and every later button too; sound on plays the click.
mark
tap SettingsCanvas/Sound
expect text SettingsCanvas/Sound "SOUND : DISABLED"
expect record /soundEnabled 0
expect not-called "audio.play"
tap SettingsCanvas/Music
expect not-called "audio.play"
expect called "audio.music-mute yes"
tap SettingsCanvas/Music
mark
tap SettingsCanvas/Sound
expect text SettingsCanvas/Sound "SOUND : ENABLED"
expect record /soundEnabled 1
expect called "audio.play ButtonClick 1"
# Music off mutes only the music: the button still clicks.
mark
tap SettingsCanvas/Music
expect text SettingsCanvas/Music "MUSIC : DISABLED"
expect record /musicEnabled 0
expect called "audio.music-mute yes"
expect called "audio.play ButtonClick 1"
mark
tap SettingsCanvas/Music
expect text SettingsCanvas/Music "MUSIC : ENABLED"
expect called "audio.music-mute no"
# Graphics: High, Medium, Low and back to High, each press a new quality level.
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
mark
tap SettingsCanvas/Graphics
expect text SettingsCanvas/Graphics "GRAPHICS : MEDIUM"
expect called "os.quality 2"
expect record /currentGraphicsMode 2
mark
tap SettingsCanvas/Graphics
expect text SettingsCanvas/Graphics "GRAPHICS : LOW"
expect called "os.quality 1"
expect record /currentGraphicsMode 1
mark
tap SettingsCanvas/Graphics
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
expect called "os.quality 3"
expect record /currentGraphicsMode 3
# Driving type.
tap SettingsCanvas/Type
expect text SettingsCanvas/Type "TYPE : SIMULATION"
expect record /drivingType 1
tap SettingsCanvas/Type
expect text SettingsCanvas/Type "TYPE : CASUAL"
expect record /drivingType 0
# Steering side: the side in use cannot be pressed again, and is marked as the one in use.
expect interactable SettingsCanvas/LeftSteering no
expect interactable SettingsCanvas/RightSteering yes
expect active SettingsCanvas/LeftSteeringInUse yes
expect active SettingsCanvas/RightSteeringInUse no
tap SettingsCanvas/RightSteering
expect interactable SettingsCanvas/RightSteering no
expect interactable SettingsCanvas/LeftSteering yes
expect active SettingsCanvas/RightSteeringInUse yes
expect active SettingsCanvas/LeftSteeringInUse no
expect record /drivingStyle 1
tap SettingsCanvas/LeftSteering
expect interactable SettingsCanvas/LeftSteering no
expect interactable SettingsCanvas/RightSteering yes
expect active SettingsCanvas/LeftSteeringInUse yes
expect record /drivingStyle 0
# Changing a setting does not save.
expect store JSON_DATA absent
# A stored record brings its settings back at start-up.
store-set JSON_DATA string "{\"soundEnabled\": 0, \"musicEnabled\": 0, \"drivingType\": 1, \"drivingStyle\": 1, \"currentGraphicsMode\": 1, \"firstTimelaunch\": false}"
restart
expect text SettingsCanvas/Sound "SOUND : DISABLED"
expect text SettingsCanvas/Music "MUSIC : DISABLED"
expect text SettingsCanvas/Type "TYPE : SIMULATION"
expect text SettingsCanvas/Graphics "GRAPHICS : LOW"
expect interactable SettingsCanvas/RightSteering no
expect interactable SettingsCanvas/LeftSteering yes
tap MainMenuCanvas/SettingsBtn
expect active SettingsCanvas/RightSteeringInUse yes
expect active SettingsCanvas/LeftSteeringInUse no
# The links and the games-service screens.
store-delete JSON_DATA
restart
mark
tap MainMenuCanvas/RateBtn
expect called "os.open-url https://tovrel.org"
tap MainMenuCanvas/ShareBtn
expect called "os.open-url https://www.facebook.com/dialog/feed?app_id=1234567890123456&link=https://www.facebook.com/tovrelgame"
set signed-in yes
tap MainMenuCanvas/LeaderboardBtn
expect called "games.show leaderboard"
# The games service's screen opens over the home menu; the back key closes it.
expect active LeaderboardCanvas yes
key back
tap MainMenuCanvas/AchievementsBtn
expect called "games.show achievements"
