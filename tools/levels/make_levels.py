#!/usr/bin/env python3
"""Writes the pack levels: each level's scene (assets/Scenes/P<pack>_<n>.json)
and the route that proves it can be driven (tools/levels/routes/P<pack>_<n>.json).

The shared building blocks (paths, levels, the packs' looks) are in blocks.py;
each pack's courses are in pack1.py to pack4.py.

Run from anywhere:  python3 tools/levels/make_levels.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import blocks  # noqa: E402
# The building blocks under the names the daily challenges' generator (challenges.py) takes them by.
from blocks import ROUTES, SCENES, Level, Path, start  # noqa: E402,F401
import pack1  # noqa: E402
import pack2  # noqa: E402
import pack3  # noqa: E402
import pack4  # noqa: E402
import props  # noqa: E402

PACKS = (pack1, pack2, pack3, pack4)


def all_levels():
    return [L for p in PACKS for L in p.levels()]


def main():
    os.makedirs(blocks.ROUTES, exist_ok=True)
    blocks.write_parked_car_colours()
    props.write_props()
    for L in all_levels():
        L.verges().write()


if __name__ == "__main__":
    main()
