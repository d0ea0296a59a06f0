"""The sections of the input data file in reading order, into a
:class:`zanto.Model` (the counterpart of :mod:`zanto.deck_write`). The
reserved and read-past integers are read and not kept."""

from __future__ import annotations

from .curves import (AxialInteraction, CurveOutput, LoadSettlementCurve, MomentCurvatureCurve, MomentCurvatureSet,
                     PyCurveRequest, ReductionFactorSet, TorqueRotationCurve, UserPyCurve,
                     UserPyCurveSet)
from . import bounds
from .deck_read import DeckError, DeckReader
from .fields import ModelError
from .loads import (Cap, CapPlate, Combination, ConcentratedLoad, DistributedLoad,
                    DistributedLoadSet, Envelope, LoadCase, PassiveResistance)
from .model import CAPACITY, Model
from .piles import (PileGroup, PileGroup2D, PileProperty, PileSection, Section, SectionValues,
                    SoilLayer, SoilValues)

_COLUMNS = 25


def read_model(r: DeckReader) -> Model:
    m = Model()
    headers = {}
    r.section("TITLE")
    r.place("record 1")
    title = r.text("title line 1")
    r.place("record 2")
    title_2 = r.text("title line 2")
    with r.checked():
        m.title, m.title_2 = title, title_2
    flags = _control(r, m, headers)
    _cap(r, m, headers)
    _load_cases(r, m, headers)
    _combinations(r, m, headers)
    _load_sets(r, m, headers)
    _pile_groups(r, m, headers)
    _pile_properties(r, m, headers)
    _cross_sections(r, m, headers)
    _soil_layers(r, m, headers)
    _optional_sections(r, m, headers, flags)
    _axial_interaction(r, m, headers)
    with r.checked():
        m.headers = headers
    try:
        m.check()
    except ModelError as e:
        raise DeckError(f"{r.source}: {e}") from None
    return m


def _header(r: DeckReader, headers: dict, key: str, section: str) -> None:
    r.pending.clear()
    r.section(section)
    headers[key] = r.header()


def _control(r: DeckReader, m: Model, headers: dict) -> dict:
    _header(r, headers, "control", "CONTROL")
    r.place("control record")
    r.begin()
    with r.checked():
        m.units_system = r.int_in("units system", 1, 3)
        m.analysis_type = r.int_in("analysis type", 2, 3)
        m.cap_embedment_option = r.int("cap embedment option")
        m.flexible_cap_option = r.int("flexible cap option")
    flags = {"user_py_curves": r.flag("user p-y curves present"),
             "user_load_settlement_curves": r.flag("user load-settlement curves present"),
             "user_torque_rotation_curves": r.flag("user torque-rotation curves present")}
    with r.checked():
        m.group_reduction_option = r.int("group reduction option")
    flags["moment_curvature_sets"] = r.flag("moment-curvature sets present")
    with r.checked():
        m.axial_load_factor_column = 1 if r.int("axial load factor column") != 0 else 0
    flags["printed_py_curves"] = r.flag("printed p-y curves present")
    r.int("reserved integer")
    flags["reduction_factor_sets"] = r.flag("reduction factors along depth present")
    flags["soil_movement"] = r.flag("soil movement present")
    flags["curve_output"] = r.flag("curve output present")
    m.curve_data_file_binary = 1 if r.int("curve data file binary") != 0 else 0
    r.end()
    if m.group_reduction_option == 3:
        r.place("group reduction values")
        values = r.one_record(("r", "group reduction value 1"), ("r", "group reduction value 2"))
        with r.checked():
            m.group_reduction_values = values
    return flags


def _cap(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "cap", "PILE CAP")
    r.place("cap dimensions")
    r.one_record(("r", "cap length along Y", "length"), ("r", "cap width along Z", "width"),
                 ("r", "cap thickness along X", "thickness"))
    cap = r.make(Cap)
    if m.cap_embedment_option >= 2:
        r.place("passive resistance record")
        r.one_record(("i", "lateral-resistance mode", "lateral_resistance_mode"),
                     ("i", "passive soil model", "passive_soil_model"),
                     ("i", "number of increments", "number_of_increments"), ("r", "K50", "K50"),
                     ("r", "F ULT", "F_ULT"), ("r", "Y MAX", "Y_MAX"))
        cap.passive = r.make(PassiveResistance)
    if m.flexible_cap_option >= 1:
        r.place("cap plate model record")
        r.one_record(("r", "xc", "xc"), ("r", "yc", "yc"), ("i", "NX", "NX"), ("i", "NY", "NY"),
                     ("r", "E", "E"), ("r", "nu", "nu"))
        cap.plate = r.make(CapPlate)
    m.cap = cap


