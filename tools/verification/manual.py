"""The verification manual (docs/verification.md), its figures and the line
of the README that states the largest error. Everything written here depends
only on the cases and the engine's results: no dates, no paths of this
machine, numbers in fixed formats, figures without a time stamp."""

from __future__ import annotations

import math
from dataclasses import dataclass
from pathlib import Path
from typing import Dict, List, Sequence

import numpy as np
from matplotlib.figure import Figure

from model import Case, Row

README_PREFIX = "[The verification manual](docs/verification.md)"


@dataclass
class StudyResult:
    case: Case
    rows: Dict[int, Row]  # the followed quantity at each number of increments


def number(case: Case) -> int:
    return int(case.slug.split("_", 1)[0])


def value(v: float) -> str:
    """Five significant digits (six for values from 1E+05), the same text on
    every machine."""
    if v == 0.0:
        return "0"
    magnitude = abs(v)
    if 1.0e-4 <= magnitude < 1.0e6:
        decimals = max(0, 4 - int(math.floor(math.log10(magnitude))))
        text = f"{v:.{decimals}f}"
    else:
        text = f"{v:.4e}"
    return text[1:] if text.startswith("-") and float(text) == 0.0 else text


def percent(fraction: float, signed: bool = True) -> str:
    if not signed:
        return f"{100.0 * fraction:g} %"
    text = f"{100.0 * fraction:+.3f}"
    return ("0.000" if text in ("+0.000", "-0.000") else text) + " %"


def _largest(results, kind: str):
    rows = [(c, r) for c, _, rs in results if c.kind == kind for r in rs]
    return max(rows, key=lambda cr: abs(cr[1].error)) if rows else None


def readme_line(results) -> str:
    cases = len(results)
    quantities = sum(len(rows) for _, _, rows in results)
    worst_case, worst = _largest(results, "closed form")
    text = (f"{README_PREFIX} reruns {cases} reference cases ({quantities} quantities) through "
            f"`zanto run` with `make verify`: the largest error against closed forms, statics and "
            f"published formulas is {abs(100.0 * worst.error):.2f} % (verification "
            f"{number(worst_case)}, {worst_case.title[:1].lower() + worst_case.title[1:]})")
    solution = _largest(results, "independent solution")
    if solution is not None:
        text += (f", against an independent solution of a nonlinear pile "
                 f"{abs(100.0 * solution[1].error):.2f} %")
    test = _largest(results, "load test")
    if test is not None:
        text += (f", against the published load test "
                 f"{abs(100.0 * test[1].error):.1f} %")
    return text + "."


def record(results, version: str) -> dict:
    """What the report of a run quotes of the verification, as data
    (docs/verification.json): the counts, the largest errors and the line
    of the README without its link."""
    worst_case, worst = _largest(results, "closed form")
    out = {
        "engine_version": version,
        "cases": len(results),
        "quantities": sum(len(rows) for _, _, rows in results),
        "outside_tolerance": sum(1 for _, _, rows in results for r in rows if not r.passed),
        "largest_error": {"percent": round(abs(100.0 * worst.error), 2),
                          "case": number(worst_case), "title": worst_case.title,
                          "against": "closed forms, statics and published formulas"},
        "manual": "docs/verification.md",
    }
    solution = _largest(results, "independent solution")
    if solution is not None:
        out["independent_solution"] = {"percent": round(abs(100.0 * solution[1].error), 2),
                                       "case": number(solution[0]),
                                       "title": solution[0].title}
    test = _largest(results, "load test")
    if test is not None:
        out["load_test"] = {"percent": round(abs(100.0 * test[1].error), 1),
                            "case": number(test[0]), "title": test[0].title}
    line = readme_line(results)
    out["statement"] = ("The verification manual" + line[len(README_PREFIX):]).replace("`", "")
    return out


INTRO = """\
# Verification manual

<!-- Written by tools/verification/verify.py (make verify): edit the cases there and in
examples/verification, not this file. -->

Every case below is an input data file in [`examples/verification/`](../examples/verification/)
that the engine runs as any model, through `zanto run`. Each deck names its reference in its title
lines and, after its last record (where the engine reads nothing), cites it in full: author, year,
title and the equation or table used, with the derivation and the reference values. The reference
values are computed again, from the same published formulas and beam theory, by
`tools/verification/references.py`, which shares nothing with the engine; the values quoted in
the decks are checked against them. Where no closed form exists (piles on nonlinear p-y curves,
alone or under a rigid cap) the reference is the same governing equation with the published
curves, solved there by a method of its own: collocation with mesh refinement (SciPy's
`solve_bvp`), and for the cap Newton's method on its equilibrium.

`make verify` builds the engine, runs every case, compares, and writes this manual, its figures
(`docs/verification/`) and the line of the README that gives the largest error. `make test` runs
the same cases on the test build and fails when a result leaves its tolerance or when this manual
is no longer what the engine gives: a change of the results must be accompanied by
`make verify` and a commit of the new manual.

- **Error** is (engine − reference) / |reference|, or, where the quantity says so ("error /
  largest translation", "largest difference / (Kii Kjj)^(1/2)"), the difference divided by that
  scale. **Tolerance** is the largest error accepted; a case outside it fails `make verify` and
  `make test`.
- The lateral solution is a finite-difference solution with 100 increments per pile. Its
  tolerances follow from the discretisation: the scheme is of second order, and the section
  [Discretisation](#discretisation) shows single-pile cases at 25, 50 and 100 increments and
  the error that the sequence predicts at 100 increments.
- Piles whose head is at the ground surface are given the ground 1 mm above the head
  (`ground` −0.001). The head node carries the soil of its half increment either way, as the
  continuous beam does: a head exactly at the ground takes the p-y curve at the surface,
  approached from below.
- Moments have the sign of the result tables, M = −EI d²y/dx² with x along the pile from its
  head down; slopes are dy/dx, the rotation of the cap.
"""


