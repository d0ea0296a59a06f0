"""The model section of the report: the tables of what was analysed, from
the model the run read (its input data file as a :class:`zanto.Model`)."""

from __future__ import annotations

from typing import List

from .. import codes
from .tables import Cell, Table, esc, given, integer, label, txt
from .units import Units


def _code(table, value) -> str:
    return f"{value} ({table[value]})" if value in table else str(value)


def general(model, run, units: Units) -> Table:
    rows = [
        ("Title", model.title + (" / " + model.title_2 if model.title_2.strip() else "")),
        ("Units system", _code(codes.UNITS_SYSTEM, model.units_system)
         + f": forces in {units.force}, lengths in {units.length}"),
        ("Analysis", _code(codes.ANALYSIS_TYPE, model.analysis_type)),
        ("Pile cap", f"{_fmt(model.cap.length)} × {_fmt(model.cap.width)} × "
                     f"{_fmt(model.cap.thickness)} {units.length} (length along Y × width "
                     "along Z × thickness)"),
        ("Cap embedment", _code(codes.CAP_EMBEDMENT, model.cap_embedment_option)),
        ("Cap", _code(codes.FLEXIBLE_CAP, model.flexible_cap_option)),
        ("Group reduction factors", _code(codes.GROUP_REDUCTION, model.group_reduction_option)),
        ("Input data file", run.to_dict()["run"].get("input") or ""),
    ]
    if model.cap.plate is not None:
        p = model.cap.plate
        rows.insert(6, ("Cap plate", f"{p.NX} × {p.NY} elements, E = {_fmt(p.E)} "
                                     f"{units.text('stress')}, ν = {_fmt(p.nu)}, reference "
                                     f"point ({_fmt(p.xc)}, {_fmt(p.yc)}) {units.length}"))
    return Table("General", [txt(""), txt("")], [[txt(k), txt(v)] for k, v in rows],
                 cls="keyvalue")


def _fmt(v: float) -> str:
    return f"{v:g}"


def pile_groups(model, units: Units) -> Table:
    L = units.html("length")
    if model.analysis_type == 2:
        head = [label("Row"), label("Y", L), label("X", L), label("Batter", "°"),
                label("Ground", L), label("Piles"), label("Spacing", L), label("Property"),
                label("Head")]
        rows = [[integer(i), given(g.y), given(g.x), given(g.batter_angle), given(g.ground),
                 integer(g.number_of_piles), given(g.pile_spacing), integer(g.pile_property),
                 txt(codes.CONNECTION.get(g.connection, g.connection))]
                for i, g in enumerate(model.pile_groups, start=1)]
        note = "Each row stands for its number of identical piles, spaced across the plane."
    else:
        head = [label("Pile group"), label("X", L), label("Y", L), label("Z", L),
                label("α", "°"), label("β", "°"), label("Ground", L), label("Property"),
                label("Head about y / z")]
        rows = [[integer(i), given(g.x), given(g.y), given(g.z), given(g.alpha), given(g.beta),
                 given(g.ground), integer(g.pile_property),
                 txt(f"{codes.CONNECTION.get(g.connection_about_y, g.connection_about_y)} / "
                     f"{codes.CONNECTION.get(g.connection_about_z, g.connection_about_z)}")]
                for i, g in enumerate(model.pile_groups, start=1)]
        note = ("X points down, Y and Z are horizontal. α: plan direction of the batter from "
                "+Y towards +Z; β: angle of the pile from the horizontal (90: vertical). "
                "Ground: distance along the pile from its head down to the ground surface.")
    return Table("Pile groups", head, rows, note=esc(note))


def pile_properties(model, units: Units) -> Table:
    L = units.html("length")
    head = [label("Property"), label("Length", L), label("Increments"), label("Type"),
            label("Section from", L), label("to", L), label("Cross section"),
            label("E", units.html("stress"))]
    rows: List[List[Cell]] = []
    for i, p in enumerate(model.pile_properties, start=1):
        for k, s in enumerate(p.sections):
            first = k == 0
            rows.append([integer(i) if first else txt(""), given(p.length) if first else txt(""),
                         integer(p.number_of_increments) if first else txt(""),
                         txt(codes.PILE_TYPE.get(p.pile_type, p.pile_type)) if first else txt(""),
                         given(s.start), given(s.end), integer(s.cross_section), given(s.E)])
    return Table("Pile properties and their sections", head, rows)


def cross_sections(model, units: Units) -> Table:
    L = units.html("length")
    head = [label("Section"), label("Name"), label("Type"), label("Diameter", L),
            label("A", units.html("area")), label("I<sub>z</sub>", units.html("inertia")),
            label("I<sub>y</sub>", units.html("inertia")),
            label("GJ", units.html("torsional_rigidity")), label("M<sub>n</sub>",
                                                                 units.html("moment")),
            label("V<sub>n</sub>", units.html("force"))]
    rows = []
    for i, s in enumerate(model.cross_sections, start=1):
        v = s.top
        rows.append([integer(i), txt(s.name.strip()),
                     txt(codes.SECTION_TYPE.get(s.section_type, s.section_type)),
                     given(v.diameter), given(v.area), given(v.iz), given(v.iy), given(v.gj),
                     given(v.mn), given(v.vn)])
    note = ("A tapered section lists its values at the top. An I of 0 is taken by the engine as "
            "that of a solid circle of the diameter; Mn and Vn of 0: no demand/capacity ratio.")
    return Table("Cross sections", head, rows, note=esc(note))