def _columns(r: DeckReader) -> list:
    return [v for v in r.one_record(*(("i", f"result column switch {k}")
                                      for k in range(1, _COLUMNS + 1)))]


def _envelope(r: DeckReader, count_field: str, capacity: int):
    r.place("")
    r.begin()
    n = r.count(count_field, capacity)
    count = r.int("envelope count")
    option = r.int("envelope print option")
    interval = r.int("envelope print interval")
    r.int("reserved integer")
    r.end()
    if count < 1:
        return n, None
    envelope = r.make(Envelope, print_option=option, print_interval=interval)
    r.place("envelope column switches")
    switches = _columns(r)
    with r.checked():
        envelope.columns = switches
    return n, envelope


def _controls(r: DeckReader, item: str, i: int) -> None:
    r.place(f"{item} {i}, record 1")
    r.one_record(("i", "reserved integer 1"), ("i", "reserved integer 2"),
                 ("i", "reserved integer 3"), ("i", "loading kind", "loading_kind"),
                 ("i", "number of cycles", "number_of_cycles"),
                 ("i", "cap iteration limit", "cap_iteration_limit"),
                 ("i", "pile iteration limit", "pile_iteration_limit"))
    r.place(f"{item} {i}, record 2")
    r.one_record(("r", "cap convergence tolerance", "cap_convergence_tolerance"),
                 ("r", "pile deflection tolerance", "pile_deflection_tolerance"),
                 ("r", "load increment factor", "load_increment_factor"),
                 ("r", "minimum increment factor", "minimum_increment_factor"))
    r.place(f"{item} {i}, record 3")
    name = r.text(f"{item} name" if item == "case" else "combination name")
    r.pending["name"] = (name, r.last_line, r.place_name)


def _print_controls(r: DeckReader, item: str, i: int, scale: bool) -> list:
    """Records 5 to 7; returns the column switches."""
    r.place(f"{item} {i}, record 5")
    fields = [("i", "print option", "print_option"), ("i", "print interval", "print_interval")]
    fields += [("r", "scale factor", "scale_factor")] if scale else []
    fields += [("i", "alternative tolerance flag", "alternative_tolerance_flag"),
               ("r", "alternative deflection tolerance", "alternative_deflection_tolerance"),
               ("r", "alternative rotation tolerance", "alternative_rotation_tolerance"),
               ("i", "axial load variation", "axial_load_variation"),
               ("i", "not analysed", "not_analysed")]
    r.one_record(*fields)
    r.place(f"{item} {i}, record 6")
    r.one_record(("i", "reserved integer 6" if scale else "reserved integer 4"))
    r.place(f"{item} {i}, record 7")
    return _columns(r)


