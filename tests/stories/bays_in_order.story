# A level of two bays is parked in order (the town's shop, then the driveway): the line under the stars says
# which bay is due. Stopping in the first bay moves the level on to the second and parks nothing: the level
# goes on; a retry starts again at the first bay.
level 2 23
wait 1
expect screen GameScreen
expect active GameCanvas/BayStage yes
expect text GameCanvas/BayStage "Bay 1 of 2"
# Rolling into the first bay: not yet reached. Stopped in it, it is.
keydown Up
wait 2.4
expect text GameCanvas/BayStage "Bay 1 of 2"
wait 1.5
mark
keyup Up
keydown Down
wait 2
keyup Down
wait 1
expect text GameCanvas/BayStage "Bay 2 of 2"
expect screen GameScreen
expect not-called "LevelCompleted"
expect called "audio.play GearClick 1"
# The pause menu hides the line; the retry starts at the first bay again.
tap GameCanvas/PauseBtn
expect active GameCanvas/BayStage no
wait 0.5
tap PausedCanvas/PausedMenu/RetryButton
wait 1
expect text GameCanvas/BayStage "Bay 1 of 2"
# A level of one bay shows no such line.
level 2 22
wait 1
expect active GameCanvas/BayStage no
