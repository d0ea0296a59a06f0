"""The results of a run as pandas DataFrames.

A :class:`Run` wraps the JSON that ``zanto run --json`` or ``zanto export
--json`` writes (its layout: ``docs/results-schema.json``). Analyses are
named by their id: ``"case 1"``, ``"combination 2"``, ``"case envelope
min"``, ``"combination envelope max"``.
"""

from __future__ import annotations

import json
from functools import cached_property
from pathlib import Path
from typing import Iterable, List, Optional, Union

from ._optional import LazyModule

pd = LazyModule("pandas")  # imported where a table is made

SCHEMA_VERSION = 1

# Displacement and force keys of the cap and the pile heads, in the order of
# the model: six in three dimensions, three in two.
DISPLACEMENTS_3D = ("ux", "uy", "uz", "rx", "ry", "rz")
FORCES_3D = ("fx", "fy", "fz", "mx", "my", "mz")
DISPLACEMENTS_2D = ("ux", "uy", "rz")
FORCES_2D = ("fx", "fy", "mz")


class Run:
    """The results of one run of the engine.

    Tables (pandas DataFrames, built when first asked for):

    - ``status``: one row per analysis: id, kind, number, name, case status
      code and text.
    - ``cap``: one row per analysis with results, indexed by its id: the load
      at the origin (fx ... mz) and the cap displacement (ux ... rz).
    - ``pile_heads``: analysis, pile, coordinates ("global" or "pile"), the
      displacements, the reactions (the forces the pile exerts on the cap)
      and the stress at the head.
    - ``profiles``: the long table along the piles: analysis, pile, node, x
      (from the head along the pile), depth (vertical model coordinate of the
      node) and one column per result column the engine wrote (NaN where it
      wrote none).
    - ``checks``: the design checks (empty without design data), long form:
      analysis, pile, depth, check, demand, capacity, utilization, rule;
      ``check_envelope``: per pile and check the largest utilization and the
      analysis and depth where it is; ``governing_checks``: the same per
      check over every pile.
    - ``settlement`` and ``group_settlement`` (with the axial interaction
      on): per analysis and pile the axial force and the own, interaction
      and total settlement; per analysis the group settlement, the single
      pile's at the mean load and their ratio; ``interaction_factors``.
    - ``extremes``, ``reduction_factors``, ``stiffness``, ``py_curves``,
      ``load_settlement_curves``, ``torque_rotation_curves``, ``columns``
      (the 25 result columns with headings and units) and ``pile_groups``.
    """

    def __init__(self, data: dict, folder: Optional[Union[str, Path]] = None):
        if not isinstance(data, dict) or "schema_version" not in data or "run" not in data:
            raise ValueError("not the results of a run: no schema_version and run")
        version = data.get("schema_version")
        if version != SCHEMA_VERSION:
            raise ValueError(
                f"results of schema version {version}; this package reads version {SCHEMA_VERSION}")
        self._data = data
        self.folder = Path(folder) if folder is not None else None

    @classmethod
    def from_json(cls, path: Union[str, Path], folder=None) -> "Run":
        """The run of a JSON file of ``zanto run --json`` or ``zanto export
        --json``; :class:`zanto.ZantoError` for any other file."""
        from .engine import ZantoError
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            return cls(data, folder)
        except (UnicodeDecodeError, json.JSONDecodeError, ValueError) as e:
            raise ZantoError(f"{path} is not the results JSON of a run: {e}") from None

    def __repr__(self) -> str:
        return (f"<zanto.Run {self.title!r}: {len(self.analyses)} analyses, "
                f"run status {self.run_status}>")

    # Run and model ---------------------------------------------------------

    def to_dict(self) -> dict:
        """The JSON of the run as Python objects."""
        return self._data

    @property
    def run_status(self) -> Optional[int]:
        """The engine's run status (0: completed), None when not known."""
        return self._data["run"]["status"]

    @property
    def message(self) -> str:
        return self._data["run"]["message"]

    @property
    def model(self) -> dict:
        return self._data["model"] or {}

    @property
    def title(self) -> str:
        titles = self.model.get("title") or [""]
        return titles[0]

    @property
    def dimensions(self) -> int:
        """3 for a three-dimensional model, 2 for a two-dimensional one."""
        return 2 if self.model.get("analysis_type") == 2 else 3

    @property
    def units(self) -> dict:
        """Unit labels: force, length, angle, moment, force_per_length, ..."""
        return self.model.get("units", {})

    @property
    def analyses(self) -> List[str]:
        """The ids of every analysis and envelope pass, in run order."""
        return [a["id"] for a in self._data["analyses"]]

    def analysis(self, which: Union[str, int]) -> dict:
        """The JSON object of one analysis (an int is a load case number)."""
        wanted = f"case {which}" if isinstance(which, int) else which
        for a in self._data["analyses"]:
            if a["id"] == wanted:
                return a
        raise KeyError(f"no analysis {wanted!r}; the run has {', '.join(self.analyses)}")

    def unit_of(self, column: str) -> str:
        """The unit of a result column ("moment_z") or of a quantity."""
        for c in self._data["columns"]:
            if c["key"] == column:
                return c["unit"]
        return self.units.get(column, "")

    @property
    def displacement_keys(self):
        return DISPLACEMENTS_2D if self.dimensions == 2 else DISPLACEMENTS_3D

    @property
    def force_keys(self):
        return FORCES_2D if self.dimensions == 2 else FORCES_3D

    # Tables -----------------------------------------------------------------

    @cached_property
    def columns(self) -> pd.DataFrame:
        return pd.DataFrame(self._data["columns"]).set_index("key")

    @cached_property
    def pile_groups(self) -> pd.DataFrame:
        rows = []
        for g in self.model.get("pile_groups", []):
            row = {"group": g["group"]}
            for part in ("head", "tip", "axis"):
                for k, v in g[part].items():
                    row[f"{part}_{k}"] = v
            row.update({f"batter_{k}": v for k, v in g["batter"].items()})
            for k in ("piles", "property", "length", "increments", "diameter"):
                row[k] = g[k]
            rows.append(row)
        return pd.DataFrame(rows).set_index("group") if rows else pd.DataFrame()

    @cached_property
    def status(self) -> pd.DataFrame:
        rows = []
        for a in self._data["analyses"]:
            s = a["status"] or {}
            rows.append({"analysis": a["id"], "kind": a["kind"], "number": a["number"],
                         "name": a["name"], "status": s.get("code"), "text": s.get("text")})
        return pd.DataFrame(rows, columns=["analysis", "kind", "number", "name", "status", "text"])

    @cached_property
    def cap(self) -> pd.DataFrame:
        rows = []
        for a in self._data["analyses"]:
            if a["cap"] is None:
                continue
            row = {"analysis": a["id"], "kind": a["kind"], "number": a["number"],
                   "name": a["name"]}
            row.update(a["cap"]["load"])
            row.update(a["cap"]["displacement"])
            rows.append(row)
        columns = ["analysis", "kind", "number", "name", *self.force_keys, *self.displacement_keys]
        return pd.DataFrame(rows, columns=columns).set_index("analysis")

    @cached_property
    def pile_heads(self) -> pd.DataFrame:
        rows = []
        for a in self._data["analyses"]:
            for p in a["piles"]:
                for axes in ("global", "pile"):
                    head = p["head"].get(axes)
                    if head is None:
                        continue
                    row = {"analysis": a["id"], "pile": p["group"], "coordinates": axes}
                    row.update(head["displacement"])
                    row.update(head["force"])
                    row["axial_force"] = p["head"].get("axial_force",
                                                       -p["head"]["pile"]["force"]["fx"])
                    row["stress"] = p["head"]["stress"]
                    rows.append(row)
        columns = ["analysis", "pile", "coordinates", *self.displacement_keys, *self.force_keys,
                   "axial_force", "stress"]
        return pd.DataFrame(rows, columns=columns)

    @cached_property
    def profiles(self) -> pd.DataFrame:
        keys = [c["key"] for c in self._data["columns"]]
        groups = {g["group"]: g for g in self.model.get("pile_groups", [])}
        frames = []
        for a in self._data["analyses"]:
            for p in a["piles"]:
                prof = p["profile"]
                n = len(prof["x"])
                frame = {"analysis": [a["id"]] * n, "pile": [p["group"]] * n,
                         "node": list(range(1, n + 1)), "x": prof["x"]}
                g = groups.get(p["group"])
                if g is not None:
                    frame["depth"] = [g["head"]["x"] + x * g["axis"]["x"] for x in prof["x"]]
                frame.update(prof["values"])
                frames.append(pd.DataFrame(frame))
        fixed = ["analysis", "pile", "node", "x", "depth"]
        if not frames:
            return pd.DataFrame(columns=fixed + keys)
        table = pd.concat(frames, ignore_index=True)
        present = [k for k in keys if k in table.columns]
        return table.reindex(columns=[c for c in fixed if c in table.columns] + present)

    @cached_property
    def extremes(self) -> pd.DataFrame:
        rows = []
        for a in self._data["analyses"]:
            for p in a["piles"]:
                for column, e in p["extremes"].items():
                    rows.append({"analysis": a["id"], "pile": p["group"], "column": column, **e})
        return pd.DataFrame(rows, columns=["analysis", "pile", "column", "min", "x_min", "max",
                                           "x_max"])

    @cached_property
    def settlement(self) -> pd.DataFrame:
        """Per analysis and pile: the axial force of one pile, its settlement
        on its own curve, the settlement its neighbours cause and the total
        settlement of its head (empty without the axial interaction)."""
        rows = []
        for a in self._data["analyses"]:
            for p in (a.get("settlement") or {}).get("piles", []):
                rows.append({"analysis": a["id"], "pile": p["group"],
                             "axial_force": p["axial_force"], "own": p["own"],
                             "interaction": p["interaction"], "total": p["total"]})
        return pd.DataFrame(rows, columns=["analysis", "pile", "axial_force", "own", "interaction",
                                           "total"])

    @cached_property
    def group_settlement(self) -> pd.DataFrame:
        """Per analysis with the axial interaction: the group settlement (the
        mean of the heads), a single pile's at the group's mean axial force,
        and their ratio."""
        rows = []
        for a in self._data["analyses"]:
            s = a.get("settlement")
            if s:
                rows.append({"analysis": a["id"], "group": s["group"],
                             "single_pile": s["single_pile"], "ratio": s["ratio"]})
        return pd.DataFrame(rows, columns=["analysis", "group", "single_pile", "ratio"]
                            ).set_index("analysis")

    @cached_property
    def interaction_factors(self) -> pd.DataFrame:
        """The interaction factors between the piles (row: the settling pile,
        column: the loaded one), as the first analysis with results has
        them; empty without the axial interaction."""
        for a in self._data["analyses"]:
            s = a.get("settlement")
            if s and s["interaction_factors"]:
                n = len(s["interaction_factors"])
                index = pd.Index(range(1, n + 1), name="pile")
                return pd.DataFrame(s["interaction_factors"], index=index,
                                    columns=pd.Index(range(1, n + 1), name="loaded pile"))
        return pd.DataFrame()

    @cached_property
    def reduction_factors(self) -> pd.DataFrame:
        """The input echo's factors (analysis None, direction Y or Z) and the
        combined ones each analysis of a three-dimensional model used."""
        rows = []
        for table in self.model.get("reduction_factors", []):
            for f in table["factors"]:
                rows.append({"analysis": None, "direction": table["direction"], "pile": f["group"],
                             "p_factor": f["p_factor"], "y_factor": f["y_factor"]})
        for a in self._data["analyses"]:
            for f in a.get("reduction_factors", []):
                rows.append({"analysis": a["id"], "direction": "combined", "pile": f["group"],
                             "p_factor": f["p_factor"], "y_factor": f["y_factor"]})
        return pd.DataFrame(rows, columns=["analysis", "direction", "pile", "p_factor", "y_factor"])

    @cached_property
    def stiffness(self) -> pd.DataFrame:
        """Stiffness matrices at the origin of the stiffness estimations: one
        row per matrix row, with the analysis, the estimation ("cap" for the
        cap stiffness of a flexibility estimation at each level, "foundation"
        for each point of a foundation stiffness estimation), the level or
        point, its load factor, the row (degree of freedom) and the terms
        k1 ... kn. A foundation point that failed has no rows."""
        rows = []
        for a in self._data["analyses"]:
            estimation = a.get("estimation", {})
            for name, index in (("cap_stiffness", "level"), ("foundation_stiffness", "point")):
                for m in estimation.get(name, []):
                    for i, terms in enumerate(m["stiffness"], start=1):
                        row = {"analysis": a["id"], "estimation": name.split("_")[0],
                               "index": m[index], "factor": m["factor"], "row": i}
                        row.update({f"k{j}": v for j, v in enumerate(terms, start=1)})
                        rows.append(row)
        n = len(self.force_keys)
        return pd.DataFrame(rows, columns=["analysis", "estimation", "index", "factor", "row",
                                           *(f"k{j}" for j in range(1, n + 1))])

    @cached_property
    def py_curves(self) -> pd.DataFrame:
        """Points of the p-y curves: curve, pile, depth, y, p. The printed
        curves (curve: the request), or, when the model prints none, those of
        the curve data file (curve: numbered in the file's order). Every p
        carries the group's p-multiplier."""
        rows = []
        for c in self._data["py_curves"]:
            for i, (y, p) in enumerate(zip(c["y"], c["p"]), start=1):
                rows.append({"curve": c["request"], "pile": c["group"], "depth": c["depth"],
                             "point": i, "y": y, "p": p})
        if not rows:
            rows = self._curve_file_py_rows()
        return pd.DataFrame(rows, columns=["curve", "pile", "depth", "point", "y", "p"])

    @cached_property
    def curve_file_py_curves(self) -> pd.DataFrame:
        """Points of the p-y curves of the curve data file (curve output on):
        curve (numbered in the file's order), pile, depth, point, y, p, and
        the group's p- and y-multipliers that they carry."""
        rows = self._curve_file_py_rows(multipliers=True)
        return pd.DataFrame(rows, columns=["curve", "pile", "depth", "point", "y", "p",
                                           "p_multiplier", "y_multiplier"])

    def _curve_file_py_rows(self, multipliers: bool = False) -> list:
        rows = []
        number = 0
        for g in self._data.get("curve_file_py_curves") or []:
            for c in g["curves"]:
                number += 1
                for i, (y, p) in enumerate(zip(c["y"], c["p"]), start=1):
                    row = {"curve": number, "pile": g["group"], "depth": c["depth"], "point": i,
                           "y": y, "p": p}
                    if multipliers:
                        row.update(p_multiplier=g["p_multiplier"], y_multiplier=g["y_multiplier"])
                    rows.append(row)
        return rows

    def _generated(self, name: str, x: str, y: str) -> pd.DataFrame:
        rows = []
        for c in self._data[name]:
            for i, (a, b) in enumerate(zip(c[x], c[y]), start=1):
                rows.append({"property": c["property"], "pile": c["group"], "point": i, x: a, y: b})
        return pd.DataFrame(rows, columns=["property", "pile", "point", x, y])

    @cached_property
    def load_settlement_curves(self) -> pd.DataFrame:
        return self._generated("load_settlement_curves", "displacement", "load")

    @cached_property
    def torque_rotation_curves(self) -> pd.DataFrame:
        return self._generated("torque_rotation_curves", "rotation", "torque")

    # Design checks ----------------------------------------------------------

    CHECK_COLUMNS = ["analysis", "pile", "depth", "check", "demand", "capacity", "utilization",
                     "rule"]

    @property
    def design(self) -> Optional[dict]:
        """The design data the checks used (factors, limits, sections, block), or None."""
        checks = self._data.get("checks")
        return checks["design"] if checks else None

    @cached_property
    def checks(self) -> pd.DataFrame:
        """Every design check, long form; a check of the whole foundation (block,
        cap settlement) has no pile and no depth (NaN)."""
        checks = self._data.get("checks")
        if not checks:
            return pd.DataFrame(columns=self.CHECK_COLUMNS)
        frame = pd.DataFrame(checks["rows"], columns=checks["columns"])
        for column in ("pile", "depth", "demand", "capacity", "utilization"):
            frame[column] = pd.to_numeric(frame[column])
        return frame

    def _check_rows(self, key: str) -> pd.DataFrame:
        checks = self._data.get("checks")
        rows = checks[key] if checks else []
        return pd.DataFrame(rows, columns=["check", "pile", "depth", "analysis", "demand",
                                           "capacity", "utilization", "rule"])

    @cached_property
    def check_envelope(self) -> pd.DataFrame:
        """Per pile and check: the largest utilization over the analyses, where."""
        return self._check_rows("piles")

    @cached_property
    def governing_checks(self) -> pd.DataFrame:
        """Per check: the governing pile, depth and analysis."""
        return self._check_rows("governing")

    # What the run folder tells beyond the export -------------------------------

    @property
    def run_folder(self) -> Optional[Path]:
        """The run folder whose files the results came from: ``folder``, or
        else the folder the results name, when it is there."""
        if self.folder is not None:
            return self.folder
        named = (self._data.get("run") or {}).get("folder")
        return Path(named) if named and Path(named).is_dir() else None

    @cached_property
    def passive_resistance(self) -> pd.DataFrame:
        """The passive resistance of an embedded cap per analysis (read from
        the run folder's summary file): the magnitudes of the horizontal
        force along Y and Z (two dimensions: Y) and the X of its resultant.
        The force acts against the horizontal movement of the cap."""
        from . import run_files
        folder = self.run_folder
        found = run_files.read_passive(folder) if folder else {}
        rows = [{"analysis": a, **v} for a, v in found.items()]
        return pd.DataFrame(rows, columns=["analysis", "y", "z", "position"])

    def plate(self, analysis) -> Optional[dict]:
        """The plate of a flexible cap in an analysis (read from the run
        folder's report): its nodes and elements, the displacements of the
        last converged increment, the pile heads under it and the extremes of
        its stress resultants; None when the analysis has no plate. Layout:
        :func:`zanto.run_files.read_plate`."""
        from . import run_files
        folder = self.run_folder
        wanted = self.analysis(analysis)["id"]
        return (run_files.read_plate(folder) if folder else {}).get(wanted)

    @cached_property
    def warnings(self) -> pd.DataFrame:
        """The warnings of the runtime log, each once per analysis:
        analysis (None before the first) and text."""
        from . import run_files
        folder = self.run_folder
        found = run_files.read_warnings(folder) if folder else []
        return pd.DataFrame(found, columns=["analysis", "text"])

    # Key results -------------------------------------------------------------

    def key_results(self) -> pd.DataFrame:
        """One row per analysis: its status, the cap displacement at the
        origin and the largest pile-head axial force, shear and moment in
        pile axes, each with its pile group. The axial force is the signed one
        of largest magnitude, compression positive; shear and moment are
        resultants (y and z) in three dimensions. An
        analysis without results has NaN there."""
        heads = self.pile_heads[self.pile_heads["coordinates"] == "pile"]
        rows = []
        for a in self._data["analyses"]:
            status = a["status"] or {}
            row = {"analysis": a["id"], "kind": a["kind"], "number": a["number"],
                   "name": a["name"], "status": status.get("code"), "status_text": status.get("text")}
            if a["cap"] is not None:
                row.update(a["cap"]["displacement"])
            h = heads[heads["analysis"] == a["id"]]
            if not h.empty:
                shear = (h["fy"] ** 2 + h.get("fz", 0.0) ** 2) ** 0.5
                moment = (h.get("my", 0.0) ** 2 + h["mz"] ** 2) ** 0.5
                for what, series in (("axial_force", h["axial_force"]), ("shear", shear),
                                     ("moment", moment)):
                    i = series.abs().idxmax()
                    row[what] = float(series[i])
                    row[f"{what}_pile"] = int(h.loc[i, "pile"])
            rows.append(row)
        columns = ["analysis", "kind", "number", "name", "status", "status_text",
                   *self.displacement_keys, "axial_force", "axial_force_pile", "shear",
                   "shear_pile", "moment", "moment_pile"]
        table = pd.DataFrame(rows, columns=columns)
        for c in ("axial_force_pile", "shear_pile", "moment_pile"):
            table[c] = table[c].astype("Int64")
        return table

    # Text summary -----------------------------------------------------------

    def summary(self) -> str:
        """Per analysis its status, the cap displacement and the largest
        pile-head axial force, shear and moment (pile axes)."""
        u = self.units
        lines = [f"{self.title}", f"Run status {self.run_status}: {self.message}"]
        keys = self.key_results()
        for a, row in zip(self._data["analyses"], keys.itertuples(index=False)):
            status = a["status"]
            text = f"{status['code']} {status['text']}" if status else "not finished"
            lines.append(f"{a['id']}: {a['name']} (status {text})")
            if a["cap"] is None:
                continue
            d = a["cap"]["displacement"]
            lines.append("  cap displacement: " + ", ".join(
                f"{k} {v:.4g}" for k, v in d.items()) + f" ({u.get('length')}, RAD)")
            if pd.isna(row.axial_force_pile):
                continue
            for what, key, unit in (("axial force", "axial_force", u.get("force")),
                                    ("shear", "shear", u.get("force")),
                                    ("moment", "moment", u.get("moment"))):
                lines.append(f"  largest {what}: {getattr(row, key):.5g} {unit} "
                             f"(pile group {getattr(row, key + '_pile')})")
        return "\n".join(lines)

    # Figures ----------------------------------------------------------------

    def plot_profiles(self, pile=None, analysis=None, direction="y", quantities=None, axes=None,
                      vertical="depth", soil=True):
        """Deflection, bending moment, shear, soil reaction and axial force
        along the piles against depth, the soil layers behind; one line per
        pile. See :func:`zanto.plots.plot_profiles`."""
        from . import plots
        return plots.plot_profiles(self, pile=pile, analysis=analysis, direction=direction,
                                   quantities=quantities, axes=axes, vertical=vertical, soil=soil)

    def plot_layout(self, analysis=None, ax=None):
        """Plan (elevation in two dimensions) of the piles with their batter and
        the head forces of an analysis. See :func:`zanto.plots.plot_layout`."""
        from . import plots
        return plots.plot_layout(self, analysis=analysis, ax=ax)

    def plot_checks(self, checks=None, ax=None):
        """Utilization along the governing pile of each check along the piles."""
        from . import plots
        return plots.plot_checks(self, checks, ax)

    def plot_py_curves(self, curves=None, ax=None):
        """The printed p-y curves. See :func:`zanto.plots.plot_py_curves`."""
        from . import plots
        return plots.plot_py_curves(self, curves=curves, ax=ax)

    def save_plots(self, folder, formats: Iterable[str] = ("png",)) -> List[Path]:
        """Every figure of the run as files in ``folder``; returns their paths."""
        from . import plots
        return plots.save_plots(self, folder, formats)

    # Report -------------------------------------------------------------------

    def report(self, html=None, pdf=None, model=None, engine=None) -> dict:
        """Writes the calculation report: one self-contained HTML file
        (``html``) and, on request, its PDF (``pdf``, printed by headless
        Chromium); without either, ``report.html`` in the run folder. Returns
        the paths written. See :mod:`zanto.report`."""
        from . import report
        return report.write(self, html=html, pdf=pdf, model=model, engine=engine)