def _load_cases(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "load_cases", "LOAD CASES")
    n, m.case_envelope = _envelope(r, "number of load cases", CAPACITY["load_cases"])
    cases = []
    for i in range(1, n + 1):
        _controls(r, "case", i)
        r.place(f"case {i}, record 4")
        values = r.one_record(("i", "load type", "load_type"),
                              ("i", "stiffness estimation option", "stiffness_estimation_option"),
                              ("i", "stiffness estimation parameter 1"),
                              ("i", "stiffness estimation parameter 2"),
                              ("i", "reserved integer 4"), ("i", "reserved integer 5"),
                              ("i", "global axial option", "global_axial_option"))
        parameters = values[2:4]
        columns = _print_controls(r, "case", i, scale=True)
        r.place(f"case {i}, record 8")
        loads = []
        for j in range(1, r.counted("number of concentrated loads", CAPACITY["loads"]) + 1):
            r.place(f"case {i}, concentrated load {j}")
            r.one_record(("r", "vertical force Fx", "fx"), ("r", "horizontal force Fy", "fy"),
                         ("r", "moment Mz", "mz"), ("r", "horizontal force Fz", "fz"),
                         ("r", "moment My", "my"), ("r", "moment Mx", "mx"),
                         ("r", "X coordinate", "x"), ("r", "Y coordinate", "y"),
                         ("r", "Z coordinate", "z"))
            loads.append(r.make(ConcentratedLoad))
        r.place(f"case {i}, record 10")
        distributed = []
        for j in range(1, r.counted("number of distributed loads",
                                    CAPACITY["distributed_loads"]) + 1):
            r.place(f"case {i}, distributed load {j}")
            r.one_record(("i", "reserved integer"), ("i", "axis", "axis"),
                         ("i", "first pile group", "first_pile_group"),
                         ("i", "last pile group", "last_pile_group"),
                         ("i", "pile group step", "pile_group_step"),
                         ("i", "distributed load set for Y", "set_y"),
                         ("r", "factor for Y", "factor_y"),
                         ("i", "distributed load set for Z", "set_z"),
                         ("r", "factor for Z", "factor_z"))
            distributed.append(r.make(DistributedLoad))
        r.place(f"case {i}, record 12")
        stiffness = []
        for j in range(1, r.counted("number of stiffness values", 25) + 1):
            r.place(f"case {i}, stiffness value {j}")
            stiffness += r.one_record(("r", "stiffness value"))
        r.place(f"case {i}")
        cases.append(r.make(LoadCase, loads=loads, distributed_loads=distributed,
                            stiffness_values=stiffness, columns=columns,
                            stiffness_estimation_parameters=parameters))
    m.load_cases = cases


def _combinations(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "combinations", "LOAD COMBINATIONS")
    n, m.combination_envelope = _envelope(r, "number of combinations",
                                          CAPACITY["combinations"])
    combinations = []
    for i in range(1, n + 1):
        _controls(r, "combination", i)
        r.place(f"combination {i}, record 4")
        r.one_record(("r", "bending resistance factor", "bending_resistance_factor"),
                     ("r", "shear resistance factor", "shear_resistance_factor"),
                     ("i", "ignored integer"))
        columns = _print_controls(r, "combination", i, scale=False)
        r.place(f"combination {i}, record 8")
        members = []
        for j in range(1, r.counted("number of member cases", 99) + 1):
            r.place(f"combination {i}, member {j}")
            r.begin()
            case = r.int("load case number")
            if not 1 <= case <= len(m.load_cases):
                raise r.error(f'"load case number" is {case}, outside 1 to {len(m.load_cases)} '
                              f"({len(m.load_cases)} = the number of load cases)")
            members.append((case, r.real("load factor")))
            r.end()
        r.place(f"combination {i}")
        combinations.append(r.make(Combination, members=members, columns=columns))
    m.combinations = combinations


def _load_sets(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "load_sets", "DISTRIBUTED LOAD SETS")
    sets = []
    for i in range(1, r.counted("number of sets", CAPACITY["load_sets"]) + 1):
        points = _points(r, f"set {i}", "number of points", 101, ("depth", "load"))
        sets.append(r.make(DistributedLoadSet, points=points))
    m.load_sets = sets


