"""Checks of a whole :class:`zanto.Model`: every record again (a list may
have been appended to, a field of a record set against another), the
capacities, the options of the control record against the records they call
for, and every reference from one section into another. The rules are the
engine reader's, so that a model that passes is one the engine reads; and
the likely mistakes that ``zanto check`` warns of."""

from __future__ import annotations

from typing import Iterator, List, Tuple

from . import bounds
from .fields import ModelError, Record
from .piles import PileGroup, PileGroup2D

# A pile tip that lands on the deepest layer bottom within rounding passes,
# as in the engine's own check of the pile length.
_RELATIVE_ROUNDING = 1.0e-9
# A moment of inertia below this is replaced by that of a solid circle.
_SMALLEST_INERTIA = 1.0e-10
# The piles of a model, a two-dimensional row standing for several.
_LARGEST_PILE_COUNT = 2001
_USER_PY_MODEL = 5


def _walk(value, path: str) -> Iterator[Tuple[str, Record]]:
    """Every record below ``value``, with its path from the model."""
    if isinstance(value, Record):
        yield path, value
        for name in list(type(value)._fields) + list(type(value)._lists):
            yield from _walk(getattr(value, name, None), f"{path}.{name}" if path else name)
    elif isinstance(value, (list, tuple)):
        for i, item in enumerate(value):
            yield from _walk(item, f"{path}[{i}]")


def _recheck(path: str, record: Record) -> None:
    cls = type(record)
    try:
        for name, spec in cls._fields.items():
            object.__setattr__(record, name, spec.convert(cls.__name__, name, getattr(record, name)))
        for name, convert in cls._lists.items():
            value = convert(f"{cls.__name__}.{name}", getattr(record, name))
            object.__setattr__(record, name, value)
        record._check()
    except ModelError as e:
        raise ModelError(f"{path}: {e}" if path else str(e)) from None


def _count(items) -> int:
    return 0 if items is None else len(items)


def _within(path: str, field: str, value: int, lo: int, hi: int, table: str) -> None:
    if not lo <= value <= hi:
        raise ModelError(f"{path}.{field} is {value}; outside {lo} to {hi} ({hi} = the number of "
                         f"{table})")


def check_model(model) -> None:
    from .model import CAPACITY
    for path, record in _walk(model, ""):
        _recheck(path, record)
    for name, capacity in CAPACITY.items():
        if name in ("loads", "distributed_loads"):
            continue
        n = _count(getattr(model, name))
        if n > capacity:
            raise ModelError(f"Model.{name} has {n} entries; at most {capacity}")
    _check_options(model)
    _check_interaction(model)
    _check_loads(model)
    _check_piles(model)
    _check_soil(model)


def _check_interaction(m) -> None:
    a = m.interaction
    if a is None or a.method == 0:
        return
    if m.analysis_type == 3 and m.flexible_cap_option >= 1:
        raise ModelError("Model.interaction: the axial interaction needs the rigid cap; the plate "
                         "analysis of a flexible cap does not take it")
    if m.analysis_type != 2 or a.row_spacing > 0:
        return
    for i, g in enumerate(m.pile_groups, start=1):
        if getattr(g, "number_of_piles", 1) > 1 and not g.pile_spacing > 0:
            raise ModelError(f"Model.interaction: pile group {i} holds {g.number_of_piles} piles "
                             "but no pile spacing; give the row spacing")


def _check_options(m) -> None:
    if m.cap_embedment_option == 2 and m.cap.passive is None:
        raise ModelError("Model.cap_embedment_option is 2: cap.passive (PassiveResistance) is "
                         "missing")
    if m.cap_embedment_option != 2 and m.cap.passive is not None:
        raise ModelError(f"Model.cap_embedment_option is {m.cap_embedment_option}: cap.passive "
                         "is given, but only option 2 reads it")
    if m.flexible_cap_option >= 1 and m.cap.plate is None:
        raise ModelError(f"Model.flexible_cap_option is {m.flexible_cap_option}: cap.plate "
                         "(CapPlate) is missing")
    if m.flexible_cap_option == 0 and m.cap.plate is not None:
        raise ModelError("Model.flexible_cap_option is 0: cap.plate is given, but only options "
                         "1 and 2 read it")
    if m.flexible_cap_option >= 1 and m.analysis_type == 3:
        for name in ("length", "width", "thickness"):
            if not getattr(m.cap, name) > 0:
                raise ModelError(f"cap.{name} is {getattr(m.cap, name):g}; a flexible cap must "
                                 "have a length, width and thickness above 0")
    if m.group_reduction_option != 3 and m.group_reduction_values != (1.0, 1.0):
        raise ModelError(f"Model.group_reduction_values are {m.group_reduction_values}; only "
                         "group reduction option 3 reads them (the others take 1.0 and 1.0)")


def _check_loads(m) -> None:
    cases, groups, sets = len(m.load_cases), len(m.pile_groups), len(m.load_sets)
    for i, case in enumerate(m.load_cases):
        for name, most in (("loads", bounds.CONCENTRATED_LOADS),
                           ("distributed_loads", bounds.DISTRIBUTED_LOADS)):
            if len(getattr(case, name)) > most:
                raise ModelError(f"load_cases[{i}].{name} has {len(getattr(case, name))} "
                                 f"entries; at most {most}")
        for j, d in enumerate(case.distributed_loads):
            path = f"load_cases[{i}].distributed_loads[{j}]"
            _within(path, "first_pile_group", d.first_pile_group, 1, groups, "pile groups")
            _within(path, "last_pile_group", d.last_pile_group, 0, groups, "pile groups")
            _within(path, "set_y", d.set_y, 0, sets, "distributed load sets")
            # The two-dimensional model has no Z direction and never looks at the set.
            if m.analysis_type == 3:
                _within(path, "set_z", d.set_z, 0, sets, "distributed load sets")
    for i, comb in enumerate(m.combinations):
        for k, (case, _) in enumerate(comb.members):
            _within(f"combinations[{i}]", f"members[{k}] load case number", case, 1, cases,
                    "load cases")


