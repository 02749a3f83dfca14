# The video car is earned by watching two rewarded videos to the end. A skipped video, a failed one and
# a press while no video is ready count for nothing; the first finished video leaves one to go (saved),
# the second gives the car, puts it in use and saves.
tap MainMenuCanvas/GarageBtn
wait 0.5
tap Garage/NextBtn
tap Garage/NextBtn
tap Garage/NextBtn
expect text Garage/Price "WATCH"
expect text Garage/Cost/Text "(x2)"
# Skipped.
set ad-result skipped
mark
tap Garage/Price
expect called "ads.show rewardedVideo"
expect not-called "ads.ready"
wait 1
expect text Garage/Cost/Text "(x2)"
expect record /watchVideoRemaining 2
expect store JSON_DATA absent
# Failed.
set ad-result failed
tap Garage/Price
wait 1
expect text Garage/Cost/Text "(x2)"
expect record /watchVideoRemaining 2
# No video ready: the network answers with a failure.
set ad-ready no
set ad-result finished
tap Garage/Price
wait 1
expect record /watchVideoRemaining 2
expect store JSON_DATA absent
# The first finished video.
set ad-ready yes
tap Garage/Price
wait 1
expect text Garage/Cost/Text "(x1)"
expect text Garage/Price "WATCH"
expect record /watchVideoRemaining 1
expect record /carOwnedList [0]
expect record /currCarID 1
expect stored /watchVideoRemaining 1
# The back key while a video plays belongs to the video: the garage stays.
tap Garage/Price
key back
expect screen VehicleSelectionScreen
wait 1
# That was the second finished video: the car is the player's, in use, and saved.
expect record /watchVideoRemaining 0
expect record /carOwnedList [0,3]
expect record /currCarID 4
expect stored /carOwnedList [0,3]
expect stored /currCarID 4
expect text Garage/Cost/Status "SELECTED"
expect interactable Garage/Price no
expect active 4 yes
# It drives the next level.
key back
wait 0.5
level 1 1
wait 1
expect active Car_3 yes
