# A new player opens the daily challenges, plays the first along its route, and the second waits a day.
expect screen HomeScreen
tap MainMenuCanvas/DailyChallengeBtn
expect screen DailyChallengeScreen
expect active MainMenuCanvas no
expect text DailyChallengeCanvas/1/Day "DAY 1:"
expect text DailyChallengeCanvas/1/Status "READY TO PLAY"
expect active DailyChallengeCanvas/1/PlayBtn yes
expect text DailyChallengeCanvas/2/Status "COMPLETE PREVIOUS LEVEL"
expect interactable DailyChallengeCanvas/2 no
expect active DailyChallengeCanvas/3 no
expect active DailyChallengeCanvas/10 no
expect text DailyChallengeCanvas/StarBtn/StarCount "0/366"

# Day 1, with the sport car.
car 3
tap DailyChallengeCanvas/1
expect screen GameScreen
drive tools/levels/routes/DC_1.json fingers 120
expect screen LevelUpScreen
expect record /challengeData/0/challengestatus 3
expect record /challengeData/1/challengestatus 1
# Completing a challenge is saved at once, with the next day's wait.
expect stored /challengeData/0/challengestatus 3
expect stored /challengeData/1/challengestatus 1
wait 1.5
expect record /challengeData/0/starcount 3
expect record /cointCount 15
# The next challenge is still waiting: no next level.
expect interactable LevelUpCanvas/NextLevelButton no
tap LevelUpCanvas/MenuButton
expect screen DailyChallengeScreen
expect active DailyChallengeCanvas yes
expect active MainMenuCanvas no
frames 1
expect text DailyChallengeCanvas/1/Status "COMPLETED"
expect active DailyChallengeCanvas/1/Stars yes
expect text DailyChallengeCanvas/StarBtn/StarCount "3/366"
expect text DailyChallengeCanvas/CoinBtn/CoinCount "15"
# The clock moves with the game: the level-complete screen's second and a half, the menu, and the clock
# moved on by another second and a half leave the wait just under a day, and the day cannot be played yet.
clock +1.5
frames 1
expect text DailyChallengeCanvas/2/Status "TIME REMAINING: 23:59:57"
expect interactable DailyChallengeCanvas/2 no
expect active DailyChallengeCanvas/2/PlayBtn no
expect active DailyChallengeCanvas/3 no

# A day later, with the list open: day 2 opens, is saved at once, and day 3 asks for it.
clock +86400
frames 1
expect text DailyChallengeCanvas/2/Status "READY TO PLAY"
expect interactable DailyChallengeCanvas/2 yes
expect active DailyChallengeCanvas/2/PlayBtn yes
expect stored /challengeData/1/challengestatus 2
expect text DailyChallengeCanvas/3/Status "COMPLETE PREVIOUS LEVEL"
expect active DailyChallengeCanvas/4 no

# The back key leaves for the home menu.
key back
expect screen HomeScreen
expect active DailyChallengeCanvas no
