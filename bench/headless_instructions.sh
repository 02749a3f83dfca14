#!/usr/bin/env bash
# Instructions a driven frame costs the headless game, against the physics engine's own step:
# the drive benchmark's level drive (the autopilot at the on-screen controls, as the level proofs
# drive it) counted by callgrind over its drive loop alone, every frame but the one the level ends
# in (its save and upload are a frame of their own, counted by the drive benchmark's allocations).
# Instruction counts do not move with the machine's load: one run is enough, and two builds compare.
#
#   bench/headless_instructions.sh [BUILD_DIR] [LEVEL]
#
# Needs valgrind (apt-get install valgrind). Prints the biggest shares of the game's own work, then
#   BAR headless_instructions_per_frame figure=<per frame> floor=<the engine's step per frame> ratio=<x> bar<=3.00 holds|short
set -euo pipefail
build=${1:-build}
level=${2:-1}
bench=$build/bench/tovrel_bench
[ -x "$bench" ] || { echo "no benchmarks at $bench (configure with -DTOVREL_BENCH=ON)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --toggle-collect='*driveFrames*' --callgrind-out-file="$out" \
    "$bench" --benchmark_filter="DriveLevelHeadless/$level/" --benchmark_min_time=0.0001 >/dev/null 2>&1
tree=$(callgrind_annotate --inclusive=yes --tree=calling "$out" 2>/dev/null)
# The inclusive count of a function (the first line naming it as the one described) and how often
# the drive loop called it.
cost() { awk -v f="$1" 'index($0, "*  ") && index($0, f) { gsub(",", "", $1); print $1; exit }' <<<"$tree"; }
calls() { awk -v f="$1" 'index($0, ">   ") && index($0, f) { if (match($0, /\(([0-9,]+)x\)/)) { s = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", s); print s; exit } }' <<<"$tree"; }
total=$(cost 'driveFrames(')
frames=$(calls 'Game::frame(double)')
levelEnd=$(cost 'MainScript::levelUp()')
engine=$(cost 'btDiscreteDynamicsWorld::stepSimulation(')
[ -n "$total" ] && [ -n "$frames" ] && [ -n "$engine" ] || { echo "callgrind gave no counts" >&2; exit 1; }
driving=$((total - ${levelEnd:-0}))
echo "level $level: $frames frames, $total instructions in the drive loop, ${levelEnd:-0} of them the level's end"
for part in 'WorldImpl::stepWheels(' 'ParkingSensors::update()' 'Autopilot::step(' 'EventSystem::route(' \
            'Transform::worldMatrix()' 'BayView::update()'; do
    n=$(cost "$part")
    [ -n "$n" ] && awk -v p="$part" -v n="$n" -v f="$frames" 'BEGIN { printf "  %-28s %7.0f a frame\n", p, n / (f - 1) }'
done
awk -v d="$driving" -v e="$engine" -v f="$frames" 'BEGIN {
    fig = d / (f - 1); flo = e / (f - 1); r = fig / flo
    printf "BAR headless_instructions_per_frame figure=%.0f floor=%.0f ratio=%.2f bar<=3.00 %s\n", fig, flo, r, (r <= 3 ? "holds" : "short")
}'
