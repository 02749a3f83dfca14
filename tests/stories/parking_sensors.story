# Driving at a parked car, the front sensor beeps and its bar fills; the engine hums all the while, its grain
# rising with the wheels' speed; reversing adds the reverse beep. With the sound off, nothing plays.
level 1 4
wait 1
mark
frames 10
expect called "audio.play EngineGrain_0"
expect not-called "audio.play SensorBeep"
keydown Up
wait 2.2
expect called "audio.play EngineGrain_2"
expect not-called "audio.play ReverseBeep"
wait 1.0
expect called "audio.play SensorBeep"
keyup Up
wait 3
expect screen GameOverScreen
tap GameOverCanvas/CrashedMenu/MenuButton
# Backing straight into the bay of level 5: the reverse beep, and the rear sensor near the wall.
level 1 5
wait 1
key Space
mark
keydown Up
wait 1.5
expect called "audio.play ReverseBeep"
expect not-called "audio.play SensorBeep"
keyup Up
key back
wait 0.5
tap PausedCanvas/PausedMenu/SoundBtn
tap PausedCanvas/PausedMenu/ResumeButton
mark
keydown Up
wait 1
keyup Up
expect not-called "audio.play"
