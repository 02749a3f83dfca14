# A test course (P9_1) whose parking spot lies under the car's start: the car touches it during the opening
# sweep and in the first counted second, and neither counts; standing on it never completes the level.
level 9 1
mark
wait 3
expect screen GameScreen
expect not-called "ClapSound"
expect not-called "LevelCompleted"
