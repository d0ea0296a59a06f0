"""The model builder's records of the cap, the load cases, the load
combinations and the distributed load sets (sections 3 to 6 of the user's
guide, docs/input.md). Field names are the guide's, in snake case; units in
the letters of the guide (F force, L length)."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import List, Optional, Sequence, Tuple

from . import bounds, codes
from .fields import (ModelError, Record, code, flag, instance, integer, points, real, reals,
                     text)

RESULT_COLUMNS = 25
# The engine's bounds of the load stepping and of the iteration limits: the
# smallest increment must keep the number of steps countable, a limit must
# leave room for the count one beyond it.
SMALLEST_INCREMENT_FACTOR = 1.0e-9
LARGEST_ITERATION_LIMIT = 1_000_000_000
INCREMENTS_LIMIT = bounds.INCREMENTS  # increments of a pile or of the cap member
PLATE_DIVISIONS_LIMIT = 50


def column_switches(where: str, value) -> Tuple[int, ...]:
    """The 25 result column switches, each 0 (off) or 1 (on)."""
    if value == "all":
        return (1,) * RESULT_COLUMNS
    items = list(value)
    if len(items) != RESULT_COLUMNS:
        raise ModelError(f"{where} has {len(items)} switches; expected {RESULT_COLUMNS}")
    out = []
    for k, v in enumerate(items, start=1):
        out.append(flag().check(f"{where}[{k - 1}]", v))
    return tuple(out)


def records(kind):
    """Converter of a list whose items must all be ``kind`` records (a class
    or a tuple of classes)."""
    kinds = kind if isinstance(kind, tuple) else (kind,)
    name = " or ".join(k.__name__ for k in kinds)

    def convert(where: str, value) -> list:
        if isinstance(value, (str, bytes, Record)):
            raise ModelError(f"{where} is {value!r}; expected a list of {name}")
        try:
            items = list(value)
        except TypeError:
            raise ModelError(f"{where} is {value!r}; expected a list of {name}") from None
        for i, item in enumerate(items):
            if not isinstance(item, kinds):
                raise ModelError(f"{where}[{i}] is {item!r}; expected a {name}")
        return items
    return convert


def optional(convert):
    """A converter that also keeps None (an optional section left out)."""
    def wrapped(where: str, value):
        return None if value is None else convert(where, value)
    return wrapped


def point_list(names: Sequence[str], capacity: int):
    def convert(where: str, value):
        out = points(where, value, len(names), names)
        if len(out) > capacity:
            raise ModelError(f"{where} has {len(out)} points; at most {capacity}")
        return out
    return convert


def value_list(capacity: int):
    def convert(where: str, value):
        out = reals(where, value)
        if len(out) > capacity:
            raise ModelError(f"{where} has {len(out)} values; at most {capacity}")
        return out
    return convert


# Cap ------------------------------------------------------------------------

@dataclass(eq=True)
class PassiveResistance(Record):
    """The passive resistance record of an embedded cap (cap embedment option 2)."""

    lateral_resistance_mode: int = 0
    passive_soil_model: int = 0
    number_of_increments: int = 0
    K50: float = 0.0  # F/L2
    F_ULT: float = 0.0  # F/L
    Y_MAX: float = 0.0  # L

    _fields = {"lateral_resistance_mode": code(codes.LATERAL_RESISTANCE_MODE),
               "passive_soil_model": code(codes.PASSIVE_SOIL_MODEL),
               "number_of_increments": integer(at_least=0, at_most=INCREMENTS_LIMIT),
               "K50": real("F/L2", at_least=0), "F_ULT": real("F/L", at_least=0),
               "Y_MAX": real("L", at_least=0)}

    def _check(self):
        # The cap member of the springs mode needs at least one increment.
        if self.lateral_resistance_mode == 1 and self.number_of_increments < 1:
            raise ModelError("PassiveResistance.number_of_increments is 0; the springs mode "
                             f"(lateral_resistance_mode 1) needs 1 to {INCREMENTS_LIMIT}")


@dataclass(eq=True)
class CapPlate(Record):
    """The cap plate record of a flexible cap (flexible cap option 1 or 2)."""

    xc: float = 0.0  # L
    yc: float = 0.0  # L
    NX: int = 4
    NY: int = 4
    E: float = 0.0  # F/L2
    nu: float = 0.2

    _fields = {"xc": real("L"), "yc": real("L"),
               "NX": integer(at_least=1, at_most=PLATE_DIVISIONS_LIMIT),
               "NY": integer(at_least=1, at_most=PLATE_DIVISIONS_LIMIT),
               "E": real("F/L2", above=0), "nu": real(above=-1, at_most=0.5)}


@dataclass(eq=True)
class Cap(Record):
    """The pile cap: its dimensions (L), and the records of an embedded cap
    with option 2 (``passive``) and of a flexible cap (``plate``)."""

    length: float = 0.0
    width: float = 0.0
    thickness: float = 0.0
    passive: Optional[PassiveResistance] = None
    plate: Optional[CapPlate] = None

    _fields = {"length": real("L", at_least=0), "width": real("L", at_least=0),
               "thickness": real("L", at_least=0)}
    _lists = {"passive": instance(PassiveResistance, "a PassiveResistance", allow_none=True),
              "plate": instance(CapPlate, "a CapPlate", allow_none=True)}


# Load cases and combinations -------------------------------------------------

@dataclass(eq=True)
class Envelope(Record):
    """The envelopes of the load cases or of the combinations: minimum and
    maximum of every result over the analyses."""

    print_option: int = 1
    print_interval: int = 1
    columns: Tuple[int, ...] = (1,) * RESULT_COLUMNS

    _fields = {"print_option": code(codes.PRINT_OPTION), "print_interval": integer()}
    _lists = {"columns": column_switches}

    def _check(self):
        if self.print_option == 2 and self.print_interval < 1:
            raise ModelError(f"Envelope.print_interval is {self.print_interval}; "
                             "it must be at least 1 with print option 2")


@dataclass(eq=True)
class ConcentratedLoad(Record):
    """One load of a case (F, F·L), applied at the point (x, y, z) (L); the
    order is the deck's: Fx, Fy, Mz, Fz, My, Mx, X, Y, Z."""

    fx: float = 0.0
    fy: float = 0.0
    mz: float = 0.0
    fz: float = 0.0
    my: float = 0.0
    mx: float = 0.0
    x: float = 0.0
    y: float = 0.0
    z: float = 0.0

    _fields = {"fx": real("F"), "fy": real("F"), "mz": real("F*L"), "fz": real("F"),
               "my": real("F*L"), "mx": real("F*L"), "x": real("L"), "y": real("L"),
               "z": real("L")}


