#!/usr/bin/env bash
# CPU the windowed game burns while nothing happens, measured on the real program in its
# real loop: the home menu sitting still, a level paused with the back key, and the game
# minimised. Each state is held for a while, then the game's CPU time over SECONDS is read
# from /proc (user + system, all threads) and printed as a share of one core.
#
#   bench/idle_cpu.sh [BUILD_DIR_OR_BINARY] [SECONDS]
#
# Runs its own Xvfb display with openbox (minimising needs a window manager) and drives the
# window with xdotool (scripts/install-deps.sh installs both). The machine's load moves the
# figures; compare programs in one run. Ends with one line per bar (a share of one core):
#   BAR <state>_cpu figure=<percent>% floor=100% ratio=<share> bar<=<limit> holds|short
set -euo pipefail
target=${1:-build}
secs=${2:-10}
bin=$target
[ -d "$target" ] && bin=$target/tovrel
[ -x "$bin" ] || { echo "no game at $bin" >&2; exit 1; }

display=:$((90 + RANDOM % 100))
tmp=$(mktemp -d)
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Share of one core the game used over `secs` seconds, in percent.
measure() {
    local hz t0 t1
    hz=$(getconf CLK_TCK)
    t0=$(ticks "$game")
    sleep "$secs"
    t1=$(ticks "$game")
    awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.1f %% of a core", 100 * d / hz / s }' | tee "$tmp/pct"
    # The game's own count of frames drawn, when it gives one (its last report).
    local f
    f=$(grep -o '[0-9.]* drawn per second' "$tmp/out" | tail -1 | cut -d' ' -f1)
    [ -n "$f" ] && printf ' (%.0f frames drawn a second)' "$f"
    return 0
}

TOVREL_FRAME_STATS=1 SDL_AUDIODRIVER=dummy "$bin" --size 1280x720 --data-dir "$tmp/data" >"$tmp/out" 2>&1 &
game=$!
wid=""
for _ in $(seq 100); do
    wid=$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "the game's window did not appear" >&2; exit 1; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 1.5; }

sleep 4  # the home menu is up and its opening has finished
menu=$(measure)
menu_pct=$(cut -d' ' -f1 "$tmp/pct")
click 640 330  # START
click 640 180  # pack 1
click 108 178  # level 1
sleep 3
level=$(measure)
level_pct=$(cut -d' ' -f1 "$tmp/pct")
xdotool key --window "$wid" Escape  # the back key pauses the level
sleep 2
paused=$(measure)
paused_pct=$(cut -d' ' -f1 "$tmp/pct")
xdotool windowminimize "$wid"
sleep 2
minimised=$(measure)
minimised_pct=$(cut -d' ' -f1 "$tmp/pct")
printf 'home menu still: %s\nlevel 1 running, car still: %s\n' "$menu" "$level"
printf 'paused in level 1: %s\nminimised: %s\n' "$paused" "$minimised"
bar() {
    awk -v n="$1" -v p="$2" -v b="$3" 'BEGIN { r = p / 100; printf "BAR %s_cpu figure=%.1f%% floor=100%% ratio=%.2f bar<=%.2f %s\n", n, p, r, b, (r <= b ? "holds" : "short") }'
}
bar home_menu_still "$menu_pct" 1.0
bar level_at_rest "$level_pct" 0.5
bar paused_in_level "$paused_pct" 0.05
bar minimised "$minimised_pct" 0.05
