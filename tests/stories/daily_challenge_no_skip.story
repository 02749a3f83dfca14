# A daily challenge cannot be skipped by a video: the retries counted are a pack level's, and a skip would
# mark pack levels and open a challenge that is still locked. A crash there offers retry and menu only.
set ad-ready yes
set ad-result finished
level 1 4
keydown Up
wait 6
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
keyup Up
expect interactable GameOverCanvas/CrashedMenu/SkipButton yes
wait 0.5
tap GameOverCanvas/CrashedMenu/MenuButton
expect screen HomeScreen
tap MainMenuCanvas/DailyChallengeBtn
tap DailyChallengeCanvas/1
expect screen GameScreen
wait 1
# Straight ahead down the lane into the barrier at its end.
keydown Up
wait 8
keyup Up
expect screen GameOverScreen
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
expect interactable GameOverCanvas/CrashedMenu/RetryButton yes
# Retrying a challenge counts nothing against the pack level.
tap GameOverCanvas/CrashedMenu/RetryButton
expect screen GameScreen
expect record /packData/0/levelData/3/retrycount 3
expect record /packData/0/levelData/0/levelstatus 1
expect record /challengeData/1/challengestatus 0
