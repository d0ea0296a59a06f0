"""The content of the report, section by section, as the page's template
lays it out: the title block, the model, the results of every analysis,
stiffness estimations, warnings and messages, and the verification
statement. The interactive views (3D, profiles, curves) draw themselves from
the view data (:mod:`zanto.report.data`)."""

from __future__ import annotations

import os
from pathlib import Path
from typing import Dict, List, Optional

from .. import run_files
from . import model_tables, result_tables
from .data import STATUS_OK, analysis_title
from .numbers import floor_of
from .tables import Cell, Table, esc, label, num, txt
from .units import Units

# The files of a run folder, with what each holds.
RUN_FILES = (
    ("report.out", "the engine's report: input echo, results of every analysis, warnings"),
    ("summary.out", "the summary tables of the cap and the pile heads"),
    ("runtime.log", "the reading log, the iterations, warnings and the run status"),
    ("results.out", "the compact results data file"),
    ("case_status.out", "one outcome line per analysis"),
    ("plot.out", "curve data: load-settlement, torque-rotation, printed p-y curves"),
    ("curves.dat", "the curve data file (with curve output on)"),
    ("results.json", "the results as JSON (zanto run --json)"),
    ("plots", "the figures of zanto run --plot"),
)


def anchor(analysis_id: str) -> str:
    return "analysis-" + analysis_id.replace(" ", "-")


def status_table(run) -> Table:
    head = [label("Analysis"), label("Name"), label("Case status"), label("Outcome")]
    rows = []
    for a in run.to_dict()["analyses"]:
        s = a.get("status") or {}
        code = s.get("code")
        cls = "" if code in STATUS_OK else "failed"
        rows.append([Cell(f"<a href=\"#{anchor(a['id'])}\">{esc(a['id'])}</a>", cls),
                     txt(analysis_title(a).split(": ", 1)[-1], cls),
                     txt("–" if code is None else code, ("num " + cls).strip()),
                     txt(s.get("text", "not finished"), cls)])
    return Table("Analyses and their case status", head, rows, id="status-table",
                 note=esc("Case status 1: completed; 2: a solution for part of the load only; "
                          "3, 6, 7: no solution (see the engine's report). Analyses that did "
                          "not complete are in red."))


def files_table(run, extra: Dict[str, str]) -> Table:
    folder = run.run_folder
    rows = []
    for name, what in RUN_FILES:
        path = folder / name if folder else None
        there = path is not None and path.exists()
        rows.append([txt(name), txt(what), txt(str(path) if there else "not written",
                                                "" if there else "missing")])
    for name, path in extra.items():
        rows.append([txt(Path(path).name), txt(name), txt(str(path))])
    return Table("Where the files of the run are", [label("File"), label("What is in it"),
                                                    label("Path")], rows, id="files-table")


def _record(run, a: dict, view_analysis: dict, plate: Optional[dict],
            groups: Dict[int, dict]) -> dict:
    """The analysis as the result tables read it: the run's piles (reactions
    on the cap), or those of the plate."""
    record = {"id": a["id"], "kind": a["kind"], "load": view_analysis.get("load"),
              "displacement": view_analysis.get("displacement"),
              "passive": view_analysis.get("passive"), "piles": a.get("piles") or []}
    if plate is not None and not record["piles"]:
        from .data import _Context, _plate_piles  # the same conversion as the views
        record["piles"] = _plate_piles(_Context.of_run(run, None), plate)
    return record


def analysis_sections(run, view: dict, units: Units) -> List[dict]:
    plates = run_files.read_plate(run.run_folder) if run.run_folder else {}
    groups = {g["group"]: g for g in run.model.get("pile_groups", [])}
    dims = run.dimensions
    out = []
    for a, va in zip(run.to_dict()["analyses"], view["analyses"]):
        envelope = "envelope" in a["kind"]
        section = {"id": a["id"], "anchor": anchor(a["id"]), "title": va["title"],
                   "status": va["status"], "tables": [], "notes": []}
        plate = plates.get(a["id"])
        record = _record(run, a, va, plate, groups)
        if va.get("load") is None:
            section["notes"].append("This analysis wrote no results (see its case status).")
            out.append(section)
            continue
        if plate is not None:
            caption = "Load at the origin and displacement of the plate there"
            section["notes"].append(
                f"Flexible cap, analysed as a plate: results of the last converged increment, "
                f"{100.0 * (plate.get('load_fraction') or 0.0):g} % of the load. The engine "
                "writes no tables along the piles for a flexible cap.")
        else:
            caption = "Load and displacement of the cap at the origin"
        section["tables"].append(result_tables.cap_table(va["load"], va["displacement"], dims,
                                                         units, caption,
                                                         f"cap-{section['anchor']}"))
        passive = result_tables.passive_table(record, groups, dims, units)
        if passive is not None:
            section["tables"].append(passive)
        settlement = result_tables.settlement_table(a, units)
        if settlement is not None:
            section["tables"].append(settlement)
        if record["piles"]:
            section["tables"] += result_tables.head_tables(record, groups, dims, units, envelope)
            if dims == 3:
                rows = result_tables.row_sums(record, groups, units)
                if rows is not None and not envelope:
                    section["tables"].append(rows)
            along = result_tables.along_piles(record, groups, dims, units)
            if along is not None:
                section["tables"].append(along)
        if plate is not None:
            section["tables"] += result_tables.plate_tables(record, plate, units)
        if section["status"]["code"] == 2:
            section["notes"].append("A solution for part of the load only: the results are "
                                    "those of the last load step that converged.")
        out.append(section)
    return out


