# A first visit to the garage: the player's own car is on the turntable, in use, and the line of cars
# can be stepped through to the fourth and no further, with the panel telling each car's state.
tap MainMenuCanvas/GarageBtn
wait 0.5
expect screen VehicleSelectionScreen
expect active LoadingCanvas no
expect active Garage/GarageShopCanvas no
expect active 1 yes
expect active 2 no
# Car 1, in use: "SELECTED", no price, and the action button disabled and still labelled "BUY".
expect text Garage/CarName "CITY SEDAN"
expect text Garage/TurnValue "9.2 m"
expect active Garage/Cost/Status yes
expect text Garage/Cost/Status "SELECTED"
expect active Garage/Cost/Text no
expect text Garage/Price "BUY"
expect interactable Garage/Price no
expect interactable Garage/PrevBtn no
expect interactable Garage/NextBtn yes
expect text Garage/StarCount "0/366"
expect text Garage/CoinCount "0"
# The previous button on the first car does nothing at all (not even a click).
mark
tap Garage/PrevBtn
expect not-called "audio.play"
expect active 1 yes
# Step to car 2: for sale at its price in coins.
tap Garage/NextBtn
expect active 1 no
expect active 2 yes
expect text Garage/CarIndex "CAR 2 OF 4"
expect text Garage/CarName "TRAIL SUV"
# Each car shows its own figures: the SUV is slower and turns wider than the sedan.
expect text Garage/SpeedValue "3.8 m/s"
expect text Garage/PickUpValue "5.5 s"
expect text Garage/TurnValue "9.8 m"
expect active Garage/Cost/Status no
expect active Garage/Cost/Text yes
expect text Garage/Cost/Text "250"
expect text Garage/Price "BUY"
expect interactable Garage/Price yes
expect interactable Garage/PrevBtn yes
tap Garage/NextBtn
expect text Garage/Cost/Text "900"
expect text Garage/TurnValue "9.0 m"
# Car 4 is the video car: two videos to watch, and the line ends there.
tap Garage/NextBtn
expect active 4 yes
expect text Garage/Cost/Text "(x2)"
expect text Garage/Price "WATCH"
# The video car is its own car: faster at the top than the sedan and the widest to turn.
expect text Garage/SpeedValue "4.9 m/s"
expect text Garage/TurnValue "9.9 m"
expect interactable Garage/Price yes
expect interactable Garage/NextBtn no
mark
tap Garage/NextBtn
expect not-called "audio.play"
expect active 4 yes
expect text Garage/CarIndex "CAR 4 OF 4"
# Looking costs nothing and changes nothing.
expect record /currCarID 1
expect record /carOwnedList [0]
expect store JSON_DATA absent
# Back on the home menu, the garage's back button leaves the menu's back key working again.
tap Garage/BackBtn
wait 0.5
expect active MainMenuCanvas yes
expect active LoadingCanvas no
expect screen HomeScreen
key back
expect screen ExitGameScreen
