# The challenge list in its other states, and a challenge started from its row and left through the pause menu.

# Every day completed: ten COMPLETED rows, each pressable to play again.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":1,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":2,\"challengestatus\":3,\"starcount\":3},{\"challengeno\":3,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":4,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":5,\"challengestatus\":3,\"starcount\":3},{\"challengeno\":6,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":7,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":8,\"challengestatus\":3,\"starcount\":3},{\"challengeno\":9,\"challengestatus\":3,\"starcount\":1}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
expect text DailyChallengeCanvas/1/Status "COMPLETED"
expect interactable DailyChallengeCanvas/1 yes
expect text DailyChallengeCanvas/2/Status "COMPLETED"
expect interactable DailyChallengeCanvas/2 yes
expect text DailyChallengeCanvas/3/Status "COMPLETED"
expect interactable DailyChallengeCanvas/3 yes
expect text DailyChallengeCanvas/4/Status "COMPLETED"
expect interactable DailyChallengeCanvas/4 yes
expect text DailyChallengeCanvas/5/Status "COMPLETED"
expect interactable DailyChallengeCanvas/5 yes
expect text DailyChallengeCanvas/6/Status "COMPLETED"
expect interactable DailyChallengeCanvas/6 yes
expect text DailyChallengeCanvas/7/Status "COMPLETED"
expect interactable DailyChallengeCanvas/7 yes
expect text DailyChallengeCanvas/8/Status "COMPLETED"
expect interactable DailyChallengeCanvas/8 yes
expect text DailyChallengeCanvas/9/Status "COMPLETED"
expect interactable DailyChallengeCanvas/9 yes
expect text DailyChallengeCanvas/10/Status "COMPLETED"
expect interactable DailyChallengeCanvas/10 yes
expect text DailyChallengeCanvas/StarBtn/StarCount "19/366"
# The last day, replayed, parks again and stays completed; after it there is no next level.
down DailyChallengeCanvas/ScrollView
move DailyChallengeCanvas/ScrollView@0,150
move DailyChallengeCanvas/ScrollView@0,300
move DailyChallengeCanvas/ScrollView@0,450
up
wait 1
set signed-in yes
tap DailyChallengeCanvas/10
expect screen GameScreen
mark
car 2
drive tools/levels/routes/DC_10.json keys 120
expect screen LevelUpScreen
expect record /challengeData/9/challengestatus 3
expect called "games.achievement achievement_dailychallenge"
wait 1.5
expect interactable LevelUpCanvas/NextLevelButton no
tap LevelUpCanvas/MenuButton
expect screen DailyChallengeScreen
# Day 3 replayed (the list scrolled back to its start): day 4 is open already, so the next level is day 4.
down DailyChallengeCanvas/ScrollView
move DailyChallengeCanvas/ScrollView@0,-150
move DailyChallengeCanvas/ScrollView@0,-300
move DailyChallengeCanvas/ScrollView@0,-450
up
wait 1
tap DailyChallengeCanvas/3
expect screen GameScreen
drive tools/levels/routes/DC_3.json keys 120
expect screen LevelUpScreen
wait 1.5
expect interactable LevelUpCanvas/NextLevelButton yes
tap LevelUpCanvas/NextLevelButton
wait 1
expect screen GameScreen
drive tools/levels/routes/DC_4.json fingers 120
expect screen LevelUpScreen
wait 1.5
tap LevelUpCanvas/MenuButton
expect screen DailyChallengeScreen
key back
expect screen HomeScreen

# Day 9 completed and day 10 still locked: day 10 opens at once, without a wait.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":1,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":2,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":3,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":4,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":5,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":6,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":7,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":8,\"challengestatus\":3,\"starcount\":2},{\"challengeno\":9,\"challengestatus\":0}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
down DailyChallengeCanvas/ScrollView
move DailyChallengeCanvas/ScrollView@0,150
move DailyChallengeCanvas/ScrollView@0,300
move DailyChallengeCanvas/ScrollView@0,450
up
wait 1
expect text DailyChallengeCanvas/10/Status "READY TO PLAY"
expect interactable DailyChallengeCanvas/10 yes
expect text DailyChallengeCanvas/9/Status "COMPLETED"
key back

# Row 4 starts DC_4; the pause menu's menu button comes back to the list, and the day is not completed.
store-set JSON_DATA string "{\"challengeData\":[{\"challengeno\":0,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":1,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":2,\"challengestatus\":3,\"starcount\":1},{\"challengeno\":3,\"challengestatus\":2}]}"
restart
tap MainMenuCanvas/DailyChallengeBtn
expect text DailyChallengeCanvas/4/Status "READY TO PLAY"
expect text DailyChallengeCanvas/5/Status "COMPLETE PREVIOUS LEVEL"
tap DailyChallengeCanvas/4
expect screen GameScreen
wait 3
key back
expect screen PausedScreen
wait 0.5
tap PausedCanvas/PausedMenu/MenuButton
expect screen DailyChallengeScreen
expect active DailyChallengeCanvas yes
expect active MainMenuCanvas no
expect text DailyChallengeCanvas/4/Status "READY TO PLAY"
expect record /challengeData/3/challengestatus 2
# Played to its end along its own route, day 4 is completed and day 5 waits its day.
tap DailyChallengeCanvas/4
car 1
drive tools/levels/routes/DC_4.json fingers 120
expect screen LevelUpScreen
expect record /challengeData/3/challengestatus 3
expect record /challengeData/4/challengestatus 1
wait 1.5
tap LevelUpCanvas/MenuButton
expect screen DailyChallengeScreen
frames 1
expect text DailyChallengeCanvas/4/Status "COMPLETED"
expect interactable DailyChallengeCanvas/5 no
expect active DailyChallengeCanvas/6 no