def _results_table(results) -> List[str]:
    lines = ["## Results", "",
             "| Case | Quantity | Reference | Engine | Error | Tolerance | Pass |",
             "|---|---|---:|---:|---:|---:|---|"]
    for case, _, rows in results:
        for i, r in enumerate(rows):
            name = f"{number(case)}. {case.title}" if i == 0 else ""
            unit = f" ({r.unit})" if r.unit else ""
            lines.append(f"| {name} | {r.name}{unit} | {value(r.reference)} | {value(r.engine)} | "
                         f"{percent(r.error)} | {percent(r.tolerance, False)} | "
                         f"{'yes' if r.passed else '**no**'} |")
    return lines + [""]


def _case_sections(results) -> List[str]:
    lines = ["## The cases", ""]
    for case, _, _ in results:
        deck = f"examples/verification/{case.slug}.dat"
        lines += [f"### {number(case)}. {case.title}", "", case.summary, "",
                  f"Reference: {case.reference}. Model, derivation and reference values: "
                  f"[`{deck}`](../{deck}).", ""]
        for note in case.notes:
            lines += [note, ""]
        if case.profile is not None:
            lines += [f"![Deflection and moment along the pile: the engine and "
                      f"{case.profile.label}](verification/{case.slug}.png)", ""]
    return lines


def _study_table(studies: Sequence[StudyResult]) -> List[str]:
    if not studies:
        return []
    ns = list(studies[0].rows)
    head = " | ".join(f"Error at {n}" for n in ns)
    lines = ["## Discretisation", "",
             "The same decks at fewer increments (the pile property's number of increments "
             "changed, nothing else). Halving the increment divides the error by about four, the "
             "mark of a second-order scheme; Richardson's extrapolation of the last two, "
             "(error at 50 − error at 100) / 3, is the error to expect at 100 increments.", "",
             f"| Case | Quantity | {head} | Ratio {ns[0]}/{ns[1]} | Ratio {ns[1]}/{ns[2]} | "
             f"Expected at {ns[2]} |",
             "|---|---|" + "---:|" * (len(ns) + 3)]
    for s in studies:
        e = [s.rows[n].error for n in ns]
        row = next(iter(s.rows.values()))
        ratios = [e[i] / e[i + 1] if e[i + 1] != 0.0 else float("nan") for i in range(2)]
        lines.append(f"| {number(s.case)}. {s.case.title} | {row.name} | " +
                     " | ".join(percent(x) for x in e) +
                     f" | {ratios[0]:.2f} | {ratios[1]:.2f} | {percent((e[1] - e[2]) / 3.0)} |")
    return lines + [""]


def _pending(pending: Sequence[str]) -> List[str]:
    if not pending:
        return []
    lines = ["## Not yet verified", ""]
    for p in pending:
        lines += [p, ""]
    return lines


def markdown(results, studies, pending) -> str:
    lines = [INTRO] + _results_table(results) + _case_sections(results) + _study_table(studies)
    lines += _pending(pending)
    return "\n".join(lines).rstrip("\n") + "\n"


def save_profile(case: Case, run, path: Path) -> None:
    """Deflection and moment along the pile, the engine's line (from the
    package's own profile plot) and the reference dashed."""
    reference = case.profile
    fig = Figure(figsize=(8.0, 6.0), layout="constrained")
    axes = fig.subplots(1, 2, sharey=True)
    run.plot_profiles(pile=reference.pile, analysis=reference.analysis,
                      quantities=["deflection", "moment"], axes=axes, vertical="x", soil=False)
    xs = np.linspace(0.0, reference.length, 401)
    for ax, curve in zip(axes, (reference.deflection, reference.moment)):
        for line in ax.get_lines():
            if line.get_label().startswith("pile group"):
                line.set_label("engine")
        ax.plot(curve(xs), xs, linestyle="--", color="black", linewidth=1.0, label=reference.label)
        if reference.ground is not None:
            ax.axhline(reference.ground, color="saddlebrown", linewidth=0.8, linestyle=":",
                       label="ground surface")
        ax.legend(loc="lower right", fontsize="small")
    fig.suptitle(f"{number(case)}. {case.title}", fontsize="medium")
    fig.savefig(path, dpi=90, metadata={"Software": None})
