#!/usr/bin/env python3
"""Draws the figures of docs/sections.md: for every description in
examples/sections/, the section, its moment-curvature curves and its
interaction diagram (docs/images/section_<name>.png; a section that differs
about its two axes also gets section_<name>_y.png).

    PYTHONPATH=python python3 tools/section-figures.py [--engine PATH]

The engine is the zanto command (default: as the package finds it)."""

import argparse
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "python"))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", help="the zanto command")
    parser.add_argument("--out", type=Path, default=ROOT / "docs" / "images")
    args = parser.parse_args()
    import matplotlib
    matplotlib.use("Agg")
    import zanto
    from zanto.sections.plots import differs_about_y
    args.out.mkdir(parents=True, exist_ok=True)
    for path in sorted((ROOT / "examples" / "sections").glob("*.json")):
        section = zanto.sections.from_json(path, engine=args.engine)
        axes = ["z", "y"] if differs_about_y(section.results) else ["z"]
        for axis in axes:
            name = f"section_{path.stem}" + ("" if axis == "z" else "_y") + ".png"
            section.plot(axis=axis).savefig(args.out / name, dpi=90)
            print(args.out / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
