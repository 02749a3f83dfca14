# The graphics mode a first launch chooses from the device.
set device-memory-mb 2048
set graphics-memory-mb 512
set shadows yes
restart
expect record /currentGraphicsMode 2
expect text SettingsCanvas/Graphics "GRAPHICS : MEDIUM"
expect called "os.quality 2"
# Not saved yet, so the next start tests the device again: without shadows, Low.
set shadows no
restart
expect record /currentGraphicsMode 1
expect text SettingsCanvas/Graphics "GRAPHICS : LOW"
expect called "os.quality 1"
# A big device with shadows: High.
set device-memory-mb 4096
set graphics-memory-mb 2048
set shadows yes
restart
expect record /currentGraphicsMode 3
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