_DOF = ("X", "Y", "Z", "θX", "θY", "θZ")
_DOF_2D = ("X", "Y", "θZ")


def _matrix(caption: str, matrix: List[List[float]], units: Units, dims: int) -> Table:
    names = _DOF_2D if dims == 2 else _DOF
    rotational = {i for i, n in enumerate(names) if n.startswith("θ")}

    def kind(i, j):
        r = (i in rotational) + (j in rotational)
        return ("translational_stiffness", "force", "rotational_stiffness")[r]

    floors: Dict[str, float] = {}
    for i, row in enumerate(matrix):
        for j, v in enumerate(row):
            floors.setdefault(kind(i, j), 0.0)
            floors[kind(i, j)] = max(floors[kind(i, j)], floor_of([v]))
    head = [label("")] + [label(n) for n in names]
    rows = [[txt(names[i])] + [num(v, floors[kind(i, j)]) for j, v in enumerate(row)]
            for i, row in enumerate(matrix)]
    note = (f"Units: translation by translation {units.html('translational_stiffness')}, "
            f"translation by rotation {units.html('force')}/rad, rotation by rotation "
            f"{units.html('rotational_stiffness')}/rad; at the origin.")
    return Table(caption, head, rows, note=note, cls="matrix")


def stiffness_sections(run, units: Units) -> List[dict]:
    out = []
    for a in run.to_dict()["analyses"]:
        e = a.get("estimation")
        if not e:
            continue
        tables = []
        for f in e.get("cap_flexibility", []):
            head = [label("Level"), label("Load"), label("Displacement in its direction")] + \
                   [label(n) for n in (_DOF_2D if run.dimensions == 2 else _DOF)]
            rows = []
            for lv in f["levels"]:
                if lv["skipped"] or lv["failed"]:
                    rows.append([txt(lv["level"]), txt("skipped: no load" if lv["skipped"]
                                                       else "failed", "failed")])
                    continue
                floor = floor_of(lv["displacement"])
                rows.append([txt(lv["level"], "num"), num(lv["load"]),
                             num(lv["displacement_dof"])]
                            + [num(v, floor) for v in lv["displacement"]])
            tables.append(Table(f"Cap flexibility: {f['name'].lower()}", head, rows))
        for m in e.get("cap_stiffness", []):
            tables.append(_matrix(f"Cap stiffness matrix, level {m['level']} (load factor "
                                  f"{m['factor']:g})", m["stiffness"], units, run.dimensions))
        for m in e.get("foundation_stiffness", []):
            if m.get("failed"):
                continue
            tables.append(_matrix(f"Foundation stiffness matrix, point {m['point']} (load "
                                  f"factor {m['factor']:g})", m["stiffness"], units,
                                  run.dimensions))
        outcomes = e.get("outcomes", [])
        if outcomes:
            rows = [[txt(o["run"]), txt(o["status"], "num" if o["status"] in STATUS_OK
                                        else "num failed"), txt(o["text"])] for o in outcomes]
            tables.append(Table("Estimation runs", [label("Run"), label("Status"),
                                                    label("Outcome")], rows))
        out.append({"title": analysis_title(a), "tables": tables})
    return out


def warnings_of(run, view: dict) -> List[dict]:
    titles = {a["id"]: a["title"] for a in view["analyses"]}
    found = run_files.read_warnings(run.run_folder) if run.run_folder else []
    return [{"analysis": titles.get(w["analysis"], "Before the analyses"), "text": w["text"],
             "failure": "FAIL" in w["text"]} for w in found]


def model_section(run, model, units: Units) -> List[Table]:
    return model_tables.model_tables(model, run, units) if model is not None else []


def relative(path: Path, start: Optional[Path]) -> str:
    if start is None:
        return str(path)
    try:
        return os.path.relpath(path, start)
    except ValueError:
        return str(path)
