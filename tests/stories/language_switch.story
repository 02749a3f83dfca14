# The language of the texts is chosen on the settings panel: each tap the next language the game ships,
# by its own name, kept in the preference store across a restart; English again after the last. The
# game's own texts stay English for the automation whatever the language shown.
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/SettingsPanel/LanguageBtn "LANGUAGE : ENGLISH"
tap SettingsCanvas/SettingsPanel/LanguageBtn
expect text SettingsCanvas/SettingsPanel/LanguageBtn "LANGUAGE : DEUTSCH"
expect store LANGUAGE de
expect text SettingsCanvas/SettingsPanel/PanelTitle "SETTINGS"
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
tap SettingsCanvas/SettingsPanel/LanguageBtn
expect text SettingsCanvas/SettingsPanel/LanguageBtn "LANGUAGE : РУССКИЙ"
expect store LANGUAGE ru
restart
tap MainMenuCanvas/SettingsBtn
expect text SettingsCanvas/SettingsPanel/LanguageBtn "LANGUAGE : РУССКИЙ"
tap SettingsCanvas/SettingsPanel/LanguageBtn
expect text SettingsCanvas/SettingsPanel/LanguageBtn "LANGUAGE : ENGLISH"
expect store LANGUAGE en
