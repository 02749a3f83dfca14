# The games service's achievements and leaderboard: reports only while signed in, the star
# achievements by the star total, and the screens of our own opened from the home menu's buttons.
store-set JSON_DATA string "{\"packData\":[{\"packno\":0,\"levelData\":[{\"levelno\":0,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":1,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":2,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":3,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":4,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":5,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":6,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":7,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":8,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":9,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":10,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":11,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":12,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":13,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":14,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":15,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":16,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":17,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":18,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":19,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":20,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":21,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":22,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":23,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":24,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":25,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":26,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":27,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0}],\"packStatus\":1,\"totalCompleted\":28},{\"packno\":1,\"levelData\":[{\"levelno\":0,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":1,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":2,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":3,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":4,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":5,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":6,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":7,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":8,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":9,\"levelstatus\":3,\"starcount\":3,\"retrycount\":0},{\"levelno\":10,\"levelstatus\":1,\"starcount\":0,\"retrycount\":0},{\"levelno\":11,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":12,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":13,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":14,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":15,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":16,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":17,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":18,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":19,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":20,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":21,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":22,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":23,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":24,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":25,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":26,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0},{\"levelno\":27,\"levelstatus\":0,\"starcount\":0,\"retrycount\":0}],\"packStatus\":1,\"totalCompleted\":10}],\"firstTimelaunch\":false,\"cointCount\":500}"
set signed-in no
set sign-in-result no
restart
# Signed out: 114 stars report nothing, and a declined sign-in opens no screen.
expect not-called "games.achievement"
mark
tap MainMenuCanvas/AchievementsBtn
expect called "games.sign-in"
expect not-called "games.show achievements"
expect active AchievementsCanvas no
expect screen HomeScreen
# Signed in at the next start: 114 stars report the 50- and 100-star achievements, not the 250.
set sign-in-result yes
restart
expect called "games.achievement achievement_50stars"
expect called "games.achievement achievement_100stars"
expect not-called "games.achievement achievement_250stars"
# And what the record earned while signed out: level 5 and the whole of pack 1 were completed.
expect called "games.achievement achievement_casual_parking"
expect called "games.achievement achievement_steady_steering"
expect not-called "games.achievement achievement_oversteer_pro"
mark
tap MainMenuCanvas/AchievementsBtn
expect called "games.show achievements"
expect active AchievementsCanvas yes
expect screen GamesServiceScreen
expect text AchievementsCanvas/Panel/5/Title "50 STARS"
expect text AchievementsCanvas/Panel/6/Desc "Collect 100 stars"
expect text AchievementsCanvas/Panel/7/State "LOCKED"
expect text AchievementsCanvas/Panel/1/Desc "Complete level 5 of any pack"
# The back key closes it and the home menu is in front again (its own back key does not fire).
key back
expect active AchievementsCanvas no
expect active ExitGameCanvas no
expect screen HomeScreen
# The leaderboard: every player by star total, the player's own row marked.
leaderboard-add Anna 120
leaderboard-add Ben 80
level 1 1
keydown Up
wait 5.8
keyup Up
keydown Down
wait 2
keyup Down
expect screen LevelUpScreen
restart
mark
tap MainMenuCanvas/LeaderboardBtn
expect called "games.show leaderboard"
expect active LeaderboardCanvas yes
expect text LeaderboardCanvas/Panel/1/Name "Anna"
expect text LeaderboardCanvas/Panel/2/Name "Player"
expect text LeaderboardCanvas/Panel/2/Stars "114"
expect active LeaderboardCanvas/Panel/2/Own yes
expect active LeaderboardCanvas/Panel/1/Own no
expect text LeaderboardCanvas/Panel/3/Name "Ben"
expect active LeaderboardCanvas/Panel/4 no
wait 0.5
tap LeaderboardCanvas/Panel/BackBtn
expect active LeaderboardCanvas no
expect screen HomeScreen
