# One mouse pointer on the on-screen controls: a quick tap on the gas pedal keeps the gas on, so the same pointer
# can go and turn the wheel while the car drives; the brake, or another press of the gas pedal, lets it go.
car 1
level 1 1
wait 1
tap GameCanvas/GasPedal
wait 1.5
# Pointer off the pedal, the gas still on: the car drives on while the pointer turns the wheel.
expect car /gasPedalStatus 2
down GameCanvas/SteeringWheel@0,80
move GameCanvas/SteeringWheel@40,70
frames 6
up
wait 0.3
expect car /wheels/backLeft/motor 300.0
# The brake lets the gas go.
tap GameCanvas/BrakePedal
frames 2
expect car /wheels/backLeft/motor 0.0
wait 2
expect car /gasPedalStatus 0
# A second tap on the gas pedal while it is latched lets it go at the end of that press.
restart
car 1
level 1 1
wait 1
tap GameCanvas/GasPedal
wait 1.2
expect car /wheels/backLeft/motor 300.0
hold GameCanvas/GasPedal 0.2
frames 2
expect car /wheels/backLeft/motor 0.0
# Held rather than tapped, the pedal drives only while it is held.
hold GameCanvas/GasPedal 0.6
frames 2
expect car /wheels/backLeft/motor 0.0
