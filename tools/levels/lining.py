"""Obstacles placed from a route's own path, so that their clearance to the car is the same however the
path bends: a gate of two cones across it, a lane of them along both its sides; and a gap between two
parked cars with the route that backs into it."""
import math

from blocks import Path, start


def frame(points, i):
    """The point i of a path, with its direction of travel and its left (unit vectors on the ground)."""
    a = points[max(0, i - 1)]
    b = points[min(len(points) - 1, i + 1)]
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz) or 1.0
    dx, dz = dx / n, dz / n
    return points[i], (dx, dz), (-dz, dx)


def gate(L, path, at, half_width, prop="Cone"):
    """A pair of cones (or bollards) across the path, `at` metres along it, half_width either side of it."""
    i = min(len(path.points) - 1, int(round(at / 0.5)))
    (x, z), _, (lx, lz) = frame(path.points, i)
    L.prop(prop, round(x + lx * half_width, 3), round(z + lz * half_width, 3))
    L.prop(prop, round(x - lx * half_width, 3), round(z - lz * half_width, 3))


def lane(L, path, half_width, start_m, end_m, every=2.5, prop="Cone"):
    """Cones lining both sides of the path from start_m to end_m metres along it."""
    m = start_m
    while m <= end_m + 1e-6:
        gate(L, path, m, half_width, prop)
        m += every


# The line of parked cars for parallel parking, beside the start line.
PARKED_Z = -3.4


def parallel(L, gap_len, x0, straighten=False, short_of=0.6):
    """Parallel parking backwards into a gap `gap_len` long between two parked cars, the first at x0, the
    kerb close behind: drive past, stop level with the far car, back in through an S. With `straighten`
    the lane in is lined with cones and the car backs deep into the gap, a hand's width off the car
    behind, to pull forward into the bay (the caller adds that leg)."""
    z = PARKED_Z
    L.prop("ParkedCar", x0, z, 90).prop("ParkedCar", x0 + 4.2 + gap_len, z, 90)
    L.bay(x0 + 2.1 + gap_len / 2, z, 90 if straighten else -90)
    for x in (x0, x0 + 6, x0 + 12):
        L.prop("Kerb", x, z - 2.2, 90)
    far = x0 + 4.2 + gap_len - short_of  # the rear axle `short_of` metres short of the far car's middle
    f = start().to(far, 0)
    if straighten:
        lane(L, f, 1.5, 2.0, 6.0)
    else:
        L.cones(-2, 3.2, far + 2, 3.2, 7)
    L.leg("forward", 3, f)
    # The S ends before the car stops in the bay, so that it stands straight there.
    s_len = min(gap_len - 1.3, gap_len / 2 + 2.75)
    L.leg("reverse", 2, Path(far, 0, -90).shift(z, s_len).to(x0 + 3.4 if straighten else x0 - 1.0, z))
    return x0, gap_len
