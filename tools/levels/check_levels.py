#!/usr/bin/env python3
"""Drives every level's route with every car, with fingers and with keys, and
prints what happened: the level checker behind the level proofs. The drives
run side by side, one game per core.

    python3 tools/levels/check_levels.py BUILD_DIR [LEVEL ...] [--cars 1,2] [--modes fingers,keys]
                                         [--margins] [--jobs N]

A LEVEL is a scene name (P2_5), a pack (P3) or a bare number (a level of pack 1).
--margins also drives each route as the proofs' off-nominal drivers do: looking
8 % nearer or further ahead and driving 15 % slower or faster.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ROUTES = os.path.join(ROOT, "tools", "levels", "routes")
NOMINAL = (1.0, 1.0)
# The off-nominal drivers of the proofs (tests/levels/proof.story.in), each with its controls.
MARGINS = (("fingers", (1.08, 0.85)), ("fingers", (0.92, 1.15)), ("keys", (0.92, 0.85)))
# The most a car may take with fingers: a rated-3 car inside the first star, the starter car with a fifth of
# its 60 s left. The keys, at a person's pace, need only park within the level's time.
LIMIT = {1: 48, 2: 30, 3: 30, 4: 30}


def split(name):
    m = re.match(r"^P(\d+)_(\d+)$", name)
    return int(m.group(1)), int(m.group(2))


def opening(name, car):
    """The script lines that seat the car and open the level: a pack level from its button, a daily
    challenge from the challenge list with the challenges before it completed."""
    m = re.match(r"^DC_(\d+)$", name)
    if m:
        n = int(m.group(1))
        record = {"challengeData": [{"challengeno": i, "challengestatus": 3 if i + 1 < n else 2} for i in range(n)]}
        text = json.dumps(record, separators=(",", ":")).replace('"', '\\"')
        return ('store-set JSON_DATA string "%s"\nrestart\ncar %d\ntap MainMenuCanvas/DailyChallengeBtn\n'
                'tap DailyChallengeCanvas/%d\n' % (text, car, n))
    pack, level = split(name)
    return "car %d\nlevel %d %d\n" % (car, pack, level)


def run(build, name, car, mode, style=NOMINAL):
    route = os.path.join(ROUTES, name + ".json")
    drive = "drive %s %s 120" % (route, mode)
    if style != NOMINAL:
        drive += " lookahead %g speed %g" % style
    script = opening(name, car) + "mark\n%s\nexpect screen LevelUpScreen\nprint car\nprint calls\n" % drive
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.join(build, "tovrel"), "--headless", "--data-dir", d, "--script", "-"],
                           input=script, capture_output=True, text=True, cwd=ROOT)
    lines = [l for l in p.stdout.splitlines() if l.startswith("{") or l.startswith("[")]
    carj = json.loads(lines[0]) if lines else {}
    calls = json.loads(lines[1]) if len(lines) > 1 else []
    why = [c.split()[-1] for c in calls if "LevelCrashed" in c or "LevelTimeUp" in c or "LevelCompleted" in c]
    return {"level": name, "car": car, "mode": mode, "style": style, "ok": p.returncode == 0,
            "clock": carj.get("clock"), "position": carj.get("position", [0, 0, 0]), "why": why,
            "err": p.stderr.strip().splitlines()[-3:]}


def all_levels():
    names = [f[:-5] for f in os.listdir(ROUTES) if re.match(r"^P\d+_\d+\.json$", f)]
    return sorted(names, key=split)


def expand(args):
    out = []
    every = all_levels()
    for a in args:
        if re.match(r"^\d+$", a):
            out.append("P1_%s" % a)
        elif re.match(r"^P\d+$", a):
            out += [n for n in every if n.startswith(a + "_")]
        else:
            out.append(a)
    return out or every


def drive_all(build, levels, cars=(1, 2, 3, 4), modes=("fingers", "keys"), margins=False, jobs=None):
    """Every drive asked for, in parallel; results in a stable order."""
    jobs = jobs or os.cpu_count() or 2
    work = []
    for name in levels:
        for car in cars:
            for mode in modes:
                work.append((name, car, mode, NOMINAL))
            if margins:
                for mode, style in MARGINS:
                    if mode in modes:
                        work.append((name, car, mode, style))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda w: run(build, *w), work))


def late(r):
    """A nominal fingers drive that parked, but slower than the car's limit."""
    return r["ok"] and r["mode"] == "fingers" and r["style"] == NOMINAL and r["clock"] is not None and r["clock"] > LIMIT[r["car"]]


def main():
    args = sys.argv[1:]
    build = args.pop(0)
    cars, modes, margins, jobs = [1, 2, 3, 4], ["fingers", "keys"], False, None
    names = []
    while args:
        a = args.pop(0)
        if a == "--cars":
            cars = [int(c) for c in args.pop(0).split(",")]
        elif a == "--modes":
            modes = args.pop(0).split(",")
        elif a == "--margins":
            margins = True
        elif a == "--jobs":
            jobs = int(args.pop(0))
        else:
            names.append(a)
    results = drive_all(build, expand(names), cars, modes, margins, jobs)
    bad = 0
    for r in results:
        style = "" if r["style"] == NOMINAL else " la %.2f sp %.2f" % r["style"]
        verdict = "ok  " if r["ok"] and not late(r) else ("LATE" if r["ok"] else "FAIL")
        print("%-6s car %d %-7s%s %s clock %-3s at (%.2f, %.2f) %s" % (
            r["level"], r["car"], r["mode"], style, verdict, r["clock"], r["position"][0], r["position"][2],
            " ".join(r["why"]) if r["ok"] else " ".join(r["why"]) + " | " + " / ".join(r["err"])))
        bad += verdict != "ok  "
    print("%d failed" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
