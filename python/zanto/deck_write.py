"""The input data file of a :class:`zanto.Model`, record by record in the
engine's reading order (docs/input.md).

Reals are written as an engineer types them (9000.0, 0.025, 2.0E+08), in
digits that the engine reads back as the same double; the read-past numbers (of properties, layers, sets and
curves) are the entries' own numbers, and the reserved integers 0. A comment
after a free-format record says what it holds."""

from __future__ import annotations

from typing import List, Sequence

from .piles import PileGroup2D

# Column where the comments of free-format records start (as in the bundled
# examples).
_COMMENT_COLUMN = 37


def _value(v) -> str:
    if isinstance(v, str):
        # A cross-section name: always quoted, a quote inside doubled.
        return "'" + v.replace("'", "''") + "'"
    if isinstance(v, float):
        return _real(v)
    return str(int(v))


# Between these magnitudes a real is written as plain digits (9000.0, 0.025),
# outside them in exponent form (2.0E+08, 1.0E-05), as the bundled examples
# are typed.
_PLAIN_FROM = 1.0e-4
_PLAIN_BELOW = 1.0e7


def _real(v: float) -> str:
    """The real `v` as an engineer types it, reading back as the same double:
    plain digits for ordinary magnitudes, else the shortest mantissa (at least
    one decimal) with an exponent."""
    if v == 0.0 or _PLAIN_FROM <= abs(v) < _PLAIN_BELOW or v != v or abs(v) == float("inf"):
        return repr(v)
    for digits in range(1, 17):
        exponent = f"{v:.{digits}E}"
        if float(exponent) == v:
            return exponent
    return repr(v)


class _Deck:
    def __init__(self, comments: bool):
        self.lines: List[str] = []
        self.comments = comments

    def text(self, line: str) -> None:
        """A text record: the whole line, up to column 80."""
        self.lines.append(line)

    def record(self, values: Sequence, note: str = "") -> None:
        body = " ".join(_value(v) for v in values)
        if self.comments and note:
            body = body.ljust(_COMMENT_COLUMN - 2) + "  " + note
        self.lines.append(body)

    def count(self, n: int, note: str) -> None:
        self.record([n], note)


def write_deck(model, comments: bool = True) -> str:
    d = _Deck(comments)
    d.text(model.title)
    d.text(model.title_2)
    _control(d, model)
    _cap(d, model)
    _load_cases(d, model)
    _combinations(d, model)
    _load_sets(d, model)
    _pile_groups(d, model)
    _pile_properties(d, model)
    _cross_sections(d, model)
    _soil_layers(d, model)
    _optional_sections(d, model)
    return "\n".join(d.lines) + "\n"


def _present(value) -> int:
    return 0 if value is None else 1


def _control(d: _Deck, m) -> None:
    d.text(m.header("control"))
    d.record([m.units_system, m.analysis_type, m.cap_embedment_option, m.flexible_cap_option,
              _present(m.user_py_curves), _present(m.user_load_settlement_curves),
              _present(m.user_torque_rotation_curves), m.group_reduction_option,
              _present(m.moment_curvature_sets), m.axial_load_factor_column,
              _present(m.printed_py_curves), 0, _present(m.reduction_factor_sets),
              _present(m.soil_movement), _present(m.curve_output), m.curve_data_file_binary],
             "units, analysis type, cap options, flags of the optional sections")
    if m.group_reduction_option == 3:
        d.record(list(m.group_reduction_values), "group reduction values (direction Y, Z)")


def _cap(d: _Deck, m) -> None:
    c = m.cap
    d.text(m.header("cap"))
    d.record([c.length, c.width, c.thickness], "cap length along Y, width along Z, thickness")
    if m.cap_embedment_option >= 2:
        p = c.passive
        d.record([p.lateral_resistance_mode, p.passive_soil_model, p.number_of_increments, p.K50,
                  p.F_ULT, p.Y_MAX], "passive resistance: mode, soil model, increments, K50, "
                                     "F ULT, Y MAX")
    if m.flexible_cap_option >= 1:
        p = c.plate
        d.record([p.xc, p.yc, p.NX, p.NY, p.E, p.nu], "cap plate: xc, yc, NX, NY, E, nu")


