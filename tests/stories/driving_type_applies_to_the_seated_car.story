# "TYPE : SIMULATION" limits the wheel of the car the player drives, from the next level on, whichever
# car it is and whether or not it has been driven before: to 430/500 of the car's own lock (the sedan's 500
# to 430, the sport car's sharper 545 to 469).
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/Type
expect text SettingsCanvas/Type "TYPE : SIMULATION"
key back
expect screen HomeScreen
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
expect screen GameScreen
wait 0.5
keydown Right
wait 2
expect car /wheelAngle 430
keyup Right
wait 1
key back
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
expect screen HomeScreen
# Another car, never driven in this run, gets its share of its own lock.
car 3
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
wait 0.5
keydown Left
wait 2
expect car /wheelAngle -469
keyup Left
wait 1
key back
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
expect screen HomeScreen
# And back to casual: the sport car's full 545 degrees again.
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/Type
expect text SettingsCanvas/Type "TYPE : CASUAL"
key back
tap MainMenuCanvas/StartBtn
tap PackSelectCanvas/Pack_1
tap LevelSelectCanvas/levelbtn_1
wait 0.5
keydown Right
wait 2
expect car /wheelAngle 545