def _pile_groups(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "pile_groups", "PILE GROUPS")
    groups = []
    for g in range(1, r.counted("number of pile groups", CAPACITY["pile_groups"]) + 1):
        r.place(f"group {g}, record 1")
        if m.analysis_type == 2:
            r.one_record(("i", "connection", "connection"),
                         ("i", "number of piles", "number_of_piles"),
                         ("i", "pile property", "pile_property"),
                         ("i", "p-y curve set", "py_curve_set"),
                         ("i", "load-settlement curve", "load_settlement_curve"),
                         ("i", "reduction-factor set", "reduction_factor_set"))
            r.place(f"group {g}, record 2")
            r.one_record(("r", "rotational spring", "rotational_spring"),
                         ("r", "pile spacing", "pile_spacing"), ("r", "p-factor", "p_factor"),
                         ("r", "y-factor", "y_factor"),
                         ("r", "axial load factor", "axial_load_factor"))
            r.place(f"group {g}, record 3")
            r.one_record(("r", "vertical coordinate", "x"), ("r", "horizontal coordinate", "y"),
                         ("r", "batter angle", "batter_angle"), ("r", "ground", "ground"))
            groups.append(r.make(PileGroup2D))
            continue
        r.one_record(("i", "connection about y", "connection_about_y"),
                     ("i", "connection about z", "connection_about_z"),
                     ("i", "pile property", "pile_property"),
                     ("i", "p-y curve set", "py_curve_set"),
                     ("i", "load-settlement curve", "load_settlement_curve"),
                     ("i", "torque-rotation curve", "torque_rotation_curve"),
                     ("i", "reduction-factor set", "reduction_factor_set"),
                     ("i", "reserved integer"))
        r.place(f"group {g}, record 2")
        r.one_record(("r", "rotational spring about y", "rotational_spring_about_y"),
                     ("r", "rotational spring about z", "rotational_spring_about_z"),
                     ("r", "p-factor Y", "p_factor_y"), ("r", "y-factor Y", "y_factor_y"),
                     ("r", "p-factor Z", "p_factor_z"), ("r", "y-factor Z", "y_factor_z"),
                     ("r", "axial load factor", "axial_load_factor"))
        r.place(f"group {g}, record 3")
        r.one_record(("r", "head coordinate X", "x"), ("r", "head coordinate Y", "y"),
                     ("r", "head coordinate Z", "z"), ("r", "batter angle ALPHA", "alpha"),
                     ("r", "batter angle BETA", "beta"), ("r", "ground", "ground"))
        groups.append(r.make(PileGroup))
    m.pile_groups = groups


def _pile_properties(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "pile_properties", "PILE PROPERTIES")
    props = []
    for p in range(1, r.counted("number of pile properties", CAPACITY["pile_properties"]) + 1):
        r.place(f"property {p}, record 1")
        r.begin()
        r.int("property number")
        n = r.count("number of sections", 20)
        r.end()
        r.place(f"property {p}, record 2")
        r.begin()
        increments = r.int_in("number of increments", 1, bounds.INCREMENTS)
        r.one_value("length", r.real("length"))
        r.one_value("pile_type", r.int("pile type"))
        r.end()
        sections = []
        for k in range(1, n + 1):
            r.place(f"property {p}, section {k}")
            r.one_record(("r", "FROM", "start"), ("r", "TO", "end"),
                         ("i", "cross section", "cross_section"), ("r", "E", "E"),
                         ("i", "moment-curvature set about y", "moment_curvature_set_about_y"),
                         ("i", "moment-curvature set about z", "moment_curvature_set_about_z"))
            sections.append(r.make(PileSection))
        r.place(f"property {p}")
        props.append(r.make(PileProperty, number_of_increments=increments, sections=sections))
    m.pile_properties = props


_VALUES_1_TO_8 = ("diameter", "inner_diameter", "width", "depth", "inner_width", "inner_depth",
                  "flange_thickness", "web_thickness")
# Values 13 and 17 (and 18) are not used by the engine.
_VALUES_9_TO_18 = ("shear_modulus", "area", "iz", "iy", None, "gj", "mn", "vn", None, None)


def _section_values(r: DeckReader, end: str, first: int, last: int) -> list:
    names = (_VALUES_1_TO_8 + _VALUES_9_TO_18)[first - 1:last]
    return r.one_record(*(("r", f"{end} value {k}") + ((name,) if name else ())
                          for k, name in zip(range(first, last + 1), names)))


def _reals(r: DeckReader, n: int) -> list:
    """One record of n reals, "value 1" to "value n"."""
    return r.one_record(*(("r", f"value {k}") for k in range(1, n + 1)))


