# The seconds left of the running star show beside the stars; in a star's last ten seconds they turn red and tick
# with a sound. The goal and padlock lines show once each, the first time they apply, and never again.
level 1 1
frames 2
expect text GameCanvas/StarObj/Clock "30"
expect text GameCanvas/LevelHint "Drive into the bay without touching anything"
wait 5
expect text GameCanvas/StarObj/Clock "25"
# The sedan is rated 2: after the goal, the padlocked star is explained.
expect active GameCanvas/LevelHint yes
expect text GameCanvas/LevelHint "This car can earn 2 stars; better cars in the garage earn 3"
mark
wait 14.5
expect text GameCanvas/StarObj/Clock "11"
expect not-called "audio.play ClockTick 0.5"
wait 1
expect text GameCanvas/StarObj/Clock "10"
expect called "audio.play ClockTick 0.5"
wait 9
expect text GameCanvas/StarObj/Clock "1"
# The next star starts at 30 again, without the warning.
wait 2
expect text GameCanvas/StarObj/Clock "29"
expect active GameCanvas/LevelHint no
# Retrying, and after a restart, neither line shows again.
key back
tap PausedCanvas/PausedMenu/RetryButton
frames 10
expect active GameCanvas/LevelHint no
restart
level 1 1
frames 10
expect active GameCanvas/LevelHint no
expect store HINT_GOAL 1
expect store HINT_PADLOCK 1
