# Knowing where to go: where the bay lies behind the start (the town's fifth level), an arrow at the bottom
# of the screen points back to it until it comes into view; where the bay is ahead in view, no arrow shows.
# The camera's name shows beside the camera button, not as a toast over the middle of the course.
level 1 5
wait 1.5
expect screen GameScreen
expect active GameCanvas/BayArrow yes
# Straight behind: at the bottom of the screen, turned to point down.
expect object GameCanvas/BayArrow /rotation/2 90.0
expect object GameCanvas/BayArrow /anchoredPosition/0 0.0
# Reversing toward it, the rear view shows the bay and the arrow goes.
key Space
wait 0.3
keydown Up
wait 2.5
keyup Up
wait 0.3
expect active GameCanvas/BayArrow no
restart
level 1 1
wait 1.5
expect active GameCanvas/BayArrow no
# Far ahead, small near the top edge of the view between the parked cars, the bay is in view: no arrow.
restart
level 2 1
wait 1.5
expect active GameCanvas/BayArrow no
restart
level 1 1
wait 1.5
mark
tap GameCanvas/CameraBtn
expect active GameCanvas/CameraName yes
expect text GameCanvas/CameraName "Camera : Close Left"
expect active ToastCanvas no
wait 1.5
expect active GameCanvas/CameraName no
# In the overhead view the bay is in sight.
tap GameCanvas/CameraBtn
tap GameCanvas/CameraBtn
wait 0.5
expect active GameCanvas/BayArrow no
