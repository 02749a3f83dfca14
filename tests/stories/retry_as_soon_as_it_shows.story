# A crash late in a level (40 s in): the game-over panel opens after its beat, and a tap on RETRY that lands as
# soon as the panel shows retries the level; a tap before the panel shows (nothing to tap yet) does nothing.
car 1
level 1 1
wait 40
keydown Up
frames 430
keyup Up
expect screen GameOverScreen
expect active GameOverCanvas/CrashedMenu no
tap GameOverCanvas/CrashedMenu/RetryButton
expect screen GameOverScreen
frames 50
expect active GameOverCanvas/CrashedMenu yes
tap GameOverCanvas/CrashedMenu/RetryButton
frames 2
expect screen GameScreen
expect active GameOverCanvas no
