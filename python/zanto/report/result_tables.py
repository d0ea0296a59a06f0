"""The results of one analysis as tables: the cap's load and displacement
at the origin, the passive resistance of an embedded cap, the forces on
every pile head in pile and global axes with their sums and the row sums of
a rectangular group, the largest values along every pile with their depths,
and for a flexible cap the plate. Forces are those acting on the pile heads
(the opposite of the reactions the engine writes), so that an axial force
is positive in compression and the forces on all piles add up to the load."""

from __future__ import annotations

import math
from typing import Dict, List, Optional, Sequence

from . import geometry
from .numbers import floor_of
from .tables import Cell, Table, esc, floors_by_kind, integer, label, num, number_table, txt
from .units import Units

_FORCES = ("fx", "fy", "fz", "mx", "my", "mz")
_DISPLACEMENTS = ("ux", "uy", "uz", "rx", "ry", "rz")
_DIRECTIONS_3D = ("X (down)", "Y", "Z", "about X", "about Y", "about Z")
_DIRECTIONS_2D = {"fx": "X (down)", "fy": "Y", "mz": "about Z",
                  "ux": "X (down)", "uy": "Y", "rz": "about Z"}


def _keys(dimensions: int, forces: bool) -> Sequence[str]:
    if dimensions == 2:
        return ("fx", "fy", "mz") if forces else ("ux", "uy", "rz")
    return _FORCES if forces else _DISPLACEMENTS


def _kind(key: str) -> str:
    return {"f": "force", "m": "moment", "u": "length", "r": "angle"}[key[0]]


def cap_table(load: Dict[str, float], displacement: Dict[str, float], dimensions: int,
              units: Units, caption: str, id: str) -> Table:
    fk, uk = _keys(dimensions, True), _keys(dimensions, False)
    head = [label("Direction"), label("Load at the origin"), label(""),
            label("Displacement at the origin"), label("")]
    f_floor = {k: floor_of(load.get(j) for j in fk if _kind(j) == _kind(k)) for k in fk}
    u_floor = {k: floor_of(displacement.get(j) for j in uk if _kind(j) == _kind(k)) for k in uk}
    rows = []
    for f, u in zip(fk, uk):
        name = _DIRECTIONS_2D[f] if dimensions == 2 else _DIRECTIONS_3D[_FORCES.index(f)]
        rows.append([txt(name), num(load.get(f), f_floor[f], f"cap-load-{f}"),
                     Cell(units.html(_kind(f)), "unit"),
                     num(displacement.get(u), u_floor[u], f"cap-displacement-{u}"),
                     Cell(units.html(_kind(u)), "unit")])
    note = ("X points down: a positive vertical displacement is a settlement. Rotations are "
            "about the global axes, right-handed.")
    return Table(caption, head, rows, note=esc(note), id=id, cls="cap")


def _on_pile(force: Dict[str, float]) -> Dict[str, float]:
    return {k: -v for k, v in force.items()}


