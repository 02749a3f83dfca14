# Achievements a player can earn: what the record earned while signed out is reported at the sign-in, the
# leaderboard opened by that sign-in already has the player's own total, and CAR UPGRADE I and II come with
# the first and the second car bought in the garage.
# Five levels of pack 1 completed (15 stars), 1200 coins, signed out.
set signed-in no
set sign-in-result no
store-set JSON_DATA string "{\"packData\":[{\"packno\":0,\"levelData\":[{\"levelno\":0,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":1,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":2,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":3,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":4,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":5,\"levelstatus\":1,\"starcount\":0,\"retrycount\":0},{\"levelno\":6,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":7,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":8,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":9,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":10,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":11,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":12,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":13,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":14,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":15,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":16,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":17,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":18,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":19,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":20,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":21,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":22,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":23,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":24,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":25,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":26,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":27,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0}],\"packStatus\":1,\"totalCompleted\":5}],\"firstTimelaunch\":false,\"cointCount\":1200,\"carOwnedList\":[0],\"currCarID\":1}"
restart
expect not-called "games.achievement"
# Level 5 once more, still signed out: nothing can be reported.
level 1 5
drive tools/levels/routes/P1_5.json fingers 60
expect screen LevelUpScreen
expect not-called "games.achievement achievement_casual_parking"
restart
leaderboard-add Anna 120
# The leaderboard button signs in: CASUAL PARKING goes out then, and the board shows the player's 15 stars.
set sign-in-result yes
mark
tap MainMenuCanvas/LeaderboardBtn
expect called "games.sign-in"
expect called "games.achievement achievement_casual_parking"
expect called "games.score 15"
expect not-called "games.achievement achievement_steady_steering"
expect not-called "games.achievement achievement_carupgradeI"
expect active LeaderboardCanvas yes
expect text LeaderboardCanvas/Panel/1/Name "Anna"
expect text LeaderboardCanvas/Panel/2/Name "Player"
expect text LeaderboardCanvas/Panel/2/Stars "15"
wait 0.5
tap LeaderboardCanvas/Panel/BackBtn
expect screen HomeScreen
# The garage: the SUV is the first car bought, the sports car the second.
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/NextBtn
mark
tap Garage/Price
wait 0.4
tap Garage/BuyConfirm/Panel/YesBtn
expect record /carOwnedList [0,1]
expect called "games.achievement achievement_carupgradeI"
expect not-called "games.achievement achievement_carupgradeII"
tap Garage/NextBtn
mark
tap Garage/Price
wait 0.4
tap Garage/BuyConfirm/Panel/YesBtn
expect record /carOwnedList [0,1,2]
expect called "games.achievement achievement_carupgradeII"
# The sign-in at the next start reports both upgrades from the record alone.
set signed-in no
mark
restart
expect called "games.sign-in"
expect called "games.achievement achievement_carupgradeI"
expect called "games.achievement achievement_carupgradeII"
expect called "games.achievement achievement_casual_parking"