@dataclass(eq=True)
class DistributedLoad(Record):
    """Loads along piles from the distributed load sets."""

    axis: int = 0
    first_pile_group: int = 1
    last_pile_group: int = 0
    pile_group_step: int = 0
    set_y: int = 0
    factor_y: float = 1.0
    set_z: int = 0
    factor_z: float = 1.0

    _fields = {"axis": code(codes.AXIS, codes.AXIS_NAMES),
               "first_pile_group": integer(at_least=1), "last_pile_group": integer(at_least=0),
               "pile_group_step": integer(at_least=0), "set_y": integer(at_least=0),
               "factor_y": real(), "set_z": integer(at_least=0), "factor_z": real()}


# The solution controls of a load case and of a combination, in one table.
_CONTROL_FIELDS = {
    "name": text(),
    "loading_kind": code(codes.LOADING_KIND, codes.LOADING_KIND_NAMES),
    "number_of_cycles": integer(at_least=0),
    "cap_iteration_limit": integer(),
    "pile_iteration_limit": integer(),
    # The engine's reader takes a zero tolerance, so the builder does too.
    "cap_convergence_tolerance": real(at_least=0),
    "pile_deflection_tolerance": real("L", at_least=0),
    "load_increment_factor": real(),
    "minimum_increment_factor": real(),
    "print_option": code(codes.PRINT_OPTION),
    "print_interval": integer(),
    "alternative_tolerance_flag": flag(),
    "alternative_deflection_tolerance": real("L", at_least=0),
    "alternative_rotation_tolerance": real("rad", at_least=0),
    "axial_load_variation": flag(),
    "not_analysed": flag(),
}


