#!/usr/bin/env python3
"""Drives every level's route with every car, with fingers and with keys, and
prints what happened: the level checker behind the level proofs.

    python3 tools/levels/check_levels.py BUILD_DIR [LEVEL ...] [--cars 1,2] [--modes fingers,keys]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def run(build, level, car, mode):
    route = os.path.join(ROOT, "tools", "levels", "routes", "P1_%d.json" % level)
    script = "car %d\nlevel 1 %d\nmark\ndrive %s %s 120\nexpect screen LevelUpScreen\nprint car\nprint calls\n" % (
        car, level, route, mode)
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.join(build, "tovrel"), "--headless", "--data-dir", d, "--script", "-"],
                           input=script, capture_output=True, text=True, cwd=ROOT)
    lines = [l for l in p.stdout.splitlines() if l.startswith("{") or l.startswith("[")]
    carj = json.loads(lines[0]) if lines else {}
    calls = json.loads(lines[1]) if len(lines) > 1 else []
    why = [c for c in calls if "LevelCrashed" in c or "LevelTimeUp" in c or "LevelCompleted" in c]
    return p.returncode == 0, carj, why, p.stderr.strip().splitlines()[-3:]


def main():
    args = sys.argv[1:]
    build = args.pop(0)
    cars, modes = [1, 2, 3, 4], ["fingers", "keys"]
    levels = []
    while args:
        a = args.pop(0)
        if a == "--cars":
            cars = [int(c) for c in args.pop(0).split(",")]
        elif a == "--modes":
            modes = args.pop(0).split(",")
        else:
            levels.append(int(a))
    if not levels:
        levels = sorted(int(f[3:-5]) for f in os.listdir(os.path.join(ROOT, "tools", "levels", "routes")))
    bad = 0
    for level in levels:
        for car in cars:
            for mode in modes:
                ok, carj, why, err = run(build, level, car, mode)
                pos = carj.get("position", [0, 0, 0])
                print("P1_%-2d car %d %-7s %s clock %-3s at (%.2f, %.2f) %s" % (
                    level, car, mode, "ok  " if ok else "FAIL", carj.get("clock"), pos[0], pos[2],
                    " ".join(why) if ok else " ".join(why) + " | " + " / ".join(err)))
                bad += not ok
    print("%d failed" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
