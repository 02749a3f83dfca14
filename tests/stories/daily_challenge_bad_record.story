# Stored records that no clock could make: the list keeps working (the log says what was repaired).

# A status that is none of the four reads as locked; the list shows the usual first day.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":1,\"challengestatus\":7}]}"
restart
expect record /challengeData/1/challengestatus 0
tap MainMenuCanvas/DailyChallengeBtn
frames 1
expect text DailyChallengeCanvas/1/Status "COMPLETED"
expect text DailyChallengeCanvas/2/Status "COMPLETE PREVIOUS LEVEL"
key back

# An unlock time far in the past opens the day on the first frame.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":-1e300}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
frames 1
expect text DailyChallengeCanvas/2/Status "READY TO PLAY"
expect stored /challengeData/1/challengestatus 2
key back

# One far in the future counts down the time of day left and keeps the day waiting; the rest of the
# game goes on (reminders included).
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":1e300}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
frames 2
expect interactable DailyChallengeCanvas/2 no
expect record /challengeData/1/challengestatus 1
mark
pause-app
expect called "notify.schedule 5256000 \"DailyChallenge Unlocked\""
resume-app
key back
expect screen HomeScreen

# Text that is not a record at all: a new record, the usual first day.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":"
restart
tap MainMenuCanvas/DailyChallengeBtn
expect text DailyChallengeCanvas/1/Status "READY TO PLAY"
expect text DailyChallengeCanvas/2/Status "COMPLETE PREVIOUS LEVEL"
