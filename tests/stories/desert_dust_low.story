# At Low graphics (as a first launch on a software renderer picks) the car raises no dust in the desert.
wait 0.6
tap MainMenuCanvas/SettingsBtn
wait 0.3
tap SettingsCanvas/Graphics
tap SettingsCanvas/Graphics
expect text SettingsCanvas/Graphics "GRAPHICS : LOW"
tap SettingsCanvas/BackBtn
wait 0.3
level 2 1
wait 1
keydown Up
wait 1.2
expect active Dust yes
expect active Dust/Puff no
keyup Up
