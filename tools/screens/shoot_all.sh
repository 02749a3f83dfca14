#!/usr/bin/env bash
# Screenshots of every screen of the game, at the desktop size and at a phone held upright, for looking
# over the layouts after a change to make_canvases.py:
#
#   tools/screens/shoot_all.sh [BUILD_DIR] [OUT_DIR] [SIZE...]
#
# BUILD_DIR holds the tovrel binary (default build), OUT_DIR receives SIZE/NAME.png (default
# /tmp/tovrel-shots), SIZE defaults to 1280x720 and 720x1280. SHOTS picks the runs (default
# "menus level crash timeout previews"; the time-out run plays a minute of game time). Needs xvfb-run.
#
# Most screens are reached by playing: the scripts below tap through the menus and drive the first levels.
# The screens that nothing on the desktop brings up yet (the rate prompt and the cloud-loading overlay) are shown in place of the credits overlay: a copy of the assets in which that
# screen's template stands in the credits slot, opened with the credits button.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-/tmp/tovrel-shots}"
shift $(( $# > 2 ? 2 : $# )) || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x720 720x1280)
bin="$build/tovrel"
[ -x "$bin" ] || { echo "no tovrel binary in $build" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The menus, from a fresh start.
cat >"$work/menus.story" <<'EOF'
wait 0.6
screenshot @/home.png
tap MainMenuCanvas/SettingsBtn
wait 0.4
screenshot @/settings.png
tap SettingsCanvas/RestoreBtn
wait 0.5
screenshot @/settings_restore.png
tap SettingsCanvas/NoBtn
tap SettingsCanvas/BackBtn
tap MainMenuCanvas/StartBtn
wait 0.4
screenshot @/packs.png
tap PackSelectCanvas/Pack_1
wait 0.4
screenshot @/levels.png
key back
key back
tap MainMenuCanvas/DailyChallengeBtn
wait 0.4
screenshot @/daily_challenges.png
key back
tap MainMenuCanvas/CreditsBtn
wait 0.4
screenshot @/credits.png
wait 1
tap MainMenuCanvas/ExitBtn
wait 0.5
screenshot @/exit.png
tap ExitGameCanvas/ConfirmNoButton
tap MainMenuCanvas/GarageBtn
screenshot @/loading.png
EOF

# A first level on a first launch: the swipe hint, the game screen, a toast, pause, level complete.
cat >"$work/level.story" <<'EOF'
level 1 1
wait 1
screenshot @/swipe_tutorial.png
wait 5
screenshot @/game.png
tap GameCanvas/CameraBtn
wait 0.3
screenshot @/toast.png
wait 1.5
tap GameCanvas/PauseBtn
wait 0.4
screenshot @/paused.png
tap PausedCanvas/PausedMenu/ResumeButton
keydown Up
wait 7
keyup Up
wait 1.2
screenshot @/level_complete.png
EOF

# Driving into the parked car, and standing still until the clock runs out.
cat >"$work/crash.story" <<'EOF'
level 1 4
keydown Up
wait 6
keyup Up
wait 0.5
screenshot @/game_over_crash.png
EOF
cat >"$work/timeout.story" <<'EOF'
level 1 2
wait 62
wait 0.5
screenshot @/game_over_time.png
EOF

# The screens shown in the credits slot.
cat >"$work/preview.story" <<'EOF'
wait 0.3
tap MainMenuCanvas/CreditsBtn
wait 0.5
screenshot @/NAME.png
EOF

run() {  # SIZE STORY [ASSETS]
    local size="$1" story="$2" assets="${3:-}" dest="$out/$1"
    sed "s#@#$dest#g" "$story" >"$work/run.story"
    local data
    data="$(mktemp -d "$work/data.XXXX")"
    if [ -n "$assets" ]; then
        TOVREL_ASSETS="$assets" xvfb-run -a -s "-screen 0 1920x1440x24" "$bin" --data-dir "$data" --size "$size" --script "$work/run.story" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
    else
        xvfb-run -a -s "-screen 0 1920x1440x24" "$bin" --data-dir "$data" --size "$size" --script "$work/run.story" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
    fi
}

# A copy of the assets (links) with SCREEN's template in the credits slot.
preview_assets() {  # SCREEN
    local dir="$work/assets-$1"
    if [ -d "$dir" ]; then echo "$dir"; return; fi
    mkdir -p "$dir/Objects/CanvasPrefabs"
    for e in "$root/assets"/*; do [ "$(basename "$e")" = Objects ] || ln -s "$e" "$dir/"; done
    for e in "$root/assets/Objects"/*; do [ "$(basename "$e")" = CanvasPrefabs ] || ln -s "$e" "$dir/Objects/"; done
    for e in "$root/assets/Objects/CanvasPrefabs"/*.json; do ln -s "$e" "$dir/Objects/CanvasPrefabs/"; done
    rm "$dir/Objects/CanvasPrefabs/CreditsCanvas.json"
    python3 - "$root/assets/Objects/CanvasPrefabs/$1.json" "$dir/Objects/CanvasPrefabs/CreditsCanvas.json" <<'EOF'
import json, sys
screen = json.load(open(sys.argv[1]))
screen["name"] = "CreditsCanvas"
json.dump(screen, open(sys.argv[2], "w"))
EOF
    echo "$dir"
}

for size in "${sizes[@]}"; do
    mkdir -p "$out/$size"
    for s in ${SHOTS:-menus level crash timeout previews}; do
        [ "$s" = previews ] || run "$size" "$work/$s.story"
    done
    case " ${SHOTS:-previews} " in *" previews "*) ;; *) continue ;; esac
    for pair in RateItCanvas:rate_prompt SavedGameLoadingCanvas:cloud_loading; do
        screen="${pair%%:*}"
        sed "s#NAME#${pair##*:}#" "$work/preview.story" >"$work/preview-$screen.story"
        run "$size" "$work/preview-$screen.story" "$(preview_assets "$screen")"
    done
done
ls -1 "$out"/*/*.png
