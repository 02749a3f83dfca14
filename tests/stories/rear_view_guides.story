# In reverse the camera turns to the rear with guide lines on the ground; forward again, they go. With the
# rear view switched off in the settings (kept in the preference store), reversing keeps the usual view.
level 1 5
wait 1
expect active GuideDot no
key Space
frames 2
expect active GuideDot yes
key Space
frames 2
expect active GuideDot no
key back
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
wait 1
tap MainMenuCanvas/SettingsBtn
tap SettingsCanvas/SettingsPanel/ControlsBtn
expect text SettingsCanvas/ControlsPanel/RearViewBtn "REAR VIEW IN REVERSE : ON"
tap SettingsCanvas/ControlsPanel/RearViewBtn
expect text SettingsCanvas/ControlsPanel/RearViewBtn "REAR VIEW IN REVERSE : OFF"
expect store REAR_VIEW 0
tap SettingsCanvas/ControlsPanel/DoneBtn
level 1 5
wait 1
key Space
frames 2
expect active GuideDot no