def head_tables(analysis: dict, groups: Dict[int, dict], dimensions: int, units: Units,
                envelope: bool) -> List[Table]:
    """The forces on every pile head in pile axes and in global axes, with
    the sum over the group (global, moments about the origin)."""
    piles = analysis["piles"]
    F, M = units.html("force"), units.html("moment")
    if dimensions == 2:
        local_keys = ("fx", "fy", "mz")
        local_head = [label("Row"), label("N, compression +", F), label("V", F), label("M", M)]
    else:
        local_keys = _FORCES
        local_head = [label("Pile group"), label("N, compression +", F),
                      label("V<sub>y</sub>", F), label("V<sub>z</sub>", F), label("T", M),
                      label("M<sub>y</sub>", M), label("M<sub>z</sub>", M)]
    local = [[_on_pile(p["head"]["pile"]["force"]).get(k) for k in local_keys] for p in piles]
    kinds = [_kind(k) for k in local_keys]
    keys = [integer(p["group"]) for p in piles]
    tables = [number_table("Forces on the pile heads, pile axes", local_head, keys, local,
                           floors_by_kind(kinds, local), governing=range(len(local_keys)),
                           note=esc("x along the pile, downwards; N is the axial force "
                                    "(compression positive), V the shears, T the torque, M "
                                    "the bending moments at the head. Governing values are "
                                    "marked." + (" Two-dimensional model: the forces of one "
                                                 "pile of the row." if dimensions == 2 else "")))]
    for row, p in zip(tables[0].rows, piles):
        row[1].cls += f" head-axial-{p['group']}"

    gkeys = _keys(dimensions, True)
    ukeys = _keys(dimensions, False)
    glob = [[_on_pile((p["head"].get("global") or p["head"]["pile"])["force"]).get(k)
             for k in gkeys] for p in piles]
    disp = [[(p["head"].get("global") or p["head"]["pile"])["displacement"].get(k)
             for k in ukeys] for p in piles]
    head = [label("Pile group" if dimensions == 3 else "Row")]
    names = {"fx": "F<sub>X</sub>", "fy": "F<sub>Y</sub>", "fz": "F<sub>Z</sub>",
             "mx": "M<sub>X</sub>", "my": "M<sub>Y</sub>", "mz": "M<sub>Z</sub>",
             "ux": "u<sub>X</sub>", "uy": "u<sub>Y</sub>", "uz": "u<sub>Z</sub>",
             "rx": "θ<sub>X</sub>", "ry": "θ<sub>Y</sub>", "rz": "θ<sub>Z</sub>"}
    head += [label(names[k], units.html(_kind(k))) for k in (*gkeys, *ukeys)]
    values = [g + d for g, d in zip(glob, disp)]
    table = number_table("Forces on the pile heads and their displacements, global axes", head,
                         keys, values, floors_by_kind([_kind(k) for k in (*gkeys, *ukeys)],
                                                      values),
                         governing=range(len(gkeys)))
    if not envelope:
        total = _group_sum(piles, groups, dimensions)
        load = analysis.get("load") or {}
        # The sums are of the piles' forces: the floor of each kind is that
        # of the whole table (a moment of 3E-6 kN·m at the origin, where the
        # piles carry 40 kN·m each, is noise).
        sums = [[total.get(k) for k in gkeys], [load.get(k) for k in gkeys]]
        floors = floors_by_kind([_kind(k) for k in gkeys], glob + sums)
        table.foot = [
            [txt("Sum, moved to the origin")] + [num(total.get(k), floors[i])
                                                  for i, k in enumerate(gkeys)]
            + [txt("")] * len(ukeys),
            [txt("Load at the origin")] + [num(load.get(k), floors[i])
                                           for i, k in enumerate(gkeys)]
            + [txt("")] * len(ukeys)]
        table.note = esc("The sum of the forces on all piles balances the load at the origin"
                         + (", less the passive resistance of the cap." if
                            analysis.get("passive") else ".")
                         + (" Two-dimensional model: per pile of the row; the sum counts "
                            "every pile." if dimensions == 2 else ""))
    else:
        table.note = esc("An envelope holds the extremes of each value over the analyses, "
                         "not one state of equilibrium: no sums.")
    tables.append(table)
    return tables


def _group_sum(piles, groups, dimensions) -> Dict[str, float]:
    total = {k: 0.0 for k in _FORCES}
    for p in piles:
        g = groups.get(p["group"])
        if g is None:
            continue
        n = g.get("piles", 1) if dimensions == 2 else 1
        f = _on_pile((p["head"].get("global") or p["head"]["pile"])["force"])
        at = geometry.point(g["head"])
        moment = geometry.moment_about_origin(at, f)
        for k in ("fx", "fy", "fz"):
            total[k] += n * f.get(k, 0.0)
        for k, m in zip(("mx", "my", "mz"), moment):
            total[k] += n * m
    return total


