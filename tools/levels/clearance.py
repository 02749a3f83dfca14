"""How close a route takes the car to the course: the largest car's outline
swept along the route's path, measured against every solid prop."""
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


def poses(level, step=0.25):
    """The car's rear axle and heading along each leg of the route."""
    for leg in level.legs:
        pts = leg["points"]
        reverse = leg["gear"] == "reverse"
        for i in range(len(pts) - 1):
            (x0, z0), (x1, z1) = pts[i], pts[i + 1]
            d = math.hypot(x1 - x0, z1 - z0)
            if d < 1e-6:
                continue
            hx, hz = (x1 - x0) / d, (z1 - z0) / d
            if reverse:
                hx, hz = -hx, -hz
            n = max(1, int(d / step))
            for k in range(n):
                t = k / n
                yield x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, hx, hz, -1 if reverse else 1


def narrowest(level):
    """The narrowest clearance along the route before the car reaches its bay,
    with the prop it is measured to and where."""
    obstacles = [(name, c) for name, c in level.obstacles()
                 if name not in ("Tree", "Bush", "Bollard", "StreetLampLit", "StreetLamp")
                 and not name.startswith("House") and not name.startswith("Container")]
    spot = None
    if level.bay_at:
        bx, bz, bh = level.bay_at
        ax, az = math.sin(math.radians(bh)), math.cos(math.radians(bh))
        px, pz = az, -ax
        sx, sz = bx + 2.25 * ax, bz + 2.25 * az
        spot = [(sx + u * 0.6 * px + v * 0.25 * ax, sz + u * 0.6 * pz + v * 0.25 * az)
                for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    best = (1e9, None, None)
    started = False
    for x, z, hx, hz, travel in poses(level):
        if not started:
            # The first leg may begin behind the car; measure from where the car stands.
            if math.hypot(x - (-1.35), z) > 0.3:
                continue
            started = True
        car = car_outline(x, z, hx, hz)
        cx, cz = x + hx * 1.35, z + hz * 1.35
        if spot and distance(car, spot) == 0:
            break  # the car's body is on the spot: parked
        for name, poly in obstacles:
            if abs(poly[0][0] - cx) > 12 or abs(poly[0][1] - cz) > 12:
                continue
            d = distance(car, poly)
            if d < best[0]:
                best = (d, name, (round(x, 2), round(z, 2)))
    return best
