"""What a run folder tells beyond the results that ``zanto export`` reads:
the passive resistance of an embedded cap (the summary file), the plate of a
flexible cap (the report), the warnings of the runtime log and the date of
the analysis. The files are those ``zanto run`` writes into a run folder
(``report.out``, ``summary.out``, ``runtime.log``); a file that is not there
reads as having nothing.

Every file is read a line at a time, each line cut at :data:`LINE_LIMIT`
characters, so that a report of tens of megabytes costs no more memory than
its longest block.
"""

from __future__ import annotations

import re
from pathlib import Path
from typing import Dict, Iterator, List, Optional

LINE_LIMIT = 65536

REPORT = "report.out"
SUMMARY = "summary.out"
RUNTIME_LOG = "runtime.log"

_HEADING = re.compile(r"\s*LOAD (CASE|COMB\.)( ENV)?\s*:\s*(\d+)\s*$")
_WARNING_BANNERS = ("**** WARNING ****", "** WARNING **", "**** FATAL ERROR ****")
_DATE = re.compile(r"\s*Date:\s*(.+?)\s+Time:\s*(\S+)")
_COMPONENTS_3D = ("x", "y", "z")


def _lines(path: Path) -> Iterator[str]:
    try:
        with open(path, encoding="latin-1", newline="") as f:
            while True:
                line = f.readline(LINE_LIMIT)
                if not line:
                    return
                if not line.endswith("\n"):  # the rest of an overlong line
                    while (rest := f.readline(LINE_LIMIT)) and not rest.endswith("\n"):
                        pass
                yield line.rstrip("\r\n")
    except (FileNotFoundError, IsADirectoryError, PermissionError):
        return


def analysis_id(line: str) -> Optional[str]:
    """The id of the analysis a heading line of the report, summary or log
    opens ("LOAD CASE :     1" is "case 1", "LOAD COMB. ENV : 2" is
    "combination envelope max"), None for any other line."""
    m = _HEADING.match(line)
    if m is None:
        return None
    kind = "case" if m.group(1) == "CASE" else "combination"
    number = int(m.group(3))
    if m.group(2):
        return f"{kind} envelope {'min' if number == 1 else 'max'}"
    return f"{kind} {number}"


def _numbers(line: str) -> List[float]:
    out = []
    for token in line.split():
        try:
            out.append(float(token.replace("D", "E")))
        except ValueError:
            return []
    return out


def read_passive(folder: Path) -> Dict[str, dict]:
    """The passive resistance of an embedded cap per analysis id, from the
    summary file's "* PASIVE RESISTANCE IN PILE CAP *" blocks: the magnitudes
    of the horizontal force along Y (and Z, three dimensions) and the X of
    its resultant, ``{"y": ..., "z": ..., "position": ...}``. The force acts
    against the movement of the cap."""
    out: Dict[str, dict] = {}
    current = None
    lines = _lines(Path(folder) / SUMMARY)
    for line in lines:
        heading = analysis_id(line)
        if heading is not None:
            current = heading
            continue
        if "PASIVE RESISTANCE IN PILE CAP" not in line or current is None:
            continue
        for following in lines:
            values = _numbers(following)
            if values:
                if len(values) == 3:
                    out[current] = {"y": values[0], "z": values[1], "position": values[2]}
                elif len(values) == 2:
                    out[current] = {"y": values[0], "position": values[1]}
                break
    return out


def _table(lines: Iterator[str], columns: int) -> List[List[float]]:
    """Rows of `columns` numbers: lines of text (headings) and blank lines
    before the first row are passed over; the first line after it that is
    not such a row ends the table."""
    rows: List[List[float]] = []
    for line in lines:
        values = _numbers(line)
        if len(values) == columns:
            rows.append(values)
        elif rows or values:
            break
    return rows


def _vector(lines: Iterator[str]) -> List[float]:
    for line in lines:
        values = _numbers(line)
        if values:
            return values
    return []


