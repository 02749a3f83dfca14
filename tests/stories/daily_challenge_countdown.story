# The countdown with records the clock has moved under: a wait longer than a day, a wait that ran out while
# the list was closed, and two challenges waiting at once (as a restored cloud copy may have them).
# The game clock reads 283996800 s at 2026-01-01T00:00:00Z.
clock set 2026-01-01T00:00:00Z

# The device clock was set back: two days, 3 h 4 min 5 s to go shows with its days.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":284180645}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
frames 1
expect text DailyChallengeCanvas/2/Status "TIME REMAINING: 2d 03:04:05"
expect interactable DailyChallengeCanvas/2 no
expect active DailyChallengeCanvas/3 no
# Three hours later the hours are gone but the days are not: still waiting, and the days show it.
clock +11040
frames 1
expect text DailyChallengeCanvas/2/Status "TIME REMAINING: 2d 00:00:05"
expect record /challengeData/1/challengestatus 1
key back

# The wait ran out yesterday while the list was closed: it opens on the first frame, saved at once.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":283910400}]}"
clock set 2026-01-01T00:00:00Z
restart
expect record /challengeData/1/challengestatus 1
tap MainMenuCanvas/DailyChallengeBtn
frames 1
expect text DailyChallengeCanvas/2/Status "READY TO PLAY"
expect interactable DailyChallengeCanvas/2 yes
expect stored /challengeData/1/challengestatus 2
expect text DailyChallengeCanvas/3/Status "COMPLETE PREVIOUS LEVEL"
key back

# Days 2 and 3 both waiting: the later in the list counts down; once it opens, day 2 gets the countdown.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":284006800},{\"challengeno\":2,\"challengestatus\":1,\"unlockTime\":284000400}]}"
clock set 2026-01-01T00:00:00Z
restart
tap MainMenuCanvas/DailyChallengeBtn
frames 1
expect text DailyChallengeCanvas/2/Status ""
expect text DailyChallengeCanvas/3/Status "TIME REMAINING: 01:00:00"
expect interactable DailyChallengeCanvas/2 no
expect interactable DailyChallengeCanvas/3 no
expect active DailyChallengeCanvas/4 no
clock +3600
frames 2
expect text DailyChallengeCanvas/3/Status "READY TO PLAY"
expect stored /challengeData/2/challengestatus 2
expect text DailyChallengeCanvas/2/Status "TIME REMAINING: 01:46:40"
expect record /challengeData/1/challengestatus 1
expect active DailyChallengeCanvas/4 no
