# The parked car the player drove into glows red while the crash is shown, and every part of it (its body
# and its four wheels are drawn apart) looks as before once the level is retried, and once SHOW ME plays.
level 1 4
expect object ParkedCarBlue /glow [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]]
keydown Up
wait 3.6
keyup Up
expect screen GameOverScreen
expect object ParkedCarBlue /glow/4 [1.0,0.05,0.0]
wait 1
tap GameOverCanvas/CrashedMenu/RetryButton
expect object ParkedCarBlue /glow [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]]
# Again, then SHOW ME (offered after two crashes) from the panel.
keydown Up
wait 6
keyup Up
expect screen GameOverScreen
expect object ParkedCarBlue /glow/0 [1.0,0.05,0.0]
wait 1
tap GameOverCanvas/CrashedMenu/ShowMeButton
wait 0.5
expect object ParkedCarBlue /glow [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]]
