# The settings screen's analytics switch: on from the first start, kept in the preference store and
# not in the progress record; off, a completed level sends no event; the next start remembers it.
clock +100
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/Analytics "ANALYTICS : ON"
expect store ANALYTICS absent
mark
tap SettingsCanvas/Analytics
expect called "audio.play ButtonClick 1"
expect text SettingsCanvas/Analytics "ANALYTICS : OFF"
expect store ANALYTICS 0
key back
mark
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect not-called "analytics.event"
restart
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/Analytics "ANALYTICS : OFF"
tap SettingsCanvas/Analytics
expect text SettingsCanvas/Analytics "ANALYTICS : ON"
expect store ANALYTICS 1
key back
mark
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
expect called "analytics.event LevelPlayerStats"
