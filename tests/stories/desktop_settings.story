# The desktop settings: volume sliders for the effects and the music, and the keys of a level, kept in the
# preference store (not in the record) so that they survive a restart; the sound icon shows the sound off.
tap MainMenuCanvas/SettingsBtn
expect active SettingsCanvas/ControlsPanel no
tap SettingsCanvas/SettingsPanel/ControlsBtn
expect active SettingsCanvas/ControlsPanel yes
expect text SettingsCanvas/ControlsPanel/Effects/Value "100 %"
# A tap at the left quarter of the effects bar sets a quarter; the click that follows plays at that loudness.
mark
tap SettingsCanvas/ControlsPanel/Effects/Bar@-62.5,0
expect text SettingsCanvas/ControlsPanel/Effects/Value "25 %"
expect called "audio.play ButtonClick 0.25"
tap SettingsCanvas/ControlsPanel/Music/Bar@125,0
expect text SettingsCanvas/ControlsPanel/Music/Value "100 %"
tap SettingsCanvas/ControlsPanel/Music/Bar@0,0
expect text SettingsCanvas/ControlsPanel/Music/Value "50 %"
expect store VOLUME_EFFECTS 0.25
expect store VOLUME_MUSIC 0.5
expect record /soundEnabled 1
# Gas on G instead of W.
expect text SettingsCanvas/ControlsPanel/Key_Gas/Key "W"
tap SettingsCanvas/ControlsPanel/Key_Gas
expect text SettingsCanvas/ControlsPanel/Key_Gas/Key "PRESS A KEY"
key G
expect text SettingsCanvas/ControlsPanel/Key_Gas/Key "G"
expect store KEY_Gas G
# Taking a key another action has swaps them: the brake gets G's old owner's key back.
tap SettingsCanvas/ControlsPanel/Key_Brake
key G
expect text SettingsCanvas/ControlsPanel/Key_Brake/Key "G"
expect text SettingsCanvas/ControlsPanel/Key_Gas/Key "S"
# A second tap keeps the key as it was.
tap SettingsCanvas/ControlsPanel/Key_Camera
expect text SettingsCanvas/ControlsPanel/Key_Camera/Key "PRESS A KEY"
tap SettingsCanvas/ControlsPanel/Key_Camera
expect text SettingsCanvas/ControlsPanel/Key_Camera/Key "C"
# The back key while a key is wanted keeps the old key and the panel; the next one closes the panel, and
# the player is still in the settings.
tap SettingsCanvas/ControlsPanel/Key_Camera
key back
frames 2
expect text SettingsCanvas/ControlsPanel/Key_Camera/Key "C"
expect active SettingsCanvas/ControlsPanel yes
expect screen SettingsScreen
key back
frames 2
expect active SettingsCanvas/ControlsPanel no
expect active SettingsCanvas/SettingsPanel yes
expect screen SettingsScreen
tap SettingsCanvas/SettingsPanel/ControlsBtn
# So does the arrow at the top.
tap SettingsCanvas/BackBtn
expect active SettingsCanvas/ControlsPanel no
expect screen SettingsScreen
tap SettingsCanvas/SettingsPanel/ControlsBtn
tap SettingsCanvas/ControlsPanel/DoneBtn
expect active SettingsCanvas/ControlsPanel no
restart
expect store VOLUME_EFFECTS 0.25
expect store KEY_Brake G
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/SettingsPanel/ControlsBtn
expect text SettingsCanvas/ControlsPanel/Effects/Value "25 %"
expect text SettingsCanvas/ControlsPanel/Music/Value "50 %"
expect text SettingsCanvas/ControlsPanel/Key_Brake/Key "G"
expect text SettingsCanvas/ControlsPanel/Key_Gas/Key "S"
tap SettingsCanvas/ControlsPanel/DoneBtn
# In a level the new keys drive: S now holds the gas (and the arrows still work).
level 1 1
frames 30
expect text GameCanvas/StarObj/Clock "30"
keydown S
wait 2
keyup S
expect text GameCanvas/StarObj/Clock "28"
key back
wait 0.5
expect screen PausedScreen
expect active PausedCanvas/PausedMenu/SoundBtn yes
# Sound off from the pause menu: the speaker shows it.
tap PausedCanvas/PausedMenu/SoundBtn
expect record /soundEnabled 0
expect text SettingsCanvas/SettingsPanel/Sound "SOUND : DISABLED"
tap PausedCanvas/PausedMenu/SoundBtn
expect record /soundEnabled 1