def row_sums(analysis: dict, groups: Dict[int, dict], units: Units) -> Optional[Table]:
    """The forces on the piles summed per row of a rectangular group of a
    three-dimensional model (each Y with the same Z's, each pile once)."""
    heads = {p["group"]: geometry.point(groups[p["group"]]["head"])
             for p in analysis["piles"] if p["group"] in groups}
    if len(heads) < 4:
        return None
    ys = sorted({round(h[1], 9) for h in heads.values()})
    zs = sorted({round(h[2], 9) for h in heads.values()})
    cells = {(round(h[1], 9), round(h[2], 9)) for h in heads.values()}
    if len(ys) < 2 or len(zs) < 2 or len(cells) != len(heads) or len(heads) != len(ys) * len(zs):
        return None
    forces = {p["group"]: _on_pile((p["head"].get("global") or p["head"]["pile"])["force"])
              for p in analysis["piles"]}
    keys, values = [], []
    for axis, levels, index in (("Y", ys, 1), ("Z", zs, 2)):
        for level in levels:
            members = [g for g, h in heads.items() if round(h[index], 9) == level]
            keys.append(txt(f"{axis} = {level:g} {units.length} (piles "
                            f"{', '.join(str(g) for g in sorted(members))})"))
            values.append([sum(forces[g].get(k, 0.0) for g in members)
                           for k in ("fx", "fy", "fz")])
    F = units.html("force")
    head = [label("Row"), label("ΣF<sub>X</sub>", F), label("ΣF<sub>Y</sub>", F),
            label("ΣF<sub>Z</sub>", F)]
    return number_table("Forces on the piles per row", head, keys, values,
                        floors_by_kind(["force"] * 3, values), governing=(0, 1, 2),
                        note=esc("Rows of the rectangular group: the piles with one Y (a row "
                                 "across Z), then the piles with one Z."))


_ALONG_3D = (("displacement_yz", "Deflection", "length"), ("moment_yz", "Bending moment", "moment"),
             ("shear_yz", "Shear", "force"), ("soil_reaction_yz", "Soil reaction",
                                               "force_per_length"))
_ALONG_2D = (("displacement_y", "Deflection", "length"), ("moment_z", "Bending moment", "moment"),
             ("shear_y", "Shear", "force"), ("soil_reaction_y", "Soil reaction",
                                             "force_per_length"))


def along_piles(analysis: dict, groups: Dict[int, dict], dimensions: int,
                units: Units) -> Optional[Table]:
    """The largest deflection, moment, shear and soil reaction along every
    pile and the depth (X) where each occurs."""
    columns = _ALONG_2D if dimensions == 2 else _ALONG_3D
    piles = [p for p in analysis["piles"] if p.get("extremes")]
    if not piles:
        return None
    L = units.html("length")
    head = [label("Pile group" if dimensions == 3 else "Row")]
    for _, name, kind in columns:
        head += [label(f"Largest {name.lower()}", units.html(kind)), label("at depth X", L)]
    values, keys = [], []
    for p in piles:
        g = groups.get(p["group"], {})
        row = []
        for column, _, _ in columns:
            e = p["extremes"].get(column)
            if e is None:
                row += [None, None]
                continue
            v, x = (e["max"], e["x_max"]) if abs(e["max"]) >= abs(e["min"]) else (e["min"],
                                                                                  e["x_min"])
            depth = g.get("head", {}).get("x", 0.0) + x * g.get("axis", {}).get("x", 1.0)
            row += [v, depth]
        keys.append(integer(p["group"]))
        values.append(row)
    kinds = [k for _, _, kind in columns for k in (kind, "length")]
    # Depths are positions, not magnitudes: each has the floor of its value.
    floors = floors_by_kind(kinds, values)
    for i in range(1, len(floors), 2):
        floors[i] = 0.0
    note = ("The resultant of the two lateral directions, in pile axes; depth X of the node "
            "where it occurs (the first from the head among equal values)."
            if dimensions == 3 else "Signed values of largest magnitude, one pile of the row.")
    return number_table("Largest values along the piles", head, keys, values, floors,
                        governing=range(0, 2 * len(columns), 2), note=esc(note))


