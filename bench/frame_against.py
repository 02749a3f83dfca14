#!/usr/bin/env python3
"""The frame cost of this build against another (an older one) on the busiest level of each pack, at Low
and at High graphics, in one run on the same machine:

    xvfb-run -a -s "-screen 0 1920x1080x24" bench/frame_against.py OLD_BINARY OLD_ASSETS [NEW_BINARY [NEW_ASSETS [ROUNDS]]]

Each measurement plays the level in a 1280x720 window with the car driving its route, once for 60 and once
for 360 frames, and takes the difference over 300 frames (start-up and loading drop out), as the level
benchmark does; the processor time (all threads, the software rasteriser's included) is taken the same way.
The builds take turns within every round, so a change in the machine's load falls on both alike. Prints the
medians and the new build's ratio to the old one per level and mode, and each build's peak resident memory
in the longer run.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SCENES = ["P1_27", "P2_15", "P3_4", "P4_12"]
# A first launch on the software renderer picks Low; the settings' graphics button goes on to High.
MODES = {"low": "wait 0.6\nexpect text SettingsCanvas/Graphics \"GRAPHICS : LOW\"\n",
         "high": "wait 0.6\ntap MainMenuCanvas/SettingsBtn\nwait 0.3\ntap SettingsCanvas/Graphics\n"
                 "expect text SettingsCanvas/Graphics \"GRAPHICS : HIGH\"\ntap SettingsCanvas/BackBtn\nwait 0.3\n"}


def run(binary, assets, story, work):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if assets:
        env["TOVREL_ASSETS"] = assets
    data = tempfile.mkdtemp(dir=work)
    start = time.monotonic()
    p = subprocess.Popen([binary, "--size", "1280x720", "--data-dir", data, "--script", story], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - start
    if p.returncode < 0:  # killed; a drive cut short by its time ends with a failed expectation, as meant
        raise SystemExit(f"{binary} did not run to its end on {story}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def frame_cost(binary, assets, scene, mode, work):
    pack, level = scene[1:].split("_")
    route = os.path.join(ROOT, "tools", "levels", "routes", scene + ".json")
    out = []
    for frames in (60, 360):
        story = os.path.join(work, f"{scene}-{mode}-{frames}.story")
        with open(story, "w") as f:
            f.write(MODES[mode] + f"car 2\nlevel {pack} {level}\nframes 30\ndrive {route} fingers {frames / 60}\n")
        out.append(run(binary, assets, story, work))
    (wa, ca, _), (wb, cb, peak) = out
    return (wb - wa) / 300 * 1000, (cb - ca) / 300 * 1000, peak


def main():
    old, old_assets = sys.argv[1], sys.argv[2]
    new = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build", "tovrel")
    new_assets = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "-" else None
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    work = tempfile.mkdtemp(prefix="tovrel-against-")
    results = {}
    for r in range(rounds):
        for scene in SCENES:
            for mode in MODES:
                order = [("old", old, old_assets), ("new", new, new_assets)]
                if r % 2:
                    order.reverse()
                for name, binary, assets in order:
                    results.setdefault((scene, mode, name), []).append(frame_cost(binary, assets, scene, mode, work))
    print(f"{'level':8} {'mode':5} {'old ms':>8} {'new ms':>8} {'ratio':>6} {'old cpu':>8} {'new cpu':>8} {'ratio':>6}"
          f" {'old MB':>7} {'new MB':>7}")
    for scene in SCENES:
        for mode in MODES:
            o, n = results[(scene, mode, "old")], results[(scene, mode, "new")]
            med = lambda rows, k: statistics.median(x[k] for x in rows)  # noqa: E731
            ratio = statistics.median(b[0] / a[0] for a, b in zip(o, n))
            cratio = statistics.median(b[1] / a[1] for a, b in zip(o, n))
            print(f"{scene:8} {mode:5} {med(o, 0):8.2f} {med(n, 0):8.2f} {ratio:6.2f} {med(o, 1):8.2f} {med(n, 1):8.2f}"
                  f" {cratio:6.2f} {med(o, 2):7.1f} {med(n, 2):7.1f}")


if __name__ == "__main__":
    main()
