# A crash holds a beat before the game-over panel: the screen is the game-over one at once, but its dialog
# opens a moment later, after the player has seen what was hit. Under the skip button the panel says why it
# is off: the level has not been tried three times yet.
level 1 4
keydown Up
wait 3.6
expect screen GameOverScreen
expect active GameOverCanvas yes
expect active GameOverCanvas/CrashedMenu no
keyup Up
wait 1
expect active GameOverCanvas/CrashedMenu yes
expect active GameOverCanvas/CrashedMenu/SkipHint yes
expect text GameOverCanvas/CrashedMenu/SkipHint "Skip after 3 tries"
expect interactable GameOverCanvas/CrashedMenu/SkipButton no
# Retried three times and with a video ready, the skip is offered and the line goes.
set ad-ready yes
keydown Up
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
tap GameOverCanvas/CrashedMenu/RetryButton
wait 6
keyup Up
expect screen GameOverScreen
expect interactable GameOverCanvas/CrashedMenu/SkipButton yes
expect active GameOverCanvas/CrashedMenu/SkipHint no
