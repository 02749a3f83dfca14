#!/usr/bin/env bash
# The game's layers, checked on the built libraries: no library needs a symbol that only a library of its
# own layer or of one above defines.
#
#   check-links.sh RANK:LIBRARY ...     (e.g. 0:libtovrel_platform.a 1:libtovrel_data.a ... 5:garage 5:challenges)
#
# A library of rank r may use what it defines itself and what the libraries of a rank below r define;
# a symbol it leaves undefined that a library of rank r or higher (another one: garage and challenges
# share a rank and neither may use the other) defines is a call up the layers. Symbols no game library
# defines (the C++ runtime, SDL, Bullet, ...) are the system's and are not looked at.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "check-links: give RANK:LIBRARY for each library, lowest layer first" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ranks=()
libs=()
for arg in "$@"; do
    ranks+=("${arg%%:*}")
    libs+=("${arg#*:}")
done

# The external symbols each library defines and the ones it needs from elsewhere.
for i in "${!libs[@]}"; do
    lib=${libs[$i]}
    if [ ! -f "$lib" ]; then
        echo "check-links: no library $lib" >&2
        exit 2
    fi
    nm -P -g --defined-only "$lib" | awk 'NF >= 2 && $1 !~ /:$/ {print $1}' | sort -u > "$work/def$i"
    nm -P -u "$lib" | awk 'NF >= 2 && $1 !~ /:$/ {print $1}' | sort -u > "$work/undef$i"
done

problems=0
for i in "${!libs[@]}"; do
    # What the library itself and the layers below it give.
    : > "$work/below"
    : > "$work/above"
    for j in "${!libs[@]}"; do
        if [ "$j" = "$i" ] || [ "${ranks[$j]}" -lt "${ranks[$i]}" ]; then
            cat "$work/def$j" >> "$work/below"
        else
            cat "$work/def$j" >> "$work/above"
        fi
    done
    sort -u -o "$work/below" "$work/below"
    sort -u -o "$work/above" "$work/above"
    comm -23 "$work/undef$i" "$work/below" | comm -12 - "$work/above" > "$work/up"
    if [ -s "$work/up" ]; then
        problems=1
        echo "$(basename "${libs[$i]}") needs symbols that only a library of its layer or above defines:"
        c++filt < "$work/up" | sed 's/^/  /'
    fi
done

if [ "$problems" -ne 0 ]; then
    echo "check-links: calls that point up the layers (lowest first: platform, data, services, play, screens," \
         "garage and challenges, app)" >&2
    exit 1
fi
echo "check-links: ${#libs[@]} libraries use only their own layer and the ones below"