def _cross_sections(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "cross_sections", "CROSS SECTIONS")
    sections = []
    for i in range(1, r.counted("number of cross sections", CAPACITY["cross_sections"]) + 1):
        r.place(f"cross section {i}, record 1")
        r.one_record(("i", "read-past integer"), ("i", "reserved integer"),
                     ("i", "section type", "section_type"))
        r.place(f"cross section {i}, record 2")
        r.begin()
        r.one_value("name", r.word("section name"))
        r.end()
        r.place(f"cross section {i}, record 3")
        _section_values(r, "top", 1, 8)
        r.place(f"cross section {i}, record 4")
        r.begin()
        for k, name in zip(range(9, 18), _VALUES_9_TO_18):
            v = r.real(f"top value {k}")
            if name:
                r.one_value(name, v)
        tapered = r.int("tapered flag")
        r.end()
        top = r.make(SectionValues)
        bottom = None
        if tapered >= 1:
            r.place(f"cross section {i}, record 5")
            _section_values(r, "bottom", 1, 8)
            r.place(f"cross section {i}, record 6")
            _section_values(r, "bottom", 9, 18)
            bottom = r.make(SectionValues)
        r.place(f"cross section {i}")
        sections.append(r.make(Section, top=top, bottom=bottom))
    m.cross_sections = sections


_SOIL_VALUES = ("unit_weight", "cohesion", "friction_angle", "k", "rock_modulus", "e50", "rqd",
                "side_friction", "tip_resistance")


def _soil_layers(r: DeckReader, m: Model, headers: dict) -> None:
    _header(r, headers, "soil_layers", "SOIL LAYERS")
    layers = []
    for i in range(1, r.counted("number of soil layers", CAPACITY["soil_layers"]) + 1):
        r.place(f"layer {i}, record 1")
        r.one_record(("i", "layer number"), ("i", "soil model code", "soil_model"))
        r.place(f"layer {i}, record 2")
        r.one_record(("r", "X coordinate of the top", "top"),
                     ("r", "X coordinate of the bottom", "bottom"))
        r.place(f"layer {i}, record 3")
        r.begin()
        r.int_in("number of value rows", 2, 2)
        values = r.int("number of values per row")
        if values > 9:
            raise r.error(f'"number of values per row" is {values}, more than 9')
        r.end()
        rows = []
        for row in (1, 2):
            r.place(f"layer {i}, row {row}")
            # A negative number of values counts as none; missing values are 0.
            if values > 0:
                r.one_record(*(("r", f"value {k}", name)
                               for k, name in zip(range(1, values + 1), _SOIL_VALUES)))
            rows.append(r.make(SoilValues))
        r.place(f"layer {i}")
        layers.append(r.make(SoilLayer, top_values=rows[0], bottom_values=rows[1]))
    m.soil_layers = layers


def _points(r: DeckReader, place: str, count_field: str, capacity: int, names) -> list:
    r.place(place)
    return _read_points(r, place, r.counted(count_field, capacity), names)


def _read_points(r: DeckReader, place: str, n: int, names) -> list:
    """n point records of the values `names`, each placed as point k of
    `place`."""
    out = []
    for k in range(1, n + 1):
        r.place(f"{place}, point {k}" if place else f"point {k}")
        out.append(r.one_record(*(("r", name) for name in names)))
    return out


def _numbered(r: DeckReader, number_field: str, count_field: str, capacity: int) -> int:
    r.begin()
    r.int(number_field)
    n = r.count(count_field, capacity)
    r.end()
    return n


