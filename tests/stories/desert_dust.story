# In the desert the car's rear wheels raise a little dust while it drives, at High graphics (a first
# launch without a window's renderer to judge by); it settles once the car stops, and the night town
# under the mountains has none.
wait 0.6
tap MainMenuCanvas/SettingsBtn
wait 0.3
expect text SettingsCanvas/Graphics "GRAPHICS : HIGH"
tap SettingsCanvas/BackBtn
wait 0.3
level 2 1
wait 1
keydown Up
wait 1.2
expect active Dust/Puff yes
keyup Up
keydown Down
wait 2.5
expect active Dust/Puff no
keyup Down
level 4 1
wait 0.5
expect active Dust no