def _check_piles(m) -> None:
    kind = PileGroup if m.analysis_type == 3 else PileGroup2D
    props = len(m.pile_properties)
    py_sets = _count(m.user_py_curves)
    user_py_layers = any(layer.soil_model == _USER_PY_MODEL for layer in m.soil_layers)
    piles = 0
    for i, g in enumerate(m.pile_groups):
        path = f"pile_groups[{i}]"
        if not isinstance(g, kind):
            raise ModelError(f"{path} is a {type(g).__name__}; a model of analysis type "
                             f"{m.analysis_type} takes {kind.__name__} records")
        _within(path, "pile_property", g.pile_property, 1, props, "pile properties")
        if abs(g.py_curve_set) > py_sets:
            raise ModelError(f"{path}.py_curve_set is {g.py_curve_set}; its magnitude is outside "
                             f"0 to {py_sets} ({py_sets} = the number of user p-y curve sets)")
        if g.py_curve_set == 0 and user_py_layers:
            raise ModelError(f"{path}.py_curve_set is 0, but a soil layer uses user p-y curves "
                             f"(soil model 5): it must name one of the {py_sets} sets")
        _curve(path, "load_settlement_curve", g.load_settlement_curve,
               _count(m.user_load_settlement_curves), "user load-settlement curves", props)
        if kind is PileGroup:
            _curve(path, "torque_rotation_curve", g.torque_rotation_curve,
                   _count(m.user_torque_rotation_curves), "user torque-rotation curves", props)
        _within(path, "reduction_factor_set", g.reduction_factor_set, 0,
                _count(m.reduction_factor_sets), "reduction-factor sets")
        piles += g.number_of_piles if kind is PileGroup2D else 1
    if piles > _LARGEST_PILE_COUNT:
        raise ModelError(f"Model.pile_groups hold {piles} piles; at most {_LARGEST_PILE_COUNT}")
    sections, mc_sets = len(m.cross_sections), _count(m.moment_curvature_sets)
    for p, prop in enumerate(m.pile_properties):
        for k, s in enumerate(prop.sections):
            path = f"pile_properties[{p}].sections[{k}]"
            if not s.start < s.end:
                raise ModelError(f"{path}.end is {s.end:g}; it must be beyond its start {s.start:g}")
            _within(path, "cross_section", s.cross_section, 1, sections, "cross sections")
            _within(path, "moment_curvature_set_about_y", s.moment_curvature_set_about_y, 0,
                    mc_sets, "moment-curvature sets")
            if m.analysis_type == 3:
                _within(path, "moment_curvature_set_about_z", s.moment_curvature_set_about_z, 0,
                        mc_sets, "moment-curvature sets")
    for i, r in enumerate(m.printed_py_curves or []):
        _within(f"printed_py_curves[{i}]", "pile_group", r.pile_group, 1, len(m.pile_groups),
                "pile groups")


def _curve(path: str, field: str, v: int, user: int, table: str, props: int) -> None:
    """A curve given by the user (n > 0) or generated for pile property -n."""
    if v > 0:
        _within(path, field, v, 1, user, table)
    elif -v > props:
        raise ModelError(f"{path}.{field} is {v}: generated for pile property {-v}, outside 1 to "
                         f"{props} ({props} = the number of pile properties)")


def _check_soil(m) -> None:
    for i in range(1, len(m.soil_layers)):
        above, layer = m.soil_layers[i - 1], m.soil_layers[i]
        if layer.top != above.bottom:
            raise ModelError(f"soil_layers[{i}].top is {layer.top:g}; not equal to the bottom of "
                             f"the layer above ({above.bottom:g})")
    if m.soil_movement:
        depths = [p[0] for p in m.soil_movement]
        if depths != sorted(depths):
            raise ModelError("Model.soil_movement: the points must be in ascending depth")


def model_warnings(m) -> List[str]:
    out = []
    if m.soil_layers:
        bottom = m.soil_layers[-1].bottom
        limit = bottom + _RELATIVE_ROUNDING * max(1.0, abs(bottom))
        for i, g in enumerate(m.pile_groups):
            if 1 <= g.pile_property <= len(m.pile_properties):
                tip = g.x + m.pile_properties[g.pile_property - 1].length
                if tip > limit:
                    out.append(f"pile_groups[{i}]: the pile tip at X = {tip:g} lies below the "
                               f"deepest soil layer (bottom {bottom:g}); the run would stop")
    for i, s in enumerate(m.cross_sections):
        for end, values in (("top", s.top), ("bottom", s.bottom)):
            if values is None:
                continue
            names = ["iz", "area"] + (["iy", "gj"] if m.analysis_type == 3 else [])
            for name in names:
                v = getattr(values, name)
                if (v < _SMALLEST_INERTIA if name in ("iz", "iy") else v == 0):
                    out.append(f"cross_sections[{i}].{end}.{name} is {v:g}: "
                               + ("the engine takes a solid section" if name in ("iz", "iy")
                                  else "the generated curves treat the pile as rigid"))
    for i, c in enumerate(m.load_cases):
        if not c.not_analysed and (c.scale_factor == 0 or not (c.loads or c.distributed_loads)):
            out.append(f"load_cases[{i}] ({c.name!r}) has no load")
    if not m.load_cases and not m.combinations:
        out.append("the model has no load case and no combination: nothing is analysed")
    return out