def _optional_sections(r: DeckReader, m: Model, headers: dict, flags: dict) -> None:
    if flags["printed_py_curves"]:
        _header(r, headers, "printed_py_curves", "PRINTED P-Y CURVES")
        requests = []
        for i in range(1, r.counted("number of requests", 50) + 1):
            r.place(f"request {i}")
            group, _ = r.one_record(("i", "pile group", "pile_group"), ("r", "depth", "depth"))
            if not 1 <= group <= len(m.pile_groups):
                raise r.error(f'"pile group" is {group}, outside 1 to {len(m.pile_groups)} '
                              f"({len(m.pile_groups)} = the number of pile groups)")
            n = r.counted("number of values", 25)
            values = []
            if n:
                r.place(f"request {i}, values")
                values = _reals(r, n)
            requests.append(r.make(PyCurveRequest, values=values))
        m.printed_py_curves = requests
    if flags["user_py_curves"]:
        _header(r, headers, "user_py_curves", "USER P-Y CURVES")
        sets = []
        for i in range(1, r.counted("number of sets", 50) + 1):
            r.place(f"set {i}")
            curves = []
            for j in range(1, _numbered(r, "set number", "number of curves", 20) + 1):
                r.place(f"set {i}, curve {j}")
                r.one_record(("r", "X coordinate of the curve", "x"))
                points = _points(r, f"set {i}, curve {j}", "number of points", 50, ("p", "y"))
                curves.append(r.make(UserPyCurve, points=points))
            r.place(f"set {i}")
            sets.append(r.make(UserPyCurveSet, curves=curves))
        m.user_py_curves = sets
    for key, section, kind, names in (
            ("user_load_settlement_curves", "USER LOAD-SETTLEMENT CURVES", LoadSettlementCurve,
             ("displacement", "axial load")),
            ("user_torque_rotation_curves", "USER TORQUE-ROTATION CURVES", TorqueRotationCurve,
             ("rotation", "torsional moment"))):
        if not flags[key]:
            continue
        _header(r, headers, key, section)
        curves = []
        for i in range(1, r.counted("number of curves", 50) + 1):
            r.place(f"curve {i}")
            n = _numbered(r, "curve number", "number of points", 50)
            curves.append(r.make(kind, points=_read_points(r, f"curve {i}", n, names)))
        setattr(m, key, curves)
    if flags["moment_curvature_sets"]:
        _header(r, headers, "moment_curvature_sets", "MOMENT-CURVATURE SETS")
        sets = []
        for i in range(1, r.counted("number of sets", 50) + 1):
            r.place(f"set {i}")
            curves = []
            for j in range(1, _numbered(r, "set number", "number of curves", 20) + 1):
                place = f"set {i}, curve {j}"
                r.place(place)
                r.one_record(("r", "axial load", "axial_load"))
                n = _numbered(r, "read-past integer", "number of points", 150)
                points = _read_points(r, place, n, ("moment", "curvature"))
                curves.append(r.make(MomentCurvatureCurve, points=points))
            sets.append(r.make(MomentCurvatureSet, curves=curves))
        m.moment_curvature_sets = sets
    if flags["reduction_factor_sets"]:
        _header(r, headers, "reduction_factor_sets", "REDUCTION FACTORS ALONG DEPTH")
        sets = []
        for i in range(1, r.counted("number of sets", 100) + 1):
            r.place(f"set {i}")
            n = _numbered(r, "set number", "number of points", 50)
            points = _read_points(r, f"set {i}", n, ("depth", "p-factor", "y-factor"))
            sets.append(r.make(ReductionFactorSet, points=points))
        m.reduction_factor_sets = sets
    if flags["soil_movement"]:
        _header(r, headers, "soil_movement", "SOIL MOVEMENT")
        points = _points(r, "", "number of points", 20, ("depth", "movement in Y",
                                                         "movement in Z"))
        with r.checked():
            m.soil_movement = points
    if flags["curve_output"]:
        _header(r, headers, "curve_output", "CURVE OUTPUT OPTIONS")
        r.place("options record")
        _, list1, list2 = r.one_record(("i", "curve writer option", "option"),
                                       ("i", "list 1 present"), ("i", "list 2 present"))
        lists = []
        for present, which in ((list1, 1), (list2, 2)):
            values = None
            # A list is present exactly when its flag is 1.
            if present == 1:
                r.place(f"list {which}")
                values = []
                for k in range(1, r.counted(f"count of list {which}", 25) + 1):
                    r.place(f"list {which}, value {k}")
                    values += r.one_record(("r", "value"))
            lists.append(values)
        m.curve_output = r.make(CurveOutput, list_1=lists[0], list_2=lists[1])


def _axial_interaction(r: DeckReader, m: Model, headers: dict) -> None:
    """The trailing section older files never have: read when the next line
    that is not blank is its header; any other line ends the file as
    before."""
    while True:
        text = r.records.text_record()
        if text is None:
            return
        name = text.lstrip(" *\t")
        if name.strip():
            break
    if not name.upper().startswith("AXIAL INTERACTION"):
        return
    r.pending.clear()
    r.section("AXIAL INTERACTION")
    r.last_line = r.records.read
    headers["interaction"] = text.rstrip()
    r.place("record 1")
    r.one_record(("i", "interaction method", "method"), ("r", "modulus ratio rho", "rho"),
                 ("r", "Poisson's ratio", "nu"), ("r", "row spacing", "row_spacing"))
    m.interaction = r.make(AxialInteraction)
