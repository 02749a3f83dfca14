# After three retries, with a rewarded video ready, a crash offers the skip; a watched video skips to the next level.
set ad-ready yes
set ad-result finished
level 1 4
keydown Up
wait 6
expect screen GameOverScreen
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
expect screen GameOverScreen
expect record /packData/0/levelData/3/retrycount 3
expect interactable GameOverCanvas/CrashedMenu/SkipButton yes
keyup Up
# A video that is not watched to the end changes nothing.
set ad-result skipped
mark
tap GameOverCanvas/CrashedMenu/SkipButton
expect called "ads.show rewardedVideo"
wait 1
expect screen GameOverScreen
expect record /packData/0/levelData/3/levelstatus 0
# Watched to the end: the level is skipped and the next one loads.
set ad-result finished
mark
tap GameOverCanvas/CrashedMenu/SkipButton
wait 1
expect called "analytics.event LevelPlayerStats LevelSkipped=P1_4"
expect screen GameScreen
expect record /packData/0/levelData/3/levelstatus 2
expect record /packData/0/levelData/4/levelstatus 1
expect active GameOverCanvas no
expect active LoadingCanvas no
print car