def _envelope_and_count(d: _Deck, n: int, envelope, what: str) -> None:
    if envelope is None:
        d.record([n, 0, 0, 1, 0], f"{what}: {n}; no envelopes")
        return
    d.record([n, 1, envelope.print_option, envelope.print_interval, 0],
             f"{what}: {n}; envelopes: print option and interval")
    d.record(envelope.columns, "envelope result column switches 1 to 25")


def _controls(d: _Deck, a, what: str) -> None:
    d.record([0, 0, 0, a.loading_kind, a.number_of_cycles, a.cap_iteration_limit,
              a.pile_iteration_limit],
             f"{what}: reserved x3, loading kind, cycles, cap and pile iteration limits")
    d.record([a.cap_convergence_tolerance, a.pile_deflection_tolerance, a.load_increment_factor,
              a.minimum_increment_factor],
             "cap tolerance, pile tolerance, load increment factor, minimum increment factor")
    d.text(a.name)


def _load_cases(d: _Deck, m) -> None:
    d.text(m.header("load_cases"))
    _envelope_and_count(d, len(m.load_cases), m.case_envelope, "load cases")
    for i, c in enumerate(m.load_cases, start=1):
        _controls(d, c, f"case {i}")
        d.record([c.load_type, c.stiffness_estimation_option, *c.stiffness_estimation_parameters,
                  0, 0, c.global_axial_option],
                 "load type, stiffness estimation option and parameters, reserved x2, global "
                 "axial option")
        d.record([c.print_option, c.print_interval, c.scale_factor, c.alternative_tolerance_flag,
                  c.alternative_deflection_tolerance, c.alternative_rotation_tolerance,
                  c.axial_load_variation, c.not_analysed],
                 "print option and interval, scale factor, alternative tolerances, axial load "
                 "variation, not analysed")
        d.record([0], "reserved integer 6")
        d.record(c.columns, "result column switches 1 to 25")
        d.count(len(c.loads), "concentrated loads")
        for p in c.loads:
            d.record([p.fx, p.fy, p.mz, p.fz, p.my, p.mx, p.x, p.y, p.z],
                     "Fx, Fy, Mz, Fz, My, Mx at X, Y, Z")
        d.count(len(c.distributed_loads), "distributed loads")
        for p in c.distributed_loads:
            d.record([0, p.axis, p.first_pile_group, p.last_pile_group, p.pile_group_step,
                      p.set_y, p.factor_y, p.set_z, p.factor_z],
                     "reserved, axis, first, last and step of the pile groups, set and factor "
                     "for Y, for Z")
        d.count(len(c.stiffness_values), "stiffness values")
        for v in c.stiffness_values:
            d.record([v], "stiffness value")


def _combinations(d: _Deck, m) -> None:
    d.text(m.header("combinations"))
    _envelope_and_count(d, len(m.combinations), m.combination_envelope, "combinations")
    for i, c in enumerate(m.combinations, start=1):
        _controls(d, c, f"combination {i}")
        d.record([c.bending_resistance_factor, c.shear_resistance_factor, len(c.members)],
                 "bending and shear resistance factors, number of member cases")
        d.record([c.print_option, c.print_interval, c.alternative_tolerance_flag,
                  c.alternative_deflection_tolerance, c.alternative_rotation_tolerance,
                  c.axial_load_variation, c.not_analysed],
                 "print option and interval, alternative tolerances, axial load variation, "
                 "not analysed")
        d.record([0], "reserved integer 4")
        d.record(c.columns, "result column switches 1 to 25")
        d.count(len(c.members), "member cases")
        for case, factor in c.members:
            d.record([case, factor], f"case {case} times {factor:g}")


