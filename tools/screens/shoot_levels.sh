#!/usr/bin/env bash
# Screenshots of the 3D view for judging the look: every pack's first and last level, a daily challenge,
# a night level driving with its lights, and the garage, at High and at Low graphics:
#
#   tools/screens/shoot_levels.sh [BUILD_DIR] [OUT_DIR] [SIZE...]
#
# OUT_DIR receives MODE-SIZE/NAME.png (default /tmp/tovrel-level-shots); SIZE defaults to 1280x720 and
# 720x1280. TOVREL_ASSETS picks another assets folder (an older build's, to compare). Needs xvfb-run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-/tmp/tovrel-level-shots}"
shift $(( $# > 2 ? 2 : $# )) || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x720 720x1280)
bin="$build/tovrel"
[ -x "$bin" ] || { echo "no tovrel binary in $build" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

device() {  # MODE: a first launch here picks Low; the settings' graphics button goes on to High
    case "$1" in
        high) printf 'wait 0.6\ntap MainMenuCanvas/SettingsBtn\nwait 0.3\ntap SettingsCanvas/Graphics\nexpect text SettingsCanvas/Graphics "GRAPHICS : HIGH"\ntap SettingsCanvas/BackBtn\nwait 0.3\n' ;;
        low) printf 'wait 0.6\n' ;;
    esac
}


for size in "${sizes[@]}"; do
    for mode in high low; do
        dest="$out/$mode-$size"
        mkdir -p "$dest"
        for what in levels night challenge garage; do
            story="$work/$what.story"
            { device "$mode"; echo "wait 0.6"; } >"$story"
            case "$what" in
                levels)
                    for pl in "1 1" "1 28" "2 1" "2 28" "3 1" "3 28" "4 1" "4 28"; do
                        set -- $pl
                        printf 'level %s %s\nwait 2.5\nscreenshot %s/P%s_%s.png\n' "$1" "$2" "$dest" "$1" "$2" >>"$story"
                    done ;;
                night)
                    printf 'level 4 5\nwait 1\nkeydown Up\nwait 1.6\nkeyup Up\nkeydown Down\nwait 0.4\nscreenshot %s/night_braking.png\nkeyup Down\n' "$dest" >>"$story" ;;
                challenge)
                    printf 'tap MainMenuCanvas/DailyChallengeBtn\nwait 0.4\ntap DailyChallengeCanvas/1\nwait 2.5\nscreenshot %s/DC_1.png\n' "$dest" >>"$story" ;;
                garage)
                    printf 'tap MainMenuCanvas/GarageBtn\nwait 2\nscreenshot %s/garage.png\n' "$dest" >>"$story" ;;
            esac
            data="$(mktemp -d "$work/data.XXXX")"
            xvfb-run -a -s "-screen 0 1920x1440x24" "$bin" --data-dir "$data" --size "$size" --script "$story" \
                >"$work/log" 2>&1 || { tail -20 "$work/log" >&2; exit 1; }
        done
    done
done
ls -1 "$out"/*/*.png
