"""Runs the verification cases of examples/verification through the zanto
command, compares every result with its reference and writes the
verification manual.

    verify.py [--engine ZANTO] [--work DIR]          writes docs/verification.md,
                                                     its figures, the README line and
                                                     docs/verification.json
    verify.py --check [--engine ZANTO] [--work DIR]  writes them into DIR and fails
                                                     when the committed ones differ

Exit status 0 when every quantity is within its tolerance (and, with
--check, the manual and the README line are up to date), 1 otherwise.
"""

from __future__ import annotations

import argparse
import difflib
import json
import os
import subprocess
import sys
from pathlib import Path
from typing import Dict, List, Tuple

# Nothing is written into the source tree but the manual, its figures, the
# README line and the record that reports quote (docs/verification.json).
sys.dont_write_bytecode = True

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
sys.path.insert(0, str(SOURCE / "python"))
sys.path.insert(0, str(HERE))
os.environ.setdefault("MPLBACKEND", "Agg")

import zanto  # noqa: E402

import cases as case_table  # noqa: E402
import manual  # noqa: E402
from model import Case, Row  # noqa: E402

DECKS = SOURCE / "examples" / "verification"
MANUAL = SOURCE / "docs" / "verification.md"
FIGURES = SOURCE / "docs" / "verification"
README = SOURCE / "README.md"
RECORD = SOURCE / "docs" / "verification.json"

# A reference value quoted in a deck must agree with the computed one to the
# five significant digits it is written with.
QUOTE_TOLERANCE = 6.0e-5


def quoted_values(deck: Path) -> Dict[str, float]:
    """The reference values a deck quotes after its last record: the lines
    below "REFERENCE VALUES" up to the next blank line, each a key and, after
    its last "=", the value."""
    values: Dict[str, float] = {}
    inside = False
    for line in deck.read_text(encoding="utf-8").splitlines():
        if line.startswith("REFERENCE VALUES"):
            inside = True
            continue
        if inside:
            if not line.strip():
                break
            key = line.split()[0]
            values[key] = float(line.rsplit("=", 1)[1].split()[0])
    return values


def quote_problems(case: Case, rows: List[Row]) -> List[str]:
    quoted = quoted_values(DECKS / f"{case.slug}.dat")
    problems = []
    for row in rows:
        if row.key not in quoted:
            problems.append(f"{case.slug}: the deck quotes no reference value for {row.key}")
        elif abs(quoted[row.key] - row.reference) > QUOTE_TOLERANCE * abs(row.reference):
            problems.append(f"{case.slug}: the deck quotes {row.key} = {quoted[row.key]:.6g}, "
                            f"the reference is {row.reference:.6g}")
    for key in sorted(set(quoted) - {r.key for r in rows}):
        problems.append(f"{case.slug}: the deck quotes {key}, which is not compared")
    return problems


def deck_warnings(engine: str, deck: Path) -> List[str]:
    """zanto check on a deck: a verification model must read without warning."""
    done = subprocess.run([engine, "check", "--quiet", str(deck)], capture_output=True,
                          text=True, check=False)
    if done.returncode == 0:
        return []
    return [f"{deck.name}: zanto check exits with {done.returncode}: {done.stderr.strip()}"]


def run_case(case: Case, engine: str, work: Path) -> Tuple[zanto.Run, List[Row]]:
    run = zanto.run(DECKS / f"{case.slug}.dat", out=work / case.slug, engine=engine)
    bad = [a for a, s in zip(run.status["analysis"], run.status["status"]) if s not in (1, 9)]
    if bad:
        raise RuntimeError(f"{case.slug}: analyses that did not complete: {', '.join(bad)}")
    return run, case.rows(run)