def _load_sets(d: _Deck, m) -> None:
    d.text(m.header("load_sets"))
    d.count(len(m.load_sets), "distributed load sets")
    for i, s in enumerate(m.load_sets, start=1):
        d.count(len(s.points), f"set {i}: points")
        for depth, load in s.points:
            d.record([depth, load], "depth, load")


def _pile_groups(d: _Deck, m) -> None:
    d.text(m.header("pile_groups"))
    d.count(len(m.pile_groups), "pile groups")
    for i, g in enumerate(m.pile_groups, start=1):
        if isinstance(g, PileGroup2D):
            d.record([g.connection, g.number_of_piles, g.pile_property, g.py_curve_set,
                      g.load_settlement_curve, g.reduction_factor_set],
                     f"row {i}: connection, piles, property, p-y set, L-S curve, R-F-L set")
            d.record([g.rotational_spring, g.pile_spacing, g.p_factor, g.y_factor,
                      g.axial_load_factor], "rotational spring, spacing, p- and y-factor, "
                                            "axial load factor")
            d.record([g.x, g.y, g.batter_angle, g.ground],
                     "head X and Y, batter angle (deg), ground")
            continue
        d.record([g.connection_about_y, g.connection_about_z, g.pile_property, g.py_curve_set,
                  g.load_settlement_curve, g.torque_rotation_curve, g.reduction_factor_set, 0],
                 f"pile {i}: connections, property, p-y set, L-S and T-R curves, R-F-L set, "
                 "reserved")
        d.record([g.rotational_spring_about_y, g.rotational_spring_about_z, g.p_factor_y,
                  g.y_factor_y, g.p_factor_z, g.y_factor_z, g.axial_load_factor],
                 "rotational springs, p- and y-factors Y and Z, axial load factor")
        d.record([g.x, g.y, g.z, g.alpha, g.beta, g.ground],
                 "head X, Y, Z, ALPHA, BETA (deg), ground")


def _pile_properties(d: _Deck, m) -> None:
    d.text(m.header("pile_properties"))
    d.count(len(m.pile_properties), "pile properties")
    for i, p in enumerate(m.pile_properties, start=1):
        d.record([i, len(p.sections)], f"property {i}, number of sections")
        d.record([p.number_of_increments, p.length, p.pile_type],
                 "number of increments, length, pile type")
        for s in p.sections:
            d.record([s.start, s.end, s.cross_section, s.E, s.moment_curvature_set_about_y,
                      s.moment_curvature_set_about_z],
                     "FROM, TO, cross section, E, moment-curvature sets about y and z")


def _values_1_to_8(v) -> list:
    return [v.diameter, v.inner_diameter, v.width, v.depth, v.inner_width, v.inner_depth,
            v.flange_thickness, v.web_thickness]


def _values_9_to_17(v) -> list:
    return [v.shear_modulus, v.area, v.iz, v.iy, 0.0, v.gj, v.mn, v.vn, 0.0]


def _cross_sections(d: _Deck, m) -> None:
    d.text(m.header("cross_sections"))
    d.count(len(m.cross_sections), "cross sections")
    for i, s in enumerate(m.cross_sections, start=1):
        d.record([i, 0, s.section_type], f"cross section {i}, reserved, section type")
        d.record([s.name], "section name")
        d.record(_values_1_to_8(s.top), "top: diameter, inner diameter, width, depth, inner "
                                        "width and depth, flange and web thickness")
        d.record(_values_9_to_17(s.top) + [0 if s.bottom is None else 1],
                 "top: G, A, Iz, Iy, -, GJ, Mn, Vn, -; tapered flag")
        if s.bottom is not None:
            d.record(_values_1_to_8(s.bottom), "bottom: values 1 to 8")
            d.record(_values_9_to_17(s.bottom) + [0.0], "bottom: values 9 to 18")


