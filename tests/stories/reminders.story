# Reminders while the game is in the background: scheduled when it goes there, all cancelled when it
# comes back. The game clock reads 283996800 s at 2026-01-01T00:00:00Z.
expect called "notify.channel 50"
mark
# Nothing waiting: the one general reminder, a day ahead.
pause-app
expect called "notify.schedule 1440 \""
expect not-called "DailyChallenge Unlocked"
mark
resume-app
expect called "notify.cancel-all"
expect not-called "notify.schedule"

# A challenge that opens in 90 min 30 s is announced at the second it opens, not a second before; the
# general reminder stays a day ahead.
clock set 2026-01-01T00:00:00Z
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":284002230}]}"
restart
# Another window taking the focus pauses the game but leaves no reminders: only minimising does.
mark
pause-app focus
expect not-called "notify.schedule"
resume-app
mark
pause-app
expect called "notify.schedule 90 \"DailyChallenge Unlocked\""
expect called "Can You Park The Car In This Challenge?\" at 5430 s"
expect called "notify.schedule 1440 \""
resume-app
expect called "notify.cancel-all"
# Half a minute before it opens, the reminder waits the half minute instead of coming at once.
clock +5400
mark
pause-app
expect called "In This Challenge?\" at 30 s"
resume-app

# One that opens in exactly 1440 whole minutes: the general reminder moves to 2880 minutes, and stays there.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3},{\"challengeno\":1,\"challengestatus\":1,\"unlockTime\":284083230}]}"
clock set 2026-01-01T00:00:00Z
restart
mark
pause-app
expect called "notify.schedule 1440 \"DailyChallenge Unlocked\""
expect called "notify.schedule 2880 \""
mark
resume-app
expect called "notify.cancel-all"
clock +120
mark
pause-app
expect called "notify.schedule 1438 \"DailyChallenge Unlocked\""
expect called "notify.schedule 2880 \""
resume-app

# A new start of the game starts from a day again.
store-delete JSON_DATA
restart
mark
pause-app
expect called "notify.schedule 1440 \""
expect not-called "notify.schedule 2880 "
