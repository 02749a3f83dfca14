# A stored graphics mode that is no mode (0, or 7) is not applied under a label that says otherwise: the
# game chooses one for the device, and the label, the quality level and the record agree.
store-set JSON_DATA string "{\"firstTimelaunch\":false,\"currentGraphicsMode\":0}"
mark
restart
expect not-called "os.quality 0"
expect called "os.quality 3"
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
expect record /currentGraphicsMode 3
# A weaker device gets its own choice, shown as such.
set device-memory-mb 1000
store-set JSON_DATA string "{\"firstTimelaunch\":false,\"currentGraphicsMode\":7}"
mark
restart
expect not-called "os.quality 7"
expect called "os.quality 1"
expect text SettingsCanvas/Graphics "GRAPHICS : LOW"
expect record /currentGraphicsMode 1
# The next press of the button goes on from the mode in force.
tap MainMenuCanvas/SettingsBtn
mark
tap SettingsCanvas/Graphics
expect called "os.quality 3"
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
# A stored mode that is one is taken as it is.
store-set JSON_DATA string "{\"firstTimelaunch\":false,\"currentGraphicsMode\":2}"
mark
restart
expect called "os.quality 2"
expect text SettingsCanvas/Graphics "GRAPHICS : MEDIUM"