def read_plate(folder: Path) -> Dict[str, dict]:
    """The flexible cap of every analysis that was solved as a plate, from
    the report, per analysis id. Coordinates and displacements are in the
    model's axes (the plate's x runs along Z, its y along Y, its z upwards):

    - ``nodes``: ``{"y": [...], "z": [...]}``, the plan position of every
      node; ``elements``: per 8-node element its nodes (0-based), corners
      first, counter-clockwise, then the mid-side nodes;
    - of the last converged increment: ``load_fraction``; ``displacement``
      ``{"ux": [...], "uy": [...], "uz": [...]}`` per node (X down: ux is
      the settlement); ``origin``, the plate's displacement at the cap
      origin (ux ... rz); ``pile_heads``, per pile group its head
      displacement (ux ... rz) and the force it exerts on the cap (fx ...
      mz), global axes; ``pile_force_sum`` (moved to the origin) and
      ``applied_load``;
    - ``stress_extremes``: ``{"max": {...}, "min": {...}}``, per stress
      resultant (``sigma_xx`` ... ``shear_yz``, plate axes) its value,
      element and Gauss point.
    """
    out: Dict[str, dict] = {}
    current: Optional[str] = None
    plate: Optional[dict] = None
    lines = _lines(Path(folder) / REPORT)
    for line in lines:
        heading = analysis_id(line)
        if heading is not None:
            current, plate = heading, None
            continue
        text = line.strip()
        if text.startswith("PLATE MODEL OF THE CAP") and current is not None:
            plate = out.setdefault(current, {"nodes": {"y": [], "z": []}, "elements": []})
        elif plate is None:
            continue
        elif text.startswith("ELEMENT   PROPERTY"):
            plate["elements"] = [[int(v) - 1 for v in row[2:]] for row in _table(lines, 10)]
        elif text == "NODAL POINT COORDINATES":
            rows = _table(lines, 3)
            plate["nodes"] = {"z": [r[1] for r in rows], "y": [r[2] for r in rows]}
        elif text.startswith("STEP =") and "TIME =" in text:
            plate["load_fraction"] = float(text.split("TIME =")[1])
        elif text == "DISPLACEMENTS":
            rows = _table(lines, 7)
            plate["displacement"] = {"ux": [-r[3] for r in rows], "uy": [r[2] for r in rows],
                                     "uz": [r[1] for r in rows]}
        elif text.startswith("PILE GROUPS: HEAD DISPLACEMENTS AND FORCES"):
            displacements = _table(lines, 7)
            forces = _table(lines, 7)
            keys_u = ("ux", "uy", "uz", "rx", "ry", "rz")
            keys_f = ("fx", "fy", "fz", "mx", "my", "mz")
            plate["pile_heads"] = [
                {"group": int(d[0]), "displacement": dict(zip(keys_u, d[1:])),
                 "force": dict(zip(keys_f, f[1:]))}
                for d, f in zip(displacements, forces)]
        elif text == "DISPLACEMENT OF THE PLATE AT THE CAP ORIGIN":
            plate["origin"] = dict(zip(("ux", "uy", "uz", "rx", "ry", "rz"), _vector(lines)))
        elif text.startswith("SUM OF THE PILE FORCES"):
            plate["pile_force_sum"] = dict(zip(("fx", "fy", "fz", "mx", "my", "mz"),
                                               _vector(lines)))
        elif text == "APPLIED LOAD AT THE CAP ORIGIN":
            plate["applied_load"] = dict(zip(("fx", "fy", "fz", "mx", "my", "mz"),
                                             _vector(lines)))
        elif text in ("MAXIMUM STRESSES", "MINIMUM STRESSES"):
            plate.setdefault("stress_extremes", {})[text[:3].lower()] = _stress_extremes(lines)
    return {k: v for k, v in out.items() if "displacement" in v}


_STRESS_KEYS = ("sigma_xx", "sigma_yy", "sigma_xy", "moment_x", "moment_y", "moment_xy",
                "shear_xz", "shear_yz")


def _stress_extremes(lines: Iterator[str]) -> dict:
    """The block under "MAXIMUM STRESSES": a heading, then the lines STRESS,
    ELEM. and IP with one value per stress resultant."""
    found = {}
    for line in lines:
        words = line.split()
        if not words:
            if found:
                break
            continue
        if words[0] in ("STRESS", "ELEM.", "IP"):
            found[words[0]] = _numbers(" ".join(words[1:]))
        if len(found) == 3:
            break
    return {key: {"value": found["STRESS"][i], "element": int(found["ELEM."][i]),
                  "gauss_point": int(found["IP"][i])}
            for i, key in enumerate(_STRESS_KEYS)
            if all(len(found.get(k, ())) > i for k in ("STRESS", "ELEM.", "IP"))}


def read_warnings(folder: Path) -> List[dict]:
    """The warnings of the runtime log, each once per analysis (repetitions
    that differ only in their numbers, as along the load steps, are left
    out): ``{"analysis": id or None, "text": "WARNING: ..."}`` in the order
    of the log."""
    out: List[dict] = []
    seen = set()
    current: Optional[str] = None
    pending: Optional[str] = None

    def warn(text: str) -> None:
        key = (current, re.sub(r"\d", "", text))
        if key not in seen:
            seen.add(key)
            out.append({"analysis": current, "text": text})

    for line in _lines(Path(folder) / RUNTIME_LOG):
        text = " ".join(line.split())
        if not text:
            continue
        heading = analysis_id(line)
        if heading is not None:
            current, pending = heading, None
            continue
        if pending is not None:
            warn(pending + text)
            pending = None
            continue
        for banner in _WARNING_BANNERS:
            if text.startswith(banner):
                kind = "FATAL ERROR: " if "FATAL" in banner else "WARNING: "
                rest = text[len(banner):].strip()
                if rest:
                    warn(kind + rest)
                else:
                    pending = kind
                break
    return out


def read_log_tail(folder: Path, count: int = 8) -> List[str]:
    """The last ``count`` lines of the runtime log that hold text: the run
    status message, and before it an input error or the last warnings."""
    tail: List[str] = []
    for line in _lines(Path(folder) / RUNTIME_LOG):
        if line.strip():
            tail.append(line.rstrip())
            if len(tail) > count:
                del tail[0]
    return tail


def read_analysis_date(folder: Path) -> Optional[str]:
    """The date and time the engine stamped on the run ("December 13, 2026,
    22:15:25"), from the head of the runtime log; None when not there."""
    for i, line in enumerate(_lines(Path(folder) / RUNTIME_LOG)):
        m = _DATE.match(line)
        if m:
            return f"{m.group(1).strip()}, {m.group(2)}"
        if i > 40:
            break
    return None
