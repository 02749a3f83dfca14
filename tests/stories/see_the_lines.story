# Seeing the lines: from the chase camera the car hides its own nose and the bay's far line, so while the car
# is near its bay a small picture from above shows the bay and the car in it, each edge of the car green
# inside the lines, amber across one, red out.
car 1
level 1 1
wait 1
keydown Up
wait 2.5
# Still on the road, metres short of the bay: no picture yet.
expect active GameCanvas/BayView no
wait 2.4
keyup Up
keydown Down
wait 1.2
# Stopped with the nose in and the tail a metre out: the rear edge is out, the sides cross the bay's open end.
expect screen GameScreen
expect active GameCanvas/BayView yes
expect object ParkingBay /bay/edges {"front":"inside","rear":"out","left":"across","right":"across"}
expect object GameCanvas/BayView/EdgeRear /color [0.9599999785423279,0.25999999046325684,0.2199999988079071,1.0]
expect object GameCanvas/BayView/EdgeFront /color [0.25,0.8600000143051147,0.41999998688697815,1.0]
expect object GameCanvas/BayView/EdgeLeft /color [1.0,0.7139999866485596,0.15299999713897705,1.0]
# Rolled on into the lines: every edge inside, and the car parks.
keyup Down
keydown Up
wait 2.3
keyup Up
keydown Down
wait 0.6
expect object ParkingBay /bay/edges {"front":"inside","rear":"inside","left":"inside","right":"inside"}
wait 1
expect screen LevelUpScreen
expect active GameCanvas/BayView no
keyup Down
# Drawn in beside the right-hand car: the right edge is over the line, the left inside.
restart
car 1
level 1 1
wait 1
keydown Up
wait 3.2
keydown Right
wait 0.25
keyup Right
keydown Left
wait 0.25
keyup Left
wait 2.0
keyup Up
keydown Down
wait 1.0
expect screen GameScreen
expect object ParkingBay /bay/edges {"front":"across","rear":"across","left":"inside","right":"out"}
expect object GameCanvas/BayView/EdgeRight /color [0.9599999785423279,0.25999999046325684,0.2199999988079071,1.0]
keyup Down
# Backed into the town's fifth bay, the rear view looking past it: the picture shows the car in the bay, tail
# first, and the arrow that pointed back to the bay has gone (it would point at the car's own spot).
restart
car 1
level 1 5
wait 1
key Space
keydown Up
wait 5.2
keyup Up
keydown Down
wait 0.6
expect active GameCanvas/BayView yes
expect active GameCanvas/BayArrow no
keyup Down
