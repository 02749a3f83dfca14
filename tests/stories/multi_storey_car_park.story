# The harbour's car park (P3_2): a ramp winds up from the street to its deck a floor up, walled on both
# sides, and the bay is on the deck. Straight on at the foot instead of round, the car runs into the ramp's
# wall and has crashed.
car 2
level 3 2
expect screen GameScreen
mark
keydown Up
wait 9
keyup Up
expect screen GameOverScreen
expect text GameOverCanvas/CrashedMenu/Heading2 "CRASHED"
expect called "analytics.event LevelPlayerStats LevelCrashed=P3_2"
# Round the ramp on the keys and up onto the deck, but on through the bay without stopping: the parapet
# round the deck's edge stops the car, and it has crashed.
level 3 2
mark
drive tests/stories/routes/P3_2_through_to_the_parapet.json keys 60
expect screen GameOverScreen
expect called "analytics.event LevelPlayerStats LevelCrashed=P3_2"
expect not-called "LevelCompleted"
# Round the ramp on the keys, the slowest car, into the bay on the deck: parked, in star time.
level 3 2
mark
drive tools/levels/routes/P3_2.json keys 60
expect screen LevelUpScreen
expect clock <= 30
expect called "LevelCompleted=P3_2"
expect not-called "LevelCrashed"
