"""The data of the report's browser views: one JSON document with the
geometry of the foundation (cap, piles, soil layers, loads) and, per
analysis, what the 3D view colours and draws and what the charts plot.

:func:`view_data` makes it from a run (and its model); :func:`model_view_data`
from a model alone, before any run (a preview: no analyses). The scripts of
web/src read it; its layout, ``"format": 1``:

- ``title``, ``dimensions`` (2 or 3), ``units`` (the unit of every kind of
  quantity, as text), ``cap`` (size, plan centre, bottom X, ``kind``
  "rigid", "embedded" or "flexible"), ``ground`` (X of the ground surface or
  null), ``soil`` (layers: top, bottom, model code and name, colour key),
  ``piles`` (per pile group: head, tip, axis, diameter, piles per row).
- ``quantities``: what the piles can be coloured by, each ``{"key",
  "label", "unit", "scale"}``, scale "diverging" (signed, centred on 0),
  "sequential" (magnitudes) or "ratio" (0 to 1 and above: demand over
  capacity, utilization). Every analysis gives each pile a value per key
  (``values``); a quantity is added by adding an entry to
  :data:`PILE_QUANTITIES` (or passing ``quantities``), nothing else.
- ``profile_quantities``: what the profile charts plot, with their units.
- ``analyses``: per analysis its id, title, status (``ok`` false when it
  did not complete), load at the origin, cap displacement, passive
  resistance of an embedded cap, plate of a flexible cap, the ids of the
  envelopes that go with it, and per pile: ``values``, the forces on its
  head (``head``: pile axes, compression positive, and global axes), and its
  ``profile`` (depth of every node and the series of the charts) with the
  displaced position of every node (``shape``: dX, dY, dZ).
- ``curves``: load-settlement, torque-rotation and p-y curves.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Callable, Dict, List, Optional, Sequence

from .. import codes
from . import geometry
from .numbers import RELATIVE_FLOOR
from .units import Units

FORMAT = 1

# Significant digits of the numbers handed to the charts and the 3D view:
# more than a chart resolves, half the size of the engine's 17.
_DIGITS = 7

# What the charts plot, with the unit kind of each; per direction the result
# column it comes from (bending in the y direction is the moment about z).
PROFILE_QUANTITIES = (
    ("deflection", "Deflection", "length"),
    ("slope", "Slope", "slope"),
    ("moment", "Bending moment", "moment"),
    ("shear", "Shear force", "force"),
    ("soil_reaction", "Soil reaction", "force_per_length"),
    ("axial_force", "Axial force, compression +", "force"),
)
_COLUMNS = {"deflection": {"y": "displacement_y", "z": "displacement_z"},
            "moment": {"y": "moment_z", "z": "moment_y"},
            "shear": {"y": "shear_y", "z": "shear_z"},
            "soil_reaction": {"y": "soil_reaction_y", "z": "soil_reaction_z"}}

STATUS_OK = {1, 9, 10}  # completed, not analysed, estimation run completed


def _f(v: Optional[float]) -> Optional[float]:
    """A value as it is, None when missing or not finite."""
    if v is None or not math.isfinite(v):
        return None
    return float(v)


def _rs(values: Sequence[float]) -> List[Optional[float]]:
    """A series for the charts, each value to :data:`_DIGITS` digits."""
    return [None if v is None or not math.isfinite(v) else float(f"{v:.{_DIGITS}g}")
            for v in values]


@dataclass(frozen=True)
class PileQuantity:
    """A value per pile and analysis that the 3D view can colour the piles
    by. ``value(pile)`` gets the pile's entry of the analysis (its ``head``
    forces on the pile in pile axes, its ``profile`` columns or None, its
    ``extremes``) and returns a number or None (not known for this pile)."""

    key: str
    label: str
    unit: str  # a kind of :class:`Units` ("force", "moment", "length", "ratio")
    scale: str  # "diverging", "sequential" or "ratio"
    value: Callable[[dict], Optional[float]]


def _largest(pile: dict, columns: Sequence[str]) -> Optional[float]:
    values = pile.get("columns") or {}
    for c in columns:
        series = values.get(c)
        if series:
            return max(abs(v) for v in series)
    return None


def _head(pile: dict, *keys: str) -> float:
    f = pile["head"]["pile"]
    return math.sqrt(sum(f.get(k, 0.0) ** 2 for k in keys))


def _ratio(column: str):
    def value(pile: dict) -> Optional[float]:
        v = _largest(pile, (column,))
        return v if v else None
    return value


# The quantities the piles can be coloured by, in the order offered (the
# first one a run has is shown first).
PILE_QUANTITIES: List[PileQuantity] = [
    PileQuantity("utilization", "Design checks, largest utilization of the pile", "ratio",
                 "ratio", lambda p: p.get("utilization")),
    PileQuantity("axial_force", "Axial force at the head, compression +", "force", "diverging",
                 lambda p: p["head"]["pile"]["fx"]),
    # With the axial interaction on: how far each head settles, and how much
    # of it its neighbours cause.
    PileQuantity("settlement", "Settlement of the head, with its neighbours'", "length",
                 "sequential", lambda p: (p.get("settlement") or {}).get("total")),
    PileQuantity("interaction_settlement", "Settlement the neighbouring piles cause", "length",
                 "sequential", lambda p: (p.get("settlement") or {}).get("interaction")),
    PileQuantity("lateral_force", "Lateral force at the head", "force", "sequential",
                 lambda p: _head(p, "fy", "fz")),
    PileQuantity("moment_max", "Largest bending moment along the pile", "moment", "sequential",
                 lambda p: _largest(p, ("moment_yz", "moment_z")) if p.get("columns")
                 else _head(p, "my", "mz")),
    PileQuantity("deflection_max", "Largest lateral deflection", "length", "sequential",
                 lambda p: _largest(p, ("displacement_yz", "displacement_y")) if p.get("columns")
                 else None),
    PileQuantity("moment_demand_capacity", "Moment demand/capacity, largest along the pile",
                 "ratio", "ratio", _ratio("moment_demand_capacity")),
    PileQuantity("shear_demand_capacity", "Shear demand/capacity, largest along the pile",
                 "ratio", "ratio", _ratio("shear_demand_capacity")),
]


def _on_pile(force: Dict[str, float]) -> Dict[str, float]:
    """The forces on a pile head: the opposite of the reaction it exerts on
    the cap (so that the axial force is positive in compression)."""
    return {k: -v for k, v in force.items()}


class _Context:
    """What the builders share: the outline of the model as the results
    give it (cap, pile groups with head, batter, axis and tip), its units,
    and the model itself when it could be read."""

    def __init__(self, outline: dict, dimensions: int, units: Units, model, data: dict):
        self.outline = outline
        self.model = model
        self.data = data
        self.dimensions = dimensions
        self.units = units
        self.groups = {g["group"]: g for g in outline.get("pile_groups", [])}
        self.axes = {n: geometry.pile_axes(g, self.dimensions) for n, g in self.groups.items()}
        # The largest utilization of the design checks per analysis and pile.
        self.utilization: Dict[tuple, float] = {}
        checks = data.get("checks") or {}
        for row in checks.get("rows", []):
            analysis, pile, utilization = row[0], row[1], row[6]
            if pile is not None:
                key = (analysis, pile)
                self.utilization[key] = max(self.utilization.get(key, 0.0), utilization)

    @classmethod
    def of_run(cls, run, model) -> "_Context":
        units = Units.of(run.units, run.units.get("system", 2) if run.units else 2)
        return cls(run.model, run.dimensions, units, model, run.to_dict())


# The soil values of the soil profile figure, and the soil models that use
# each (the unit weight: every model).
_SOIL_VALUES = {"cohesion": {1, 2, 3, 6, 7, 9, 10}, "friction_angle": {4, 7, 8},
                "k": {2, 4, 7, 8, 10}}


def _soil(model) -> List[dict]:
    if model is None:
        return []
    out = []
    for i, layer in enumerate(model.soil_layers, start=1):
        bottom = layer.bottom_values or layer.top_values
        values = {"unit_weight": [layer.top_values.unit_weight, bottom.unit_weight]}
        for key, models in _SOIL_VALUES.items():
            if layer.soil_model in models:
                values[key] = [getattr(layer.top_values, key), getattr(bottom, key)]
        out.append({"layer": i, "top": layer.top, "bottom": layer.bottom,
                    "model": layer.soil_model,
                    "name": codes.SOIL_MODEL.get(layer.soil_model, "soft clay"),
                    "values": values})
    return out


def _piles(ctx: _Context) -> List[dict]:
    out = []
    for n, g in ctx.groups.items():
        ex, ey, ez = ctx.axes[n]
        out.append({"group": n, "head": dict(zip("xyz", geometry.point(g["head"]))),
                    "tip": dict(zip("xyz", geometry.point(g["tip"]))),
                    "axes": {"x": ex, "y": ey, "z": ez},
                    "diameter": g.get("diameter", 0.0), "length": g.get("length", 0.0),
                    "piles": g.get("piles", 1), "spacing": g.get("spacing"),
                    "property": g.get("property")})
    return out


def _cap(ctx: _Context) -> dict:
    heads = [geometry.point(g["head"]) for g in ctx.groups.values()]
    plate = ctx.model.cap.plate if ctx.model is not None else None
    cap = geometry.cap_plan(ctx.outline.get("cap") or {}, heads,
                            plate if ctx.dimensions == 3 else None)
    kind = "rigid"
    if ctx.model is not None:
        if ctx.model.flexible_cap_option == 1 and ctx.dimensions == 3:
            kind = "flexible"
        elif ctx.model.cap_embedment_option:
            kind = "embedded"
    cap["kind"] = kind
    return cap


def _profile(ctx: _Context, group: dict, axes, pile: dict, head_ux: float) -> Optional[dict]:
    prof = pile.get("profile") or {}
    x = prof.get("x") or []
    values = prof.get("values") or {}
    if not x or not values:
        return None
    n = len(x)
    directions = ("y",) if ctx.dimensions == 2 else ("y", "z")
    series: Dict[str, list] = {}
    for quantity, columns in _COLUMNS.items():
        for d in directions:
            if columns[d] in values:
                series[f"{quantity}.{d}"] = values[columns[d]]
    for d in directions:
        deflection = values.get(_COLUMNS["deflection"][d])
        if deflection and n > 1:
            series[f"slope.{d}"] = _gradient(deflection, x)
    if "axial_force" in values:
        series["axial_force"] = values["axial_force"]
    else:
        # Without the axial load variation the engine takes the head's axial
        # force at every node.
        series["axial_force"] = [-pile["head"]["pile"]["force"]["fx"]] * n
    # The displaced position of every node, in global axes.
    ux = values.get("displacement_x") or [head_ux] * n
    uy = values.get("displacement_y") or [0.0] * n
    uz = values.get("displacement_z") or [0.0] * n
    shape = [geometry.to_global(axes, (ux[i], uy[i], uz[i])) for i in range(n)]
    head_x = group["head"]["x"]
    return {"x": _rs(x), "depth": _rs([head_x + xi * axes[0][0] for xi in x]),
            "series": {k: _rs(v) for k, v in series.items()},
            "shape": {"dx": _rs([s[0] for s in shape]), "dy": _rs([s[1] for s in shape]),
                      "dz": _rs([s[2] for s in shape])}}


def _gradient(y: Sequence[float], x: Sequence[float]) -> List[float]:
    """dy/dx at every node: central differences inside, one-sided at the
    ends (the engine's difference scheme)."""
    n = len(y)
    out = []
    for i in range(n):
        a, b = max(i - 1, 0), min(i + 1, n - 1)
        out.append((y[b] - y[a]) / (x[b] - x[a]) if x[b] != x[a] else 0.0)
    return out


def _pile_entry(ctx: _Context, pile: dict, quantities: Sequence[PileQuantity],
                analysis_id: Optional[str] = None,
                settlement: Optional[dict] = None) -> dict:
    n = pile["group"]
    group = ctx.groups.get(n)
    axes = ctx.axes.get(n)
    head = pile["head"]
    on_pile = _on_pile(head["pile"]["force"])
    glob = head.get("global") or head["pile"]
    entry = {"group": n,
             "head": {"pile": {k: _f(v) for k, v in on_pile.items()},
                      "global": {k: _f(-v) for k, v in glob["force"].items()},
                      "displacement": {k: _f(v) for k, v in glob["displacement"].items()},
                      "local_displacement": {k: _f(v) for k, v in
                                             head["pile"]["displacement"].items()}}}
    profile = None
    if group is not None and axes is not None:
        profile = _profile(ctx, group, axes, pile, head["pile"]["displacement"].get("ux", 0.0))
    entry["profile"] = profile
    subject = {"head": {"pile": on_pile}, "columns": (pile.get("profile") or {}).get("values"),
               "extremes": pile.get("extremes"), "settlement": settlement,
               "utilization": ctx.utilization.get((analysis_id, n))}
    entry["values"] = {q.key: _f(q.value(subject)) for q in quantities}
    return entry


def _plate_piles(ctx: _Context, plate: dict) -> List[dict]:
    """The pile heads under a flexible cap in the shape of the results'
    piles (no profiles: the engine writes none for a flexible cap)."""
    out = []
    for h in plate.get("pile_heads", []):
        axes = ctx.axes.get(h["group"])
        if axes is None:
            continue
        local_u = geometry.to_pile(axes, (h["displacement"]["ux"], h["displacement"]["uy"],
                                          h["displacement"]["uz"]))
        out.append({"group": h["group"],
                    "head": {"global": {"force": h["force"], "displacement": h["displacement"]},
                             "pile": {"force": geometry.head_forces_in_pile_axes(axes, h["force"]),
                                      "displacement": dict(zip(("ux", "uy", "uz"), local_u))}},
                    "profile": None, "extremes": {}})
    return out


def _plate(ctx: _Context, plate: dict) -> dict:
    return {"nodes": plate["nodes"], "elements": plate["elements"],
            "load_fraction": plate.get("load_fraction"),
            "displacement": {k: _rs(v) for k, v in plate["displacement"].items()},
            "origin": plate.get("origin"), "applied_load": plate.get("applied_load")}


def _envelopes(ids: Sequence[str], analysis: dict) -> List[str]:
    kind = "combination" if analysis["kind"].startswith("load_combination") else "case"
    wanted = [f"{kind} envelope min", f"{kind} envelope max"]
    return [w for w in wanted if w in ids]


def analysis_title(a: dict) -> str:
    """"Load case 1: VERTICAL DEAD LOAD", "Load case envelope: maximum"."""
    kind = {"load_case": "Load case", "load_combination": "Load combination",
            "load_case_envelope": "Load case envelope",
            "load_combination_envelope": "Load combination envelope"}[a["kind"]]
    if "envelope" in a["kind"]:
        return f"{kind}: {'minimum' if a['id'].endswith('min') else 'maximum'}"
    return f"{kind} {a['number']}: {a['name']}".rstrip(": ")


def _analysis(ctx: _Context, a: dict, quantities, passive, plates, ids) -> dict:
    status = a.get("status") or {}
    code = status.get("code")
    entry = {"id": a["id"], "kind": a["kind"], "title": analysis_title(a),
             "status": {"code": code, "text": status.get("text", "not finished"),
                        "ok": code in STATUS_OK},
             "load": None, "displacement": None, "passive": passive.get(a["id"]),
             "plate": None, "envelopes": _envelopes(ids, a), "piles": []}
    piles = a.get("piles") or []
    plate = plates.get(a["id"])
    if a.get("cap") is not None:
        entry["load"] = {k: _f(v) for k, v in a["cap"]["load"].items()}
        entry["displacement"] = {k: _f(v) for k, v in a["cap"]["displacement"].items()}
    elif plate is not None:
        entry["plate"] = _plate(ctx, plate)
        entry["load"] = {k: _f(v) for k, v in (plate.get("applied_load") or {}).items()}
        entry["displacement"] = {k: _f(v) for k, v in (plate.get("origin") or {}).items()}
        piles = _plate_piles(ctx, plate)
    settled = {s["group"]: s for s in (a.get("settlement") or {}).get("piles", [])}
    entry["piles"] = [_pile_entry(ctx, p, quantities, a["id"], settled.get(p["group"]))
                      for p in piles]
    return entry


def _curves(data: dict) -> dict:
    if not data:
        return {"load_settlement": [], "torque_rotation": [], "py": []}
    return {
        "load_settlement": [{"property": c["property"], "group": c["group"],
                             "x": _rs(c["displacement"]), "y": _rs(c["load"])}
                            for c in data.get("load_settlement_curves", [])],
        "torque_rotation": [{"property": c["property"], "group": c["group"],
                             "x": _rs(c["rotation"]), "y": _rs(c["torque"])}
                            for c in data.get("torque_rotation_curves", [])],
        "py": [{"curve": c.get("request"), "group": c["group"], "depth": c["depth"],
                "y": _rs(c["y"]), "p": _rs(c["p"])} for c in data.get("py_curves", [])],
    }


def _quantities_used(quantities, analyses) -> List[PileQuantity]:
    used = []
    for q in quantities:
        if any(p["values"].get(q.key) is not None for a in analyses for p in a["piles"]):
            used.append(q)
    return used


def _default_quantity(used) -> Optional[str]:
    return used[0].key if used else None


def view_data(run, model=None, quantities: Optional[Sequence[PileQuantity]] = None) -> dict:
    """The document of the report's views for ``run`` (a :class:`zanto.Run`);
    ``model`` is its :class:`zanto.Model` (the soil layers and the kind of
    cap come from it; without it they are left out)."""
    from .. import run_files
    quantities = list(PILE_QUANTITIES if quantities is None else quantities)
    ctx = _Context.of_run(run, model)
    folder = run.run_folder
    passive = run_files.read_passive(folder) if folder else {}
    plates = run_files.read_plate(folder) if folder else {}
    ids = [a["id"] for a in ctx.data["analyses"]]
    analyses = [_analysis(ctx, a, quantities, passive, plates, ids)
                for a in ctx.data["analyses"]]
    used = _quantities_used(quantities, analyses)
    for a in analyses:
        for p in a["piles"]:
            p["values"] = {q.key: p["values"][q.key] for q in used}
    document = _document(ctx, run.model.get("title") or [""], used, analyses)
    first = next((a for a in analyses if a["piles"]), analyses[0] if analyses else None)
    document["default"] = {"analysis": first["id"] if first else None,
                           "quantity": _default_quantity(used),
                           "pile": _governing_pile(first)}
    return document


def _document(ctx: _Context, titles, used, analyses) -> dict:
    soil = _soil(ctx.model)
    return {
        "format": FORMAT, "title": titles, "dimensions": ctx.dimensions,
        "units": ctx.units.all_text(), "cap": _cap(ctx),
        "ground": soil[0]["top"] if soil else None, "soil": soil, "piles": _piles(ctx),
        "quantities": [{"key": q.key, "label": q.label, "unit": ctx.units.text(q.unit),
                        "scale": q.scale} for q in used],
        "profile_quantities": [{"key": k, "label": label, "unit": ctx.units.text(kind)}
                               for k, label, kind in PROFILE_QUANTITIES],
        "relative_floor": RELATIVE_FLOOR,
        "analyses": analyses, "curves": _curves(ctx.data),
    }


def _outline_of(model) -> dict:
    """The outline of a model as the results give it (cap and pile groups
    with head, batter, axis, tip, length and diameter), from the model
    alone."""
    dimensions = model.analysis_type
    groups = []
    for n, g in enumerate(model.pile_groups, start=1):
        prop = model.pile_properties[g.pile_property - 1] \
            if 0 < g.pile_property <= len(model.pile_properties) else None
        length = prop.length if prop is not None else 0.0
        diameter = 0.0
        if prop is not None and prop.sections:
            k = prop.sections[0].cross_section
            if 0 < k <= len(model.cross_sections) and model.cross_sections[k - 1].top:
                diameter = model.cross_sections[k - 1].top.diameter
        if dimensions == 2:
            entry = {"group": n, "head": {"x": g.x, "y": g.y}, "batter": {"angle": g.batter_angle},
                     "piles": g.number_of_piles, "spacing": g.pile_spacing}
        else:
            entry = {"group": n, "head": {"x": g.x, "y": g.y, "z": g.z},
                     "batter": {"alpha": g.alpha, "beta": g.beta}, "piles": 1}
        axis = geometry.pile_axes(entry, dimensions)[0]
        head = geometry.point(entry["head"])
        keys = "xy" if dimensions == 2 else "xyz"
        entry.update({"axis": dict(zip(keys, axis)),
                      "tip": dict(zip(keys, (head[i] + length * axis[i] for i in range(3)))),
                      "property": g.pile_property, "length": length, "diameter": diameter})
        groups.append(entry)
    cap = model.cap
    return {"cap": {"length": cap.length, "width": cap.width, "thickness": cap.thickness},
            "pile_groups": groups}


def _load_at_origin(case, dimensions: int) -> Dict[str, float]:
    """A load case's concentrated loads moved to the origin, times its scale
    factor (the distributed loads along the piles are left out)."""
    total = {k: 0.0 for k in ("fx", "fy", "fz", "mx", "my", "mz")}
    for ld in case.loads:
        f = {"fx": ld.fx, "fy": ld.fy, "fz": ld.fz, "mx": ld.mx, "my": ld.my, "mz": ld.mz}
        moment = geometry.moment_about_origin((ld.x, ld.y, ld.z), f)
        for k in ("fx", "fy", "fz"):
            total[k] += case.scale_factor * f[k]
        for k, m in zip(("mx", "my", "mz"), moment):
            total[k] += case.scale_factor * m
    keys = ("fx", "fy", "mz") if dimensions == 2 else tuple(total)
    return {k: total[k] for k in keys}


def model_view_data(model) -> dict:
    """The document of the views for a model before any run (a preview of
    what will be analysed): the cap, the piles along their batter to their
    tips, the soil layers, and per load case and combination its load at
    the origin (concentrated loads; no results, no colours)."""
    dimensions = model.analysis_type
    units = Units.of({}, model.units_system)
    ctx = _Context(_outline_of(model), dimensions, units, model, {})
    cases = [_load_at_origin(c, dimensions) for c in model.load_cases]
    analyses = []
    for i, (case, load) in enumerate(zip(model.load_cases, cases), start=1):
        analyses.append({"id": f"case {i}", "kind": "load_case",
                         "title": f"Load case {i}: {case.name.strip()}".rstrip(": "),
                         "status": {"code": None, "text": "not run", "ok": True},
                         "load": load, "displacement": None, "passive": None, "plate": None,
                         "envelopes": [], "piles": []})
    for i, c in enumerate(model.combinations, start=1):
        load = {k: sum(f * cases[n - 1][k] for n, f in c.members if 0 < n <= len(cases))
                for k in (cases[0] if cases else {})}
        analyses.append({"id": f"combination {i}", "kind": "load_combination",
                         "title": f"Load combination {i}: {c.name.strip()}".rstrip(": "),
                         "status": {"code": None, "text": "not run", "ok": True},
                         "load": load, "displacement": None, "passive": None, "plate": None,
                         "envelopes": [], "piles": []})
    document = _document(ctx, [model.title, model.title_2], [], analyses)
    document["curves"] = {"load_settlement": [], "torque_rotation": [], "py": []}
    document["default"] = {"analysis": analyses[0]["id"] if analyses else None,
                           "quantity": None, "pile": None}
    return document


def _governing_pile(analysis: Optional[dict]) -> Optional[int]:
    """The pile with the largest bending moment (else axial force) of an
    analysis: the one whose profiles the report opens with."""
    if not analysis or not analysis["piles"]:
        return None
    for key in ("moment_max", "axial_force"):
        rated = [(abs(p["values"].get(key) or 0.0), p["group"]) for p in analysis["piles"]]
        if any(v for v, _ in rated):
            return max(rated)[1]
    return analysis["piles"][0]["group"]
