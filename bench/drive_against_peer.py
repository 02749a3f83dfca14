#!/usr/bin/env python3
"""Processor time a driven frame costs the game, against Trigger Rally's race frame (a free racing game in
Debian), both in a 1280x720 window on one display and driver and measured the same way from outside: the
process's processor time (user and system, all threads: the software rasteriser's included, from /proc)
over the frames it showed, counted by a small library preloaded into both (bench/floor/frame_counter.cpp)
at each SDL_GL_SwapWindow.

    bench/drive_against_peer.py [BUILD_DIR] [ROUNDS]

The game drives level 1 along its route with the arrow keys (a story's `drive ROUTE keys`, as a person's
hands would), at Low and at Medium graphics; the frames count from the level's first frame to the car
parked, twice a run. Trigger Rally races its first single race with the throttle held, started as a
player starts it: the mouse through its menus, Return on the car. Its race counts only once its frame rate
has fallen from the car choice's to the race's (its loading and menus are no race), and after its start's
countdown. The rounds take turns between the three, so that a change in the machine's load falls on all
alike; the figures are medians. Ends with one line per bar:

    BAR drive_cpu_per_frame_<mode>_vs_trigger_rally figure=<ms>ms floor=<ms>ms ratio=<r> bar<=<b> holds|short

Runs its own Xvfb. Needs xdotool (scripts/install-deps.sh installs it) and /usr/games/trigger-rally
(apt-get install trigger-rally).
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
PEER = "/usr/games/trigger-rally"
ROUTE = os.path.join(ROOT, "tools", "levels", "routes", "P1_1.json")
# A first launch on the software renderer picks Low; the settings' graphics button goes on to High, then Medium.
MODES = {
    "low": 'wait 0.6\nexpect text SettingsCanvas/Graphics "GRAPHICS : LOW"\n',
    "medium": 'wait 0.6\ntap MainMenuCanvas/SettingsBtn\nwait 0.3\ntap SettingsCanvas/Graphics\n'
              'tap SettingsCanvas/Graphics\nexpect text SettingsCanvas/Graphics "GRAPHICS : MEDIUM"\n'
              'tap SettingsCanvas/BackBtn\nwait 0.3\n',
}
BARS = {"low": 1.0, "medium": 1.5}
DRIVES = 2
# Where Trigger Rally's menus have what a player clicks, in its 1280x720 window.
PEER_SINGLE_RACE, PEER_FIRST_RACE, PEER_RACE = (640, 418), (370, 205), (1045, 682)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def frames_shown(path):
    try:
        with open(path) as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 0


def wait_until(what, check, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.1)
    raise RuntimeError(f"{what} did not happen within {timeout:.0f} s")


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.close(read)
    return xvfb, ":" + number


def game_frame_cpu(binary, counter, mode, work):
    """Milliseconds of processor time per frame of the game driving level 1, and its frames a second."""
    story = os.path.join(work, f"drive-{mode}.story")
    with open(story, "w") as f:
        f.write(MODES[mode] + f"level 1 1\nframes 30\nprint screen\ndrive {ROUTE} keys\nprint screen\n" * DRIVES)
    count = os.path.join(work, "game.frames")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=counter, TOVREL_FRAME_COUNT_FILE=count)
    data = tempfile.mkdtemp(dir=work)
    p = subprocess.Popen([binary, "--size", "1280x720", "--data-dir", data, "--script", story], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    marks = []
    for line in p.stdout:  # each `print screen`: the level shown, then the car parked
        marks.append((cpu_seconds(p.pid), frames_shown(count), time.monotonic()))
    if p.wait() != 0 or len(marks) != 2 * DRIVES:
        raise RuntimeError(f"the game did not drive level 1 to its end at {mode}")
    cpu = sum(b[0] - a[0] for a, b in zip(marks[::2], marks[1::2]))
    frames = sum(b[1] - a[1] for a, b in zip(marks[::2], marks[1::2]))
    wall = sum(b[2] - a[2] for a, b in zip(marks[::2], marks[1::2]))
    return 1000 * cpu / frames, frames / wall


def prepare_peer(home):
    """Trigger Rally's settings as its first run writes them, then windowed at 1280x720 like the game."""
    env = dict(os.environ, HOME=home, ALSOFT_DRIVERS="null")
    p = subprocess.Popen([PEER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    folder = os.path.join(home, ".local", "share", "trigger-rally")
    configs = lambda: [n for n in os.listdir(folder) if n.endswith(".config")] if os.path.isdir(folder) else []  # noqa: E731
    try:
        wait_until("Trigger Rally's first run writing its settings", configs, 60)
    finally:
        p.kill()
        p.wait()
    path = os.path.join(folder, configs()[0])
    with open(path) as f:
        text = f.read()
    for old, new in (('automatic="yes"', 'automatic="no"'), ('width="800"', 'width="1280"'),
                     ('height="600"', 'height="720"')):
        text = text.replace(old, new, 1)
    with open(path, "w") as f:
        f.write(text)


def peer_frame_cpu(counter, home, work):
    """Milliseconds of processor time per frame of Trigger Rally's race, and its frames a second."""
    count = os.path.join(work, "peer.frames")
    log_path = os.path.join(work, "peer.log")
    env = dict(os.environ, HOME=home, ALSOFT_DRIVERS="null", LD_PRELOAD=counter, TOVREL_FRAME_COUNT_FILE=count)
    with open(log_path, "w") as log:
        p = subprocess.Popen([PEER], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        return drive_peer(p, count, log_path)
    finally:
        p.kill()
        p.wait()


def drive_peer(p, count, log_path):
    def log():
        with open(log_path, errors="replace") as f:
            return f.read()

    def rate(seconds):  # frames a second it shows now
        a = frames_shown(count)
        time.sleep(seconds)
        return (frames_shown(count) - a) / seconds

    def settled():  # a screen that answers: the log quiet and frames coming
        before = len(log())
        return rate(1.0) >= 10 and len(log()) == before

    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(p.pid)],
                            capture_output=True, text=True, timeout=120).stdout.split()[0]

    def click(at):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(at[0]), str(at[1])], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        time.sleep(0.15)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    wait_until("Trigger Rally's menu", settled, 180)
    for at in (PEER_SINGLE_RACE, PEER_FIRST_RACE):
        click(at)
        wait_until("Trigger Rally's next menu", settled, 60)
    click(PEER_RACE)
    wait_until("Trigger Rally loading its race", lambda: "Starting level" in log(), 60)
    wait_until("Trigger Rally's car choice", settled, 180)
    choosing = rate(2.0)
    subprocess.run(["xdotool", "key", "--window", window, "Return"], check=True)
    subprocess.run(["xdotool", "keydown", "--window", window, "Up"], check=True)
    # The race itself: its frames come at a fraction of the car choice's.
    wait_until("Trigger Rally's race", lambda: rate(2.0) < choosing / 3, 180)
    # Past the camera's flight to the car and the countdown (seconds of its own time, which runs behind the
    # clock at a software renderer's few frames a second) before the car moves.
    start = time.monotonic()
    first = frames_shown(count)
    wait_until("Trigger Rally's countdown", lambda: time.monotonic() - start >= 20 and frames_shown(count) - first >= 60,
               900)
    cpu0, frames0, t0 = cpu_seconds(p.pid), frames_shown(count), time.monotonic()
    wait_until("Trigger Rally's race frames",
               lambda: time.monotonic() - t0 >= 10 and frames_shown(count) - frames0 >= 20, 900)
    cpu1, frames1, t1 = cpu_seconds(p.pid), frames_shown(count), time.monotonic()
    subprocess.run(["xdotool", "keyup", "--window", window, "Up"], check=False)
    return 1000 * (cpu1 - cpu0) / (frames1 - frames0), (frames1 - frames0) / (t1 - t0)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    binary = os.path.join(build, "tovrel")
    counter = os.path.join(build, "bench", "libtovrel_frame_counter.so")
    for need, what in ((binary, "the game"), (counter, "the frame counter (build the tovrel_frame_counter target)"),
                       (PEER, "Trigger Rally (apt-get install trigger-rally)")):
        if not os.path.exists(need):
            raise SystemExit(f"no {what} at {need}")
    work = tempfile.mkdtemp(prefix="tovrel-drive-peer-")
    xvfb, display = start_display()
    os.environ["DISPLAY"] = display
    try:
        home = os.path.join(work, "peer-home")
        os.makedirs(home)
        prepare_peer(home)
        results = {"low": [], "medium": [], "peer": []}
        for r in range(rounds):
            order = ["low", "medium", "peer"]
            for what in order[r % 3:] + order[:r % 3]:
                if what == "peer":
                    results[what].append(peer_frame_cpu(counter, home, work))
                else:
                    results[what].append(game_frame_cpu(binary, counter, what, work))
                cpu, fps = results[what][-1]
                print(f"round {r + 1}: {what:6} {cpu:8.1f} ms of processor time a frame at {fps:5.1f} frames a second",
                      flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    med = {k: (statistics.median(c for c, _ in v), statistics.median(f for _, f in v)) for k, v in results.items()}
    for k, (cpu, fps) in med.items():
        print(f"{k:6} median {cpu:8.1f} ms a frame, {fps:5.1f} frames a second")
    peer = med["peer"][0]
    for mode, limit in BARS.items():
        ratio = med[mode][0] / peer
        print(f"BAR drive_cpu_per_frame_{mode}_vs_trigger_rally figure={med[mode][0]:.1f}ms floor={peer:.1f}ms "
              f"ratio={ratio:.2f} bar<={limit:.2f} {'holds' if ratio <= limit and (mode == 'low' or ratio < limit) else 'short'}")


if __name__ == "__main__":
    main()
