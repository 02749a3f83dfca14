#!/usr/bin/env python3
"""Plays pack 1's first levels in a real window with real X input, as a player's eyes and hands would.

The game runs in a window with a script read from this program (`--script -`): the script only lets frames
pass and prints what a player sees (`print car`, `print screen`, where the buttons are). Every control is a
real X event sent with xdotool into the window: the arrow keys and the space bar with --input keys; with
--input mouse the left button turning the on-screen wheel and tapping the buttons and the gear box, the right
button held for the gas and the middle one for the brake. Every few frames the driver looks at the car
against its route (tools/levels/routes/P1_N.json, the routes the autopilot follows) and moves its hands.

    Xvfb :131 -screen 0 1920x1080x24 & openbox &   # a display of your own, with a window manager
    DISPLAY=:131 tools/play/drive_by_hand.py --game build/tovrel --input keys --levels 1-5 --shots DIR

It needs a window and takes minutes: it is no test of the suite.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FRAMES_PER_LOOK = 3  # 50 ms of game time between looks


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


class Game:
    """The game in its window, and the script line through which the driver sees it."""

    def __init__(self, exe, data_dir, size):
        self.proc = subprocess.Popen(
            [exe, "--size", size, "--data-dir", data_dir, "--no-video-reel", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.frames = 0
        self.window = None
        self.height = int(size.split("x")[1])

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, what):
        """Prints WHAT and reads its JSON line (lines that are no JSON are passed through)."""
        self.send("print " + what)
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("the game ended")
            try:
                return json.loads(line)
            except json.JSONDecodeError:
                sys.stderr.write("game: " + line)

    def run(self, frames):
        self.send(f"frames {frames}")
        self.frames += frames

    def find_window(self):
        for _ in range(200):
            self.ask("screen")  # frames have run, so the window is mapped
            out = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], capture_output=True,
                                 text=True).stdout.split()
            if out:
                self.window = out[-1]
                xdo("windowactivate", "--sync", self.window)
                xdo("windowfocus", "--sync", self.window)
                return
            self.run(5)
        raise SystemExit("no window found")

    def rect(self, path):
        o = self.ask("object " + path)
        return o.get("rect") if o else None

    def to_window(self, x, y):
        """Reference pixels from the bottom left, as the game places things, to window pixels."""
        return int(round(x)), int(round(self.height - y))

    def click(self, path):
        r = self.rect(path)
        if not r:
            raise SystemExit("nothing to click at " + path)
        x, y = self.to_window(r[0] + r[2] / 2, r[1] + r[3] / 2)
        xdo("mousemove", "--window", self.window, x, y, "click", 1)
        self.run(3)

    def screenshot(self, path):
        self.send("screenshot " + path)

    def quit(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)


def load_route(level):
    with open(os.path.join(ROOT, "tools", "levels", "routes", f"P1_{level}.json")) as f:
        legs = json.load(f)["legs"]
    for leg in legs:
        leg["reverse"] = leg["gear"] == "reverse"
        pts = leg["points"]
        leg["lens"] = [math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
        leg["starts"] = [0.0]
        for ln in leg["lens"]:
            leg["starts"].append(leg["starts"][-1] + ln)
    return legs


def point_at(leg, s):
    pts, lens = leg["points"], leg["lens"]
    for i in range(len(pts) - 1):
        if s <= lens[i] or i + 2 == len(pts):
            d = [(pts[i + 1][k] - pts[i][k]) / lens[i] for k in (0, 1)] if lens[i] > 0 else [1, 0]
            return [pts[i][0] + d[0] * s, pts[i][1] + d[1] * s]
        s -= lens[i]
    return pts[-1]


class Car:
    """What the driver sees of the car: its rear axle, heading, right, speed along the heading, wheel, gear."""

    def __init__(self, j, rear_back):
        p, h = j["position"], j["heading"]
        n = math.hypot(h[0], h[2]) or 1
        self.heading = (h[0] / n, h[2] / n)
        self.rear = (p[0] - self.heading[0] * rear_back, p[2] - self.heading[1] * rear_back)
        v = j["velocity"]
        self.speed = v[0] * self.heading[0] + v[2] * self.heading[1]
        self.wheel = j["wheelAngle"]
        self.reverse = j["gear"] == "Reverse"
        self.frozen = j["kinematic"]
        self.clock = j["clock"]


class Driver:
    WHEELBASE = 2.6
    MAX_WHEEL = 500.0

    def __init__(self, game, controls, human_pace=False):
        self.g = game
        self.human_pace = human_pace
        self.keys = controls == "keys"
        self.down = set()      # keys or buttons held
        self.finger = None     # the left button's angle round the wheel while it is down
        self.wheel_rect = None
        self.changes = []      # (frame, key or button, down) of every press and release

    # --- hands ---------------------------------------------------------------------------------------
    def paced(self, name, want):
        """A person's fingers on keys: a press lasts 120 ms, a key stays up 150 ms, 5 changes a second."""
        now = self.g.frames
        last = [f for f, n, _ in self.changes if n == name]
        if last and now - last[-1] < (8 if not want else 9):
            return False
        return sum(1 for f, _, _ in self.changes if now - f < 60) < 5

    def hold(self, name, want):
        if (name in self.down) == want:
            return
        if self.keys and self.human_pace and not self.paced(name, want):
            return
        if self.keys:
            xdo("keydown" if want else "keyup", name)
        else:
            xdo("mousedown" if want else "mouseup", {"gas": 3, "brake": 2}[name])
        (self.down.add if want else self.down.discard)(name)
        self.changes.append((self.g.frames, name, want))

    def pedals(self, gas, brake):
        if brake:
            self.hold("Down" if self.keys else "brake", True)
        if not gas or brake:
            self.hold("Up" if self.keys else "gas", False)
        if gas and not brake:
            self.hold("Up" if self.keys else "gas", True)
        if not brake:
            self.hold("Down" if self.keys else "brake", False)

    def steer(self, car, target):
        err = target - car.wheel
        if self.keys:
            want = None
            if abs(target) > 0.8 * self.MAX_WHEEL:
                lock = math.copysign(self.MAX_WHEEL, target)
                if abs(lock - car.wheel) > 0.5:
                    want = "Right" if lock > car.wheel else "Left"
            elif "Right" in self.down and err > 10 or "Left" in self.down and err < -10:
                return
            elif err > 24:
                want = "Right"
            elif err < -24:
                want = "Left"
            for k in ("Left", "Right"):
                if k != want:
                    self.hold(k, False)
            if want:
                self.hold(want, True)
            return
        if self.wheel_rect is None:
            self.wheel_rect = self.g.rect("GameCanvas/SteeringWheel")
        r = self.wheel_rect
        cx, cy, rad = r[0] + r[2] / 2, r[1] + r[3] / 2, 0.35 * min(r[2], r[3])

        def at(deg):
            a = math.radians(deg)
            return self.g.to_window(cx + rad * math.sin(a), cy + rad * math.cos(a))

        if self.finger is None:
            self.finger = 90.0
            x, y = at(self.finger)
            xdo("mousemove", "--window", self.g.window, x, y, "mousedown", 1)
            return
        if abs(err) < 0.5:
            return
        step = max(-25.0, min(25.0, err))
        nxt = self.finger + step
        m = math.fmod(math.fmod(nxt, 180) + 180, 180)
        if m < 2 or m > 178:
            nxt += 4 if step > 0 else -4
        self.finger = math.fmod(nxt + 720, 360)
        x, y = at(self.finger)
        xdo("mousemove", "--window", self.g.window, x, y)

    def let_go_of_wheel(self):
        if self.finger is not None:
            xdo("mouseup", 1)
            self.finger = None

    def shift(self):
        if self.keys:
            xdo("keydown", "space")
            self.g.run(8)
            xdo("keyup", "space")
        else:
            self.let_go_of_wheel()
            self.g.click("GameCanvas/GearBox")

    def release_all(self):
        for name in list(self.down):
            self.hold(name, False)
        self.let_go_of_wheel()

    # --- eyes and planning ---------------------------------------------------------------------------
    def progress(self, car, leg):
        pts, lens, starts = leg["points"], leg["lens"], leg["starts"]
        best = (1e30, 0.0, 0)
        for i in range(self.seg, min(self.seg + 7, len(pts) - 1)):
            a, b = pts[i], pts[i + 1]
            ab = (b[0] - a[0], b[1] - a[1])
            t = 0.0
            if lens[i] > 0:
                t = ((car.rear[0] - a[0]) * ab[0] + (car.rear[1] - a[1]) * ab[1]) / lens[i] ** 2
                t = max(0.0, min(1.0, t))
            d = math.dist(car.rear, (a[0] + ab[0] * t, a[1] + ab[1] * t))
            if d < best[0] - 1e-4:
                best = (d, starts[i] + t * lens[i], i)
        dist, s, seg = best
        if seg + 2 == len(pts) and lens[-1] > 0:
            a, b = pts[-2], pts[-1]
            t = ((car.rear[0] - a[0]) * (b[0] - a[0]) + (car.rear[1] - a[1]) * (b[1] - a[1])) / lens[-1] ** 2
            if t > 1:
                s = starts[-1] - lens[-1] + t * lens[-1]
        self.seg = seg
        return s, starts[-1] - s, dist

    def wheel_target(self, car, leg, s):
        v = abs(car.speed)
        if leg["reverse"]:
            look = max(1.6, min(2.6, 1.4 + 0.35 * v))
        else:
            look = max(1.8, min(3.2, 1.5 + 0.4 * v))
        if self.keys:
            look += 0.3 * v + 0.3 * max(0.0, v - 2.0)
        p = point_at(leg, s + look)
        d = (p[0] - car.rear[0], p[1] - car.rear[1])
        dist = max(0.3, math.hypot(*d))
        along = d[0] * car.heading[0] + d[1] * car.heading[1]
        side = d[0] * self.right[0](car) + d[1] * self.right[1](car)
        alpha = math.atan2(side, -along if leg["reverse"] else along)
        steer = math.atan(2 * self.WHEELBASE * math.sin(alpha) / dist)
        return max(-self.MAX_WHEEL, min(self.MAX_WHEEL, math.degrees(steer) * 10))

    def wheel_for_curve(self, leg, s):
        """The wheel that holds the car on the route's curve at arc length s."""
        a, b, c = point_at(leg, s - 0.6), point_at(leg, s), point_at(leg, s + 0.6)
        d1, d2 = (b[0] - a[0], b[1] - a[1]), (c[0] - b[0], c[1] - b[1])
        l1, l2 = math.hypot(*d1), math.hypot(*d2)
        if l1 < 1e-3 or l2 < 1e-3:
            return 0.0
        u1, u2 = (d1[0] / l1, d1[1] / l1), (d2[0] / l2, d2[1] / l2)
        right = (-HANDED * u1[1], HANDED * u1[0])
        kappa = ((u2[0] - u1[0]) * right[0] + (u2[1] - u1[1]) * right[1]) / (0.5 * (l1 + l2))
        wheel = math.degrees(math.atan(self.WHEELBASE * kappa)) * 10
        return -wheel if leg["reverse"] else wheel

    def keys_speed_limit(self, car, leg, s):
        """Keys turn the wheel late and at a few hundred degrees a second: slow down before a bend."""
        rate, late, limit = 300.0, 0.6, leg.get("speed", 3.0)
        d = 0.5
        while d <= 5:
            w = max(-self.MAX_WHEEL, min(self.MAX_WHEEL, self.wheel_for_curve(leg, s + d)))
            travel = abs(w - car.wheel)
            if travel >= 60:
                limit = min(limit, d / ((travel - 40) / rate + late))
            d += 0.5
        return max(1.0, limit)

    def drive_level(self, legs, rear_back, handed, shots, tag):
        """Drives the level's route until the level is over; returns the screen it ended on."""
        self.right = (lambda c: -handed * c.heading[1], lambda c: handed * c.heading[0])
        self.seg, leg_i, phase = 0, 0, "drive"
        shot_mid = False
        start_frames = self.g.frames
        while True:
            self.g.run(FRAMES_PER_LOOK)
            screen = self.g.ask("screen")
            j = self.g.ask("car")
            if screen != "GameScreen" or not j:
                self.release_all()
                self.g.screenshot(f"{shots}/{tag}_over.png")
                return screen, j
            car = Car(j, rear_back)
            leg = legs[leg_i]
            s, remaining, off = self.progress(car, leg)
            if not shot_mid and s > 0.5 * leg["starts"][-1] and leg_i == len(legs) - 1:
                self.g.screenshot(f"{shots}/{tag}_mid.png")
                shot_mid = True
            if self.g.frames - start_frames > 60 * 90:
                self.release_all()
                return "too long", j
            target = self.wheel_target(car, leg, s)
            if TRACE:
                print(f"t {car.clock} leg {leg_i} {phase} rear ({car.rear[0]:.2f}, {car.rear[1]:.2f}) v {car.speed:.2f}"
                      f" wheel {car.wheel:.0f} target {target:.0f} left {remaining:.2f} off {off:.2f}"
                      f" held {sorted(self.down)}", file=sys.stderr)
            if car.frozen:
                self.steer(car, target)
                self.pedals(False, False)
                continue
            if phase == "drive":
                if car.reverse != leg["reverse"]:
                    phase = "stop"
                    continue
                self.steer(car, target)
                v = -car.speed if leg["reverse"] else car.speed
                want = leg.get("speed", 3.0)
                if self.keys:
                    want = min(want, self.keys_speed_limit(car, leg, s))
                decel, within = (1.0, 0.45) if self.keys else (1.6, 0.3)
                want = min(want, max(0.5, math.sqrt(2 * decel * max(0.0, remaining - within))))
                if remaining < within:
                    phase = "stop"
                    self.pedals(False, True)
                    continue
                press_below = max(want - 0.5, min(want, 1.0) - 0.1) if self.keys else want - 0.25
                hold_to = want + 0.3 if self.keys else want
                held = ("Up" if self.keys else "gas") in self.down
                gas = v < press_below or (held and v < hold_to)
                brake = v > want + 0.6 or v < -0.3
                self.pedals(gas and not brake, brake)
            else:
                still = abs(car.speed) < 0.06
                self.pedals(False, True)
                nxt = leg_i + 1 if car.reverse == leg["reverse"] else leg_i
                if nxt >= len(legs):
                    # In the bay: hold the brake until the level counts the car parked.
                    continue
                steer_to = car.wheel
                if still and nxt != leg_i:
                    keep = self.seg
                    self.seg = 0
                    steer_to = self.wheel_target(car, legs[nxt], self.progress(car, legs[nxt])[0])
                    self.seg = keep
                elif still:
                    steer_to = target
                if not still:
                    continue
                if car.reverse != legs[nxt]["reverse"]:
                    self.shift()
                    phase = "drive"
                    continue
                self.steer(car, steer_to)
                if abs(steer_to - car.wheel) > (30 if self.keys else 15):
                    continue
                if nxt != leg_i:
                    leg_i, self.seg = nxt, 0
                phase = "drive"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "tovrel"))
    ap.add_argument("--input", choices=["keys", "mouse"], default="keys")
    ap.add_argument("--levels", default="1-5")
    ap.add_argument("--tries", type=int, default=3)
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--data-dir")
    ap.add_argument("--human-pace", action="store_true",
                    help="keys no quicker than a person's fingers: presses of 120 ms, 5 changes a second")
    ap.add_argument("--shots", default=tempfile.gettempdir())
    a = ap.parse_args()
    first, last = (int(x) for x in a.levels.split("-")) if "-" in a.levels else (int(a.levels),) * 2
    data = a.data_dir or tempfile.mkdtemp(prefix="tovrel-play-")
    os.makedirs(a.shots, exist_ok=True)
    g = Game(a.game, data, a.size)
    g.find_window()
    g.run(30)
    d = Driver(g, a.input, a.human_pace)
    results = []
    g.click("MainMenuCanvas/StartBtn")
    g.run(30)
    g.click("PackSelectCanvas/Pack_1")
    g.run(30)
    for level in range(first, last + 1):
        legs = load_route(level)
        tries = 0
        if level == first:
            g.click(f"LevelSelectCanvas/levelbtn_{level}")
        while True:
            tries += 1
            for _ in range(300):
                g.run(2)
                if g.ask("screen") == "GameScreen" and g.ask("car"):
                    break
            j = g.ask("car")
            p, h = j["position"], j["heading"]
            n = math.hypot(h[0], h[2])
            hx, hz = h[0] / n, h[2] / n
            start = legs[0]["points"][0]
            # The route starts at one of the car's axles as the car stands: how far behind its middle the
            # rear axle lies.
            rear_back = abs((p[0] - start[0]) * hx + (p[2] - start[1]) * hz)
            tag = f"{a.input}_l{level}_try{tries}"
            d.changes, wall, frames = [], time.monotonic(), g.frames
            g.screenshot(f"{a.shots}/{tag}_start.png")
            screen, end = d.drive_level(legs, rear_back, HANDED, a.shots, tag)
            wall, frames = time.monotonic() - wall, g.frames - frames
            g.run(60)
            g.screenshot(f"{a.shots}/{tag}_end.png")
            record = g.ask("record")
            stars = record["packData"][0]["levelData"][level - 1]["starcount"] if record else None
            clock = end.get("clock") if end else None
            pace = pacing(d.changes)
            results.append((level, tries, screen, clock, stars, frames / 60, wall, *pace))
            print(RESULT % results[-1], flush=True)
            if screen == "LevelUpScreen":
                g.run(30)
                if level < last:
                    g.click("LevelUpCanvas/LevelUpMenu/NextLevelButton")
                break
            if tries >= a.tries:
                break
            g.run(70)
            g.click("GameOverCanvas/CrashedMenu/RetryButton")
        if results[-1][2] != "LevelUpScreen":
            break
    g.quit()
    for r in results:
        print(RESULT % r)


RESULT = ("level %d try %d: %s, level clock %s s, stars %s; %.1f s of game time in %.0f s of wall; "
          "%d presses and releases, at most %d in a second, shortest press %.2f s")


def pacing(changes):
    """How a hand's presses went: their number, the most in any second, the shortest press (s)."""
    most = max((sum(1 for f, _, _ in changes if at <= f < at + 60) for at, _, _ in changes), default=0)
    shortest, down_at = 1e9, {}
    for f, name, down in changes:
        if down:
            down_at[name] = f
        elif name in down_at:
            shortest = min(shortest, (f - down_at.pop(name)) / 60)
    return len(changes), most, shortest if shortest < 1e9 else 0.0


# The wheel turned to the right takes the car heading along +x toward -z.
HANDED = -1.0
TRACE = bool(os.environ.get("TOVREL_PLAY_TRACE"))

if __name__ == "__main__":
    main()