def run_study(case: Case, engine: str, work: Path, rows: List[Row]) -> manual.StudyResult:
    """The error of the study's quantity at each number of increments."""
    text = (DECKS / f"{case.slug}.dat").read_text(encoding="utf-8")
    if text.count(case.study.line + " ") != 1:
        raise RuntimeError(f"{case.slug}: the record '{case.study.line}' is not in the deck once")
    errors = {}
    for n in case.study.increments:
        if case.study.template.format(n=n) == case.study.line:
            picked = rows
        else:
            coarse = text.replace(case.study.line + " ", case.study.template.format(n=n) + " ")
            picked = case.rows(zanto.run(coarse, out=work / f"{case.slug}_n{n}", engine=engine))
        row = next(r for r in picked if r.key == case.study.key)
        errors[n] = row
    return manual.StudyResult(case, errors)


def readme_line(text: str) -> str:
    lines = [l for l in text.splitlines() if l.startswith(manual.README_PREFIX)]
    return lines[0] if len(lines) == 1 else ""


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", help="the zanto command (default: as the package finds it)")
    parser.add_argument("--work", default=str(SOURCE / "build" / "verification"),
                        help="folder of the runs (and, with --check, of the manual written)")
    parser.add_argument("--check", action="store_true",
                        help="fail when docs/verification.md or the README line differ")
    args = parser.parse_args(argv)
    engine = zanto.find_engine(args.engine)
    work = Path(args.work).resolve()
    work.mkdir(parents=True, exist_ok=True)

    problems: List[str] = []
    results = []
    studies = []
    for case in case_table.all_cases():
        problems += deck_warnings(engine, DECKS / f"{case.slug}.dat")
        run, rows = run_case(case, engine, work)
        problems += quote_problems(case, rows)
        results.append((case, run, rows))
        if case.study is not None:
            studies.append(run_study(case, engine, work, rows))

    figures = work / "figures" if args.check else FIGURES
    figures.mkdir(parents=True, exist_ok=True)
    for case, run, _ in results:
        if case.profile is not None:
            manual.save_profile(case, run, figures / f"{case.slug}.png")
    text = manual.markdown(results, studies, case_table.pending())
    line = manual.readme_line(results)
    version = subprocess.run([engine, "--version"], capture_output=True, text=True,
                             check=False).stdout.split()[-1]
    record = json.dumps(manual.record(results, version), indent=2, ensure_ascii=False) + "\n"

    failed = [(c, r) for c, _, rows in results for r in rows if not r.passed]
    for c, r in failed:
        problems.append(f"{c.slug}: {r.name}: engine {r.engine:.6g}, reference {r.reference:.6g}, "
                        f"error {100 * r.error:+.3f} % outside {100 * r.tolerance:g} %")

    if args.check:
        (work / "verification.md").write_text(text, encoding="utf-8")
        committed = MANUAL.read_text(encoding="utf-8") if MANUAL.is_file() else ""
        if committed != text:
            diff = difflib.unified_diff(committed.splitlines(), text.splitlines(),
                                        "docs/verification.md", "as computed now", lineterm="",
                                        n=1)
            problems.append("docs/verification.md is not what the engine gives now (run "
                            "make verify and commit it):\n" + "\n".join(diff))
        if readme_line(README.read_text(encoding="utf-8")) != line:
            problems.append(f"README.md: the verification line should read:\n{line}")
        (work / "verification.json").write_text(record, encoding="utf-8")
        if not RECORD.is_file() or RECORD.read_text(encoding="utf-8") != record:
            problems.append("docs/verification.json is not what the engine gives now (run make "
                            "verify and commit it)")
    else:
        MANUAL.write_text(text, encoding="utf-8")
        RECORD.write_text(record, encoding="utf-8")
        readme = README.read_text(encoding="utf-8")
        old = readme_line(readme)
        if not old:
            problems.append(f"README.md has no line starting with {manual.README_PREFIX!r}")
        elif old != line:
            README.write_text(readme.replace(old, line, 1), encoding="utf-8")

    total = sum(len(rows) for _, _, rows in results)
    print(f"verification: {len(results)} cases, {total} quantities, {len(failed)} outside their "
          f"tolerance; {line[len(manual.README_PREFIX):].strip()}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
