# Buying a car with coins: one coin short is refused with a toast and changes nothing; with the exact price
# the garage asks to confirm (a car of over 100 coins): CANCEL or the back key changes nothing, BUY buys it,
# leaves 0 coins, puts it in use, is saved at once and is celebrated. Choosing an owned car puts it in use but
# reaches storage only with the next save, and the next level seats the chosen car.
store-set JSON_DATA string "{\"cointCount\": 249, \"carOwnedList\": [0], \"currCarID\": 1}"
restart
expect record /cointCount 249
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/NextBtn
expect text Garage/Cost/Text "250"
mark
tap Garage/Price
expect called "audio.play ButtonClick"
expect active ToastCanvas yes
expect text ToastCanvas "NOT ENOUGH COINS!"
expect record /cointCount 249
expect record /carOwnedList [0]
expect record /currCarID 1
expect stored /cointCount 249
expect text Garage/Price "BUY"
wait 1.5
expect active ToastCanvas no
# One coin more: exactly the price.
store-set JSON_DATA string "{\"cointCount\": 250, \"carOwnedList\": [0], \"currCarID\": 1}"
restart
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/NextBtn
mark
tap Garage/Price
expect active ToastCanvas no
expect active Garage/BuyConfirm yes
expect text Garage/BuyConfirm/Panel/Cost "250"
expect record /cointCount 250
wait 0.4
tap Garage/BuyConfirm/Panel/NoBtn
expect active Garage/BuyConfirm no
expect record /cointCount 250
expect record /carOwnedList [0]
tap Garage/Price
key back
expect active Garage/BuyConfirm no
expect screen VehicleSelectionScreen
expect record /carOwnedList [0]
expect not-called "audio.play ClapSound"
tap Garage/Price
wait 0.4
tap Garage/BuyConfirm/Panel/YesBtn
expect active Garage/BuyConfirm no
expect active Garage/NewCar yes
expect called "audio.play ClapSound"
wait 2.5
expect active Garage/NewCar no
expect record /cointCount 0
expect record /carOwnedList [0,1]
expect record /currCarID 2
expect stored /cointCount 0
expect stored /carOwnedList [0,1]
expect stored /currCarID 2
expect text Garage/Cost/Status "SELECTED"
expect interactable Garage/Price no
expect text Garage/CoinCount "0"
# Car 1 is owned: "OWNED" and "SELECT"; selecting it is held in the record only.
tap Garage/PrevBtn
expect text Garage/Cost/Status "OWNED"
expect active Garage/Cost/Text no
expect text Garage/Price "SELECT"
expect interactable Garage/Price yes
tap Garage/Price
expect record /currCarID 1
expect stored /currCarID 2
expect text Garage/Cost/Status "SELECTED"
expect interactable Garage/Price no
tap Garage/NextBtn
tap Garage/Price
expect record /currCarID 2
# Opening the wheel shop saves the record, and with it the choice.
tap Garage/SteeringBtn
expect stored /currCarID 2
key back
# Home and into a level: the car chosen in the garage is the car that drives.
tap Garage/BackBtn
wait 0.5
expect screen HomeScreen
expect text MainMenuCanvas/CoinCount "0"
level 1 1
wait 1
expect screen GameScreen
expect active Car_1 yes
expect active Car_0 no
# After a restart the stored choice still seats car 2.
restart
level 1 2
wait 1
expect active Car_1 yes
