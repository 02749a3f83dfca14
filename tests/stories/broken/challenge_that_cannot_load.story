# A daily challenge whose level cannot be loaded leaves the player on the challenge list with a toast,
# not on the loading screen, and the challenge stays ready to play.
tap MainMenuCanvas/DailyChallengeBtn
expect screen DailyChallengeScreen
expect text DailyChallengeCanvas/1/Status "READY TO PLAY"
mark
tap DailyChallengeCanvas/1
frames 2
expect screen DailyChallengeScreen
expect active DailyChallengeCanvas yes
expect active LoadingCanvas no
expect active ToastCanvas yes
expect text ToastCanvas "This level could not be loaded"
expect active Car_0 no
expect record /challengeData/0/challengestatus 2
expect not-called "analytics.event"
# The home menu is a key away, as ever.
wait 1.5
key back
expect screen HomeScreen