def _soil_layers(d: _Deck, m) -> None:
    d.text(m.header("soil_layers"))
    d.count(len(m.soil_layers), "soil layers")
    for i, layer in enumerate(m.soil_layers, start=1):
        d.record([i, layer.soil_model], f"layer {i}, soil model code")
        d.record([layer.top, layer.bottom], "X of the top and of the bottom")
        d.record([2, 9], "top and bottom rows of nine values")
        for row, which in ((layer.top_values, "top"), (layer.bottom_values, "bottom")):
            d.record([row.unit_weight, row.cohesion, row.friction_angle, row.k, row.rock_modulus,
                      row.e50, row.rqd, row.side_friction, row.tip_resistance],
                     f"{which}: unit weight, c, phi, k, Er, e50, RQD, side friction, tip")


def _optional_sections(d: _Deck, m) -> None:
    if m.printed_py_curves is not None:
        d.text(m.header("printed_py_curves"))
        d.count(len(m.printed_py_curves), "printed p-y curve requests")
        for r in m.printed_py_curves:
            d.record([r.pile_group, r.depth], "pile group, depth")
            d.count(len(r.values), "number of deflections")
            if r.values:
                d.record(r.values, "deflections")
    if m.user_py_curves is not None:
        d.text(m.header("user_py_curves"))
        d.count(len(m.user_py_curves), "user p-y curve sets")
        for i, s in enumerate(m.user_py_curves, start=1):
            d.record([i, len(s.curves)], f"set {i}, number of curves")
            for c in s.curves:
                d.record([c.x], "X of the curve")
                _points(d, c.points, "p, y")
    for key, note in (("user_load_settlement_curves", "displacement, axial load"),
                      ("user_torque_rotation_curves", "rotation, torsional moment")):
        curves = getattr(m, key)
        if curves is not None:
            d.text(m.header(key))
            d.count(len(curves), "curves")
            for i, c in enumerate(curves, start=1):
                d.record([i, len(c.points)], f"curve {i}, number of points")
                for p in c.points:
                    d.record(p, note)
    if m.moment_curvature_sets is not None:
        d.text(m.header("moment_curvature_sets"))
        d.count(len(m.moment_curvature_sets), "moment-curvature sets")
        for i, s in enumerate(m.moment_curvature_sets, start=1):
            d.record([i, len(s.curves)], f"set {i}, number of curves")
            for j, c in enumerate(s.curves, start=1):
                d.record([c.axial_load], "axial load")
                d.record([j, len(c.points)], f"curve {j}, number of points")
                for p in c.points:
                    d.record(p, "moment, curvature")
    if m.reduction_factor_sets is not None:
        d.text(m.header("reduction_factor_sets"))
        d.count(len(m.reduction_factor_sets), "reduction-factor sets")
        for i, s in enumerate(m.reduction_factor_sets, start=1):
            d.record([i, len(s.points)], f"set {i}, number of points")
            for p in s.points:
                d.record(p, "depth, p-factor, y-factor")
    if m.soil_movement is not None:
        d.text(m.header("soil_movement"))
        d.count(len(m.soil_movement), "points")
        for p in m.soil_movement:
            d.record(p, "depth, movement in Y, movement in Z")
    if m.curve_output is not None:
        o = m.curve_output
        d.text(m.header("curve_output"))
        d.record([o.option, _present(o.list_1), _present(o.list_2)],
                 "curve writer option, list 1 and list 2 present")
        for values, which in ((o.list_1, 1), (o.list_2, 2)):
            if values is not None:
                d.count(len(values), f"count of list {which}")
                for v in values:
                    d.record([v], "value")
    if m.interaction is not None:
        a = m.interaction
        d.text(m.header("interaction"))
        d.record([a.method, a.rho, a.nu, a.row_spacing],
                 "interaction method, modulus ratio rho, Poisson's ratio, row spacing")


def _points(d: _Deck, points, note: str) -> None:
    d.count(len(points), "number of points")
    for p in points:
        d.record(p, note)
