# The sound and music switches show their state in their icons as well as their labels: a crossed speaker
# and a struck note while off, on the screen at once and at a cold start from a record stored with both off.
tap MainMenuCanvas/SettingsBtn
expect object SettingsCanvas/Sound/Icon /sprite "\"Images/UI/Glyphs/sound_on\""
expect object SettingsCanvas/Music/Icon /sprite "\"Images/UI/Glyphs/music_on\""
tap SettingsCanvas/Sound
tap SettingsCanvas/Music
expect object SettingsCanvas/Sound/Icon /sprite "\"Images/UI/Glyphs/sound_off\""
expect object SettingsCanvas/Music/Icon /sprite "\"Images/UI/Glyphs/music_off\""
store-set JSON_DATA string "{\"soundEnabled\": 0, \"musicEnabled\": 0, \"firstTimelaunch\": false}"
restart
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/Sound "SOUND : DISABLED"
expect object SettingsCanvas/Sound/Icon /sprite "\"Images/UI/Glyphs/sound_off\""
expect object SettingsCanvas/Music/Icon /sprite "\"Images/UI/Glyphs/music_off\""
# Switched back on, both show the plain pictures again.
tap SettingsCanvas/Sound
tap SettingsCanvas/Music
expect object SettingsCanvas/Sound/Icon /sprite "\"Images/UI/Glyphs/sound_on\""
expect object SettingsCanvas/Music/Icon /sprite "\"Images/UI/Glyphs/music_on\""
