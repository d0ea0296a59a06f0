"""python3 -m zanto.sections plot SECTION.json [--out DIR] [--svg] [--quiet]:
the figures of a section's results (the JSON of ``zanto section --json``), one
per bending axis: the section, its moment-curvature curves and its
interaction diagram."""

from __future__ import annotations

import argparse
import json
import sys
from pathlib import Path


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m zanto.sections",
                                     description="Figures of ZANTO sections.")
    sub = parser.add_subparsers(dest="command", required=True)
    plot = sub.add_parser("plot", help="draw the figures of a section's JSON as PNG (and SVG)")
    plot.add_argument("json", type=Path, help="the JSON of zanto section --json")
    plot.add_argument("--out", type=Path, help="the folder of the figures (default: the JSON's)")
    plot.add_argument("--svg", action="store_true", help="also write every figure as SVG")
    plot.add_argument("--quiet", action="store_true", help="do not list the files written")
    args = parser.parse_args(argv)
    try:
        import matplotlib
        matplotlib.use("Agg")  # files only: no display needed
        from .plots import save_section_plots
        results = json.loads(args.json.read_text(encoding="utf-8"))
        out = args.out or args.json.parent
        formats = ("png", "svg") if args.svg else ("png",)
        for path in save_section_plots(results, out, formats):
            if not args.quiet:
                print(path)
        return 0
    except Exception as error:  # one line on stderr, as the zanto command does
        print(f"python3 -m zanto.sections {args.command}: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
