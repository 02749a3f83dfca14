# An old install kept each value under its own key: the first start moves them into the record.
store-set hykcssaasazzxxxfdewerewr int 250
store-set Pack_1_levelbtn_1 int 3
store-set Pack_1_levelbtn_1_starCount_ int 2
store-set Pack_1_total int 1
restart
expect record /cointCount 250
expect record /firstTimelaunch false
expect record /packData/0/levelData/0/levelstatus 3
expect record /packData/0/levelData/0/starcount 2
expect record /packData/0/totalCompleted 1
expect record /packData/1/levelData/0/levelstatus 0
expect record /packData/3/levelData/0/levelstatus 1
expect record /steeringPurchased/0 false
expect record /watchVideoRemaining 2
expect store hykcssaasazzxxxfdewerewr absent
expect stored /cointCount 250
