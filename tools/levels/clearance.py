"""Outlines on the ground and the gap between them: how close a car's body
comes to the course's props (the level sheet measures a traced drive with it)."""
import math

# The largest outline of the four cars, from its rear axle: 0.9 m behind it to 3.6 m ahead, 1.9 m wide.
BEHIND, AHEAD, HALF_WIDTH = 0.9, 3.6, 0.95


def car_outline(x, z, hx, hz):
    """Corners of the car whose rear axle is at (x, z), facing (hx, hz)."""
    rx, rz = hz, -hx
    out = []
    for a, s in ((-BEHIND, -1), (AHEAD, -1), (AHEAD, 1), (-BEHIND, 1)):
        out.append((x + hx * a + rx * s * HALF_WIDTH, z + hz * a + rz * s * HALF_WIDTH))
    return out


def _seg_dist(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    L = ax * ax + az * az
    t = 0 if L == 0 else max(0, min(1, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / L))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def _overlap(P, Q):
    """Whether two convex polygons touch or overlap (no axis of their edges parts them)."""
    for poly in (P, Q):
        for i in range(len(poly)):
            a, b = poly[i], poly[(i + 1) % len(poly)]
            nx, nz = b[1] - a[1], a[0] - b[0]
            p = [nx * v[0] + nz * v[1] for v in P]
            q = [nx * v[0] + nz * v[1] for v in Q]
            if max(p) < min(q) or max(q) < min(p):
                return False
    return True


def distance(P, Q):
    """Gap between two convex polygons; 0 when they touch or overlap."""
    if _overlap(P, Q):
        return 0.0
    d = 1e9
    for A, B in ((P, Q), (Q, P)):
        for v in A:
            for i in range(len(B)):
                d = min(d, _seg_dist(v, B[i], B[(i + 1) % len(B)]))
    return d
