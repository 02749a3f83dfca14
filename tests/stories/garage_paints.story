# The garage's paints: four under the car on show, its own colour ringed at first. A touch paints the car
# on the turntable and the one driven in the levels, and the choice is kept for that car alone.
tap MainMenuCanvas/GarageBtn
wait 0.5
expect object Garage/Paint1 /color/3 1.0
expect object Garage/Paint3 /color/3 0.25
expect object 1/Body /meshColor/0 0.16
expect store CarPaint1 absent
tap Garage/Paint3
expect store CarPaint1 2
expect object Garage/Paint3 /color/3 1.0
expect object Garage/Paint1 /color/3 0.25
expect object 1/Body /meshColor/0 0.55
# The next car has paints of its own and keeps its colour.
tap Garage/NextBtn
wait 0.5
expect object Garage/Paint1 /color/3 1.0
expect object 2/Body /meshColor/0 0.22
expect store CarPaint2 absent
# Back to the sedan: still in its new paint, ringed.
tap Garage/PrevBtn
wait 0.5
expect object Garage/Paint3 /color/3 1.0
expect object 1/Body /meshColor/0 0.55
# Driven in a level, and after the game starts again, the sedan wears it.
car 1
level 1 1
expect object Car_0/Body /meshColor/0 0.55
restart
car 1
level 1 1
expect object Car_0/Body /meshColor/0 0.55
