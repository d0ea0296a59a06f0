"""python3 -m zanto plot RUNDIR: the figures of a run as files;
python3 -m zanto report RUNDIR: its calculation report.

    python3 -m zanto plot RUNDIR [--json FILE] [--svg] [--out DIR] [--quiet]
    python3 -m zanto report RUNDIR [--json FILE] [--html FILE] [--pdf FILE] [--quiet]
    python3 -m zanto summary RUNDIR_OR_JSON
    python3 -m zanto serve [--port N] [--workspace DIR] [--host ADDRESS] [--open]
"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(prog="python3 -m zanto",
                                     description="Figures and summaries of ZANTO runs.")
    sub = parser.add_subparsers(dest="command", required=True)
    plot = sub.add_parser("plot", help="draw the figures of a run folder as PNG (and SVG)")
    plot.add_argument("rundir", type=Path, help="a run folder of 'zanto run'")
    plot.add_argument("--json", type=Path,
                      help="the run's JSON, when written already (else 'zanto export' reads it)")
    plot.add_argument("--out", type=Path, help="the folder of the figures (default RUNDIR/plots)")
    plot.add_argument("--svg", action="store_true", help="also write every figure as SVG")
    plot.add_argument("--quiet", action="store_true", help="do not list the files written")
    report = sub.add_parser("report", help="write the calculation report of a run folder (HTML, "
                                           "and PDF on request)")
    report.add_argument("rundir", type=Path, help="a run folder of 'zanto run'")
    report.add_argument("--json", type=Path,
                        help="the run's JSON, when written already (else 'zanto export' reads it)")
    report.add_argument("--html", type=Path,
                        help="the HTML file (default RUNDIR/report.html, unless only --pdf)")
    report.add_argument("--pdf", type=Path, help="also print the report as this PDF file")
    report.add_argument("--quiet", action="store_true", help="do not list the files written")
    summary = sub.add_parser("summary", help="print the summary of a run folder or JSON file")
    summary.add_argument("path", type=Path)
    # Listed for --help only: main() hands "serve" to the server's own parser.
    sub.add_parser("serve", help="serve the browser application (python3 -m zanto serve --help)",
                   add_help=False)
    return parser


def is_figure(path: Path) -> bool:
    """A file named as save_plots names its figures (zanto run clears the same
    ones from a run folder's plots/)."""
    return path.suffix in (".png", ".svg") and (
        path.stem.startswith(("profiles_", "layout_")) or path.stem == "py_curves")


def _plot(args) -> int:
    from ._optional import require
    matplotlib = require("matplotlib")
    matplotlib.use("Agg")  # files only: no display needed
    from . import load

    run = load(args.json) if args.json else load(args.rundir)
    out = args.out or args.rundir / "plots"
    # Figures of an earlier run of the folder would pass for this one's; the
    # folder's other files are the user's.
    if out.is_dir():
        for old in out.iterdir():
            if is_figure(old):
                old.unlink()
    formats = ("png", "svg") if args.svg else ("png",)
    written = run.save_plots(out, formats)
    if not args.quiet:
        for path in written:
            print(path)
    return 0


def _report(args) -> int:
    from . import load
    from .results import Run

    run = Run.from_json(args.json, args.rundir) if args.json else load(args.rundir)
    if run.folder is None:
        run.folder = args.rundir
    html = args.html
    if html is None and args.pdf is None:
        html = args.rundir / "report.html"
    written = run.report(html=html, pdf=args.pdf)
    if not args.quiet:
        for path in written.values():
            print(path)
    return 0


def main(argv=None) -> int:
    argv = sys.argv[1:] if argv is None else list(argv)
    if argv[:1] == ["serve"]:  # the server has options of its own
        from .serve import main as serve
        return serve(argv[1:])
    args = _parser().parse_args(argv)
    try:
        if args.command == "plot":
            return _plot(args)
        if args.command == "report":
            return _report(args)
        from . import load
        print(load(args.path).summary())
        return 0
    except Exception as error:  # one line on stderr, as the zanto command does
        print(f"python3 -m zanto {args.command}: {error}", file=sys.stderr)
        return 1


def plot_main() -> int:
    return main(["plot", *sys.argv[1:]])


if __name__ == "__main__":
    sys.exit(main())