@dataclass(eq=True)
class _Analysis(Record):
    name: str = ""
    loading_kind: int = 1
    number_of_cycles: int = 0
    cap_iteration_limit: int = 100
    pile_iteration_limit: int = 100
    cap_convergence_tolerance: float = 1.0e-4
    pile_deflection_tolerance: float = 1.0e-8
    load_increment_factor: float = 0.25
    minimum_increment_factor: float = 0.01
    print_option: int = 2
    print_interval: int = 5
    alternative_tolerance_flag: int = 0
    alternative_deflection_tolerance: float = 1.0e-5
    alternative_rotation_tolerance: float = 1.0e-5
    axial_load_variation: int = 0
    not_analysed: int = 0
    columns: Tuple[int, ...] = (1,) * RESULT_COLUMNS

    _lists = {"columns": column_switches}

    def _check(self):
        # A case that is not analysed is only read and echoed: its controls
        # are never used.
        if self.not_analysed:
            return
        me = type(self).__name__
        for name in ("cap_iteration_limit", "pile_iteration_limit"):
            v = getattr(self, name)
            if not 1 <= v <= LARGEST_ITERATION_LIMIT:
                raise ModelError(f"{me}.{name} is {v}; it must be 1 to {LARGEST_ITERATION_LIMIT}")
        if self.minimum_increment_factor < SMALLEST_INCREMENT_FACTOR:
            raise ModelError(f"{me}.minimum_increment_factor is {self.minimum_increment_factor}; "
                             f"it must be at least {SMALLEST_INCREMENT_FACTOR:g}")
        if self.load_increment_factor < self.minimum_increment_factor:
            raise ModelError(f"{me}.load_increment_factor is {self.load_increment_factor}; it "
                             "must be at least the minimum_increment_factor "
                             f"{self.minimum_increment_factor}")
        if self.print_option == 2 and self.print_interval < 1:
            raise ModelError(f"{me}.print_interval is {self.print_interval}; it must be at "
                             "least 1 with print option 2")


@dataclass(eq=True)
class LoadCase(_Analysis):
    """A load case: its loads and its own solution controls."""

    loads: List[ConcentratedLoad] = field(default_factory=list)
    distributed_loads: List[DistributedLoad] = field(default_factory=list)
    scale_factor: float = 1.0
    load_type: int = 0
    stiffness_estimation_option: int = 0
    stiffness_estimation_parameters: Tuple[int, int] = (0, 0)
    global_axial_option: int = 0
    stiffness_values: Tuple[float, ...] = ()

    _fields = {**_CONTROL_FIELDS, "scale_factor": real(),
               "load_type": code(codes.LOAD_TYPE, codes.LOAD_TYPE_NAMES),
               "stiffness_estimation_option": integer(at_least=0),
               "global_axial_option": flag()}
    _lists = {"columns": column_switches, "loads": records(ConcentratedLoad),
              "distributed_loads": records(DistributedLoad),
              "stiffness_estimation_parameters": lambda w, v: _flags(w, v, 2),
              "stiffness_values": value_list(25)}


def _flags(where, value, n):
    items = list(value)
    if len(items) != n:
        raise ModelError(f"{where} has {len(items)} values; expected {n}")
    return tuple(flag().check(f"{where}[{i}]", v) for i, v in enumerate(items))


@dataclass(eq=True)
class Combination(_Analysis):
    """A load combination: the factored sum of load cases, ``members`` as
    (load case number, load factor) pairs, with its own solution controls."""

    members: Tuple[Tuple[int, float], ...] = ()
    bending_resistance_factor: float = 1.0
    shear_resistance_factor: float = 1.0

    _fields = {**_CONTROL_FIELDS, "bending_resistance_factor": real(above=0),
               "shear_resistance_factor": real(above=0)}
    _lists = {"columns": column_switches, "members": lambda w, v: _members(w, v)}


def _members(where, value):
    out = []
    for i, m in enumerate(value, start=1):
        try:
            case, factor = m
        except (TypeError, ValueError):
            raise ModelError(f"{where}: member {i} is {m!r}; expected (load case number, "
                             "load factor)") from None
        case = integer(at_least=1).check(f"{where}: member {i} load case number", case)
        factor = real().check(f"{where}: member {i} load factor", factor)
        out.append((case, factor))
    if len(out) > 99:
        raise ModelError(f"{where} has {len(out)} members; at most 99")
    return tuple(out)


@dataclass(eq=True)
class DistributedLoadSet(Record):
    """A load per length along a pile: (distance from the head L, load F/L)."""

    points: Tuple[Tuple[float, float], ...] = ()

    _lists = {"points": point_list(("depth", "load"), 101)}
