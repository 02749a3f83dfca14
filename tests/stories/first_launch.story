# A first launch brings up the home menu with a new record; nothing is stored yet.
expect screen HomeScreen
print record
expect record /cointCount 0
expect record /firstTimelaunch true
expect record /packData/0/levelData/0/levelstatus 1
expect record /packData/0/levelData/1/levelstatus 0
expect record /challengeData/0/challengestatus 2
expect store JSON_DATA absent
expect called "os.frame-rate 60"