def passive_table(analysis: dict, groups: Dict[int, dict], dimensions: int,
                  units: Units) -> Optional[Table]:
    """The passive resistance of an embedded cap and how the load is shared
    between it and the piles."""
    passive = analysis.get("passive")
    if not passive or not analysis.get("displacement"):
        return None
    u = analysis["displacement"]
    load = analysis.get("load") or {}
    piles = {"fy": 0.0, "fz": 0.0}
    for p in analysis["piles"]:
        n = groups.get(p["group"], {}).get("piles", 1) if dimensions == 2 else 1
        f = _on_pile((p["head"].get("global") or p["head"]["pile"])["force"])
        for k in piles:
            piles[k] += n * f.get(k, 0.0)
    keys, values = [], []
    directions = (("fy", "uy", "y", "Y"),) if dimensions == 2 else (("fy", "uy", "y", "Y"),
                                                                     ("fz", "uz", "z", "Z"))
    for fk, uk, pk, name in directions:
        # The soil in front of the cap pushes against its movement: it
        # carries the share of the load in the direction of the movement.
        share = math.copysign(passive.get(pk, 0.0), u.get(uk, 0.0) or 1.0)
        keys.append(txt(name))
        values.append([load.get(fk), piles[fk], share, (load.get(fk) or 0.0) - piles[fk] - share])
    F = units.html("force")
    head = [label("Direction"), label("Load", F), label("Carried by the piles", F),
            label("Passive resistance of the cap", F), label("Out of balance", F)]
    table = number_table("Passive resistance of the embedded cap", head, keys, values,
                         floors_by_kind(["force"] * 4, values))
    table.note = esc(f"The resultant of the passive pressure acts at X = "
                     f"{passive.get('position', 0.0):g} {units.length}, against the horizontal "
                     "movement of the cap.")
    table.id = f"passive-{analysis['id'].replace(' ', '-')}"
    return table


def plate_tables(analysis: dict, plate_raw: dict, units: Units) -> List[Table]:
    """The flexible cap: the plate's stress resultants of largest magnitude."""
    tables = []
    extremes = plate_raw.get("stress_extremes") or {}
    if extremes.get("max"):
        names = {"sigma_xx": "σ<sub>xx</sub>", "sigma_yy": "σ<sub>yy</sub>",
                 "sigma_xy": "σ<sub>xy</sub>", "moment_x": "M<sub>x</sub>",
                 "moment_y": "M<sub>y</sub>", "moment_xy": "M<sub>xy</sub>",
                 "shear_xz": "Q<sub>xz</sub>", "shear_yz": "Q<sub>yz</sub>"}
        head = [label("Stress resultant (plate axes)"), label("Largest"), label("element, point"),
                label("Smallest"), label("element, point")]
        rows = []
        for key, name in names.items():
            hi, lo = extremes["max"].get(key), extremes.get("min", {}).get(key)
            if hi is None or lo is None:
                continue
            rows.append([Cell(name), num(hi["value"]),
                         txt(f"{hi['element']}, {hi['gauss_point']}"), num(lo["value"]),
                         txt(f"{lo['element']}, {lo['gauss_point']}")])
        tables.append(Table("Stress resultants of the plate", head, rows,
                            note=esc("At the Gauss points of the last converged increment, "
                                     "in the plate's axes (x along Z, y along Y, z up), per "
                                     "unit width, as the engine's report gives them.")))
    return tables


def settlement_table(analysis: dict, units: Units) -> Optional[Table]:
    """With the axial interaction on: every pile's axial force and the
    settlement of its head split into its own and what its neighbours
    cause, and the group settlement ratio under it."""
    s = analysis.get("settlement")
    if not s or not s.get("piles"):
        return None
    keys = [integer(p["group"]) for p in s["piles"]]
    values = [[p["axial_force"], p["own"], p["interaction"], p["total"]] for p in s["piles"]]
    F, L = units.html("force"), units.html("length")
    head = [label("Pile"), label("Axial force", F), label("Own settlement", L),
            label("From the other piles", L), label("Total settlement", L)]
    table = number_table("Settlement of the piles with their axial interaction", head, keys,
                         values, floors_by_kind(["force"] + ["length"] * 3, values),
                         governing=[3])
    if s.get("ratio") is not None:
        table.note = esc(f"Group settlement {s['group']:.4g} {units.length} (the mean of the "
                         f"heads); a single pile at the group's mean axial force settles "
                         f"{s['single_pile']:.4g} {units.length}: group settlement ratio "
                         f"{s['ratio']:.3g}.")
    table.id = f"settlement-{analysis['id'].replace(' ', '-')}"
    return table
