# The steering-wheel shop: 99 coins buy one design and leave 49; with 50 the last coins buy another; with
# 49 the press is refused with a toast and the shop closes. Owned designs change hands for free. The back
# key closes an open shop first, and leaves the garage on the next press.
store-set JSON_DATA string "{\"cointCount\": 99}"
restart
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/SteeringBtn
wait 0.3
expect active Garage/GarageShopCanvas yes
expect text Garage/GarageShopCanvas/1 "SELECTED"
# The design in use looks chosen (amber), not disabled.
expect interactable Garage/GarageShopCanvas/1 yes
expect object Garage/GarageShopCanvas/1 /color/0 1.0
expect text Garage/GarageShopCanvas/2 "50"
expect active Garage/GarageShopCanvas/2/Image yes
expect text Garage/GarageShopCanvas/15 "50"
expect text Garage/GarageShopCanvas/CoinCount "99"
expect stored /cointCount 99
# Wheel 3 for 50 of the 99: in use at once, saved, and wheel 1 can be chosen again.
mark
tap Garage/GarageShopCanvas/3
expect not-called "audio.play"
expect record /cointCount 49
expect record /steeringPurchased/2 true
expect record /currWheelID 2
expect stored /currWheelID 2
expect stored /cointCount 49
expect text Garage/GarageShopCanvas/3 "SELECTED"
expect interactable Garage/GarageShopCanvas/3 yes
expect object Garage/GarageShopCanvas/3 /color/0 1.0
expect active Garage/GarageShopCanvas/3/Image no
expect text Garage/GarageShopCanvas/1 "OWNED"
expect interactable Garage/GarageShopCanvas/1 yes
# A tap on the design in use keeps it, for nothing.
tap Garage/GarageShopCanvas/3
expect record /currWheelID 2
expect record /cointCount 49
expect text Garage/GarageShopCanvas/3 "SELECTED"
expect text Garage/GarageShopCanvas/2 "50"
expect text Garage/GarageShopCanvas/CoinCount "49"
# 49 coins: one short. The toast, the shop closes, nothing changes.
tap Garage/GarageShopCanvas/4
expect active ToastCanvas yes
expect text ToastCanvas "NOT ENOUGH COINS!"
expect active Garage/GarageShopCanvas no
expect record /cointCount 49
expect record /steeringPurchased/3 false
expect record /currWheelID 2
# An owned design costs nothing.
tap Garage/SteeringBtn
wait 0.3
tap Garage/GarageShopCanvas/1
expect record /currWheelID 0
expect record /cointCount 49
expect text Garage/GarageShopCanvas/3 "OWNED"
expect interactable Garage/GarageShopCanvas/3 yes
expect text Garage/GarageShopCanvas/1 "SELECTED"
tap Garage/GarageShopCanvas/3
expect record /currWheelID 2
# The back key: first the shop, then the garage.
key back
expect active Garage/GarageShopCanvas no
expect screen VehicleSelectionScreen
key back
wait 0.5
expect screen HomeScreen
expect active MainMenuCanvas yes
expect active ExitGameCanvas no
# Exactly 50 coins buy a design and leave none.
store-set JSON_DATA string "{\"cointCount\": 50}"
restart
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/SteeringBtn
wait 0.3
tap Garage/GarageShopCanvas/15
expect record /cointCount 0
expect record /currWheelID 14
expect stored /steeringPurchased/14 true
expect text Garage/CoinCount "0"
# The close button closes the shop.
tap Garage/GarageShopCanvas/CloseBtn
expect active Garage/GarageShopCanvas no
# A record in which wheel 1 is not owned, with wheel 2 in use and no coins: wheel 1 costs nothing.
store-set JSON_DATA string "{\"cointCount\": 0, \"steeringPurchased\": [false,true,false,false,false,false,false,false,false,false,false,false,false,false,false], \"currWheelID\": 1}"
restart
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/SteeringBtn
wait 0.3
expect text Garage/GarageShopCanvas/1 "OWNED"
expect text Garage/GarageShopCanvas/2 "SELECTED"
tap Garage/GarageShopCanvas/1
expect active ToastCanvas no
expect active Garage/GarageShopCanvas yes
expect record /steeringPurchased/0 true
expect record /currWheelID 0
expect record /cointCount 0
expect stored /steeringPurchased/0 true
expect text Garage/GarageShopCanvas/1 "SELECTED"
expect text Garage/GarageShopCanvas/2 "OWNED"
