# A stored record naming a car and a steering wheel that do not exist (and owning a car that is not
# there): the game keeps a valid selection, and the garage and the next level work with it.
store-set JSON_DATA string "{\"cointCount\": 10, \"currCarID\": 9, \"carOwnedList\": [0, 7], \"currWheelID\": 20}"
restart
expect record /currCarID 1
expect record /currWheelID 0
expect record /carOwnedList [0]
tap MainMenuCanvas/GarageBtn
wait 0.5
expect screen VehicleSelectionScreen
expect active 1 yes
expect text Garage/Cost/Status "SELECTED"
tap Garage/SteeringBtn
wait 0.3
expect text Garage/GarageShopCanvas/1 "SELECTED"
key back
key back
wait 0.5
level 1 1
wait 1
expect screen GameScreen
expect active Car_0 yes