# The soil values a model uses (besides the unit weight), by model code.
_USED = {1: ("cohesion", "e50"), 2: ("cohesion", "k", "e50"), 3: ("cohesion", "e50"),
         4: ("friction_angle", "k"), 5: (), 6: ("cohesion",),
         7: ("cohesion", "friction_angle", "k"),
         8: ("friction_angle", "k"), 9: ("cohesion", "rock_modulus", "e50", "rqd"),
         10: ("cohesion", "k", "e50"), 11: ()}
_SOIL_VALUES = (("unit_weight", "γ′", "unit_weight"), ("cohesion", "c or q<sub>u</sub>", "stress"),
                ("friction_angle", "φ", "degrees"), ("k", "k", "subgrade_modulus"),
                ("e50", "ε<sub>50</sub> or k<sub>rm</sub>", "ratio"),
                ("rock_modulus", "E<sub>r</sub>", "stress"), ("rqd", "RQD", "percent"))


def soil_layers(model, units: Units) -> Table:
    L = units.html("length")
    head = [label("Layer"), label("Soil model"), label("Top X", L), label("Bottom X", L)]
    for _, name, kind in _SOIL_VALUES:
        head.append(label(name, units.html(kind)))
    rows = []
    for i, layer in enumerate(model.soil_layers, start=1):
        used = ("unit_weight",) + _USED.get(layer.soil_model, _USED[1])
        row = [integer(i), Cell(esc(codes.SOIL_MODEL.get(layer.soil_model, "soft clay")),
                                f"soil soil-{layer.soil_model}"),
               given(layer.top), given(layer.bottom)]
        for key, _, _ in _SOIL_VALUES:
            if key not in used:
                row.append(txt("–", "num unused"))
                continue
            top = getattr(layer.top_values, key)
            bottom = getattr(layer.bottom_values or layer.top_values, key)
            text = given(top).html
            if top != bottom:
                text += " → " + given(bottom).html
            row.append(Cell(text, "num"))
        rows.append(row)
    note = ("Values at the top → at the bottom of the layer, linear in between; – : not used by "
            "the layer's soil model. γ′ is the effective unit weight (submerged below the water "
            "table); a stiff clay with free water (model 2) lies below the water table.")
    return Table("Soil layers", head, rows, note=esc(note))


def load_cases(model, units: Units) -> Table:
    F, M, L = units.html("force"), units.html("moment"), units.html("length")
    head = [label("Case"), label("Name"), label("Loading"), label("Type"), label("Scale"),
            label("F<sub>X</sub>", F), label("F<sub>Y</sub>", F), label("F<sub>Z</sub>", F),
            label("M<sub>X</sub>", M), label("M<sub>Y</sub>", M), label("M<sub>Z</sub>", M),
            label("at X, Y, Z", L)]
    rows = []
    for i, case in enumerate(model.load_cases, start=1):
        loads = case.loads or [None]
        for k, ld in enumerate(loads):
            first = k == 0
            lead = [integer(i) if first else txt(""), txt(case.name.strip()) if first else txt(""),
                    txt(codes.LOADING_KIND.get(case.loading_kind, "")) if first else txt(""),
                    txt(codes.LOAD_TYPE.get(case.load_type, "special")) if first else txt(""),
                    given(case.scale_factor) if first else txt("")]
            if ld is None:
                note = "not analysed" if case.not_analysed else "no concentrated load"
                rows.append(lead + [txt(note)] + [txt("")] * 6)
                continue
            rows.append(lead + [given(ld.fx), given(ld.fy), given(ld.fz), given(ld.mx),
                                given(ld.my), given(ld.mz),
                                txt(f"{_fmt(ld.x)}, {_fmt(ld.y)}, {_fmt(ld.z)}", "num")])
        if case.distributed_loads:
            rows.append([txt(""), txt(f"{len(case.distributed_loads)} distributed load(s) "
                                      "along the piles")] + [txt("")] * 10)
    note = ("F<sub>X</sub> acts downwards. The results give each case's load moved to the "
            "origin.")
    return Table("Load cases", head, rows, note=note)


def combinations(model) -> Table:
    head = [label("Combination"), label("Name"), label("Loading"), label("Members: case × factor"),
            label("Resistance factors, bending / shear")]
    rows = []
    for i, c in enumerate(model.combinations, start=1):
        members = " + ".join(f"{f:g} × case {n}" for n, f in c.members)
        rows.append([integer(i), txt(c.name.strip()),
                     txt(codes.LOADING_KIND.get(c.loading_kind, "")), txt(members),
                     txt(f"{c.bending_resistance_factor:g} / {c.shear_resistance_factor:g}")])
    return Table("Load combinations", head, rows)


def model_tables(model, run, units: Units) -> List[Table]:
    tables = [general(model, run, units), pile_groups(model, units), pile_properties(model, units),
              cross_sections(model, units), soil_layers(model, units), load_cases(model, units)]
    if model.combinations:
        tables.append(combinations(model))
    return tables
