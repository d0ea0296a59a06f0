"""The model builder's records of the optional sections (section 11 of the
user's guide, docs/input.md): printed p-y curves, user p-y, load-settlement
and torque-rotation curves, moment-curvature sets, reduction factors along
depth and the curve output options. Points are tuples of numbers in the
order of the deck."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import List, Optional, Tuple

from .fields import ModelError, Record, integer, real
from .loads import optional, point_list, records, value_list

CURVE_OUTPUT_VALUES = 25


@dataclass(eq=True)
class PyCurveRequest(Record):
    """A p-y curve printed in the report at ``depth`` (the X coordinate, L)
    with the soil and pile width of ``pile_group``; at the deflections
    ``values`` (L), or at the model's own 17 when empty."""

    pile_group: int = 1
    depth: float = 0.0
    values: Tuple[float, ...] = ()

    _fields = {"pile_group": integer(at_least=1), "depth": real("L")}
    _lists = {"values": value_list(25)}


def _ascending(where: str, pts, what: str) -> None:
    for i in range(1, len(pts)):
        if pts[i][0] < pts[i - 1][0]:
            raise ModelError(f"{where}: point {i + 1} has {what} {pts[i][0]:g}, below point {i}'s "
                             f"{pts[i - 1][0]:g}; the points must be in ascending {what}")


@dataclass(eq=True)
class UserPyCurve(Record):
    """A p-y curve at the X coordinate ``x`` (L): points (p F/L, y L) in
    ascending y from (0, 0)."""

    x: float = 0.0
    points: Tuple[Tuple[float, float], ...] = ()

    _fields = {"x": real("L")}
    _lists = {"points": point_list(("p", "y"), 50)}

    def _check(self):
        # Ascending deflection: the curve is looked up by y, its second value.
        _ascending("UserPyCurve.points", [(y, p) for p, y in self.points], "y")


@dataclass(eq=True)
class UserPyCurveSet(Record):
    """A set of user p-y curves in ascending X, used in layers of soil model 5
    by the pile groups that name the set."""

    curves: List[UserPyCurve] = field(default_factory=list)

    _lists = {"curves": records(UserPyCurve)}

    def _check(self):
        if len(self.curves) > 20:
            raise ModelError(f"UserPyCurveSet.curves has {len(self.curves)} curves; at most 20")
        for i in range(1, len(self.curves)):
            if self.curves[i].x < self.curves[i - 1].x:
                raise ModelError(f"UserPyCurveSet.curves[{i}].x is {self.curves[i].x:g}, above "
                                 "the curve before it; the curves must be in ascending X")


@dataclass(eq=True)
class LoadSettlementCurve(Record):
    """A user load-settlement curve: points (displacement L, axial load F),
    ascending, through (0, 0); positive in compression."""

    points: Tuple[Tuple[float, float], ...] = ()

    _lists = {"points": point_list(("displacement", "axial load"), 50)}

    def _check(self):
        _ascending("LoadSettlementCurve.points", self.points, "displacement")


@dataclass(eq=True)
class TorqueRotationCurve(Record):
    """A user torque-rotation curve: points (rotation rad, torsional moment
    F·L), ascending, through (0, 0)."""

    points: Tuple[Tuple[float, float], ...] = ()

    _lists = {"points": point_list(("rotation", "torsional moment"), 50)}

    def _check(self):
        _ascending("TorqueRotationCurve.points", self.points, "rotation")


@dataclass(eq=True)
class MomentCurvatureCurve(Record):
    """The moment-curvature curve at one ``axial_load`` (F): points (moment
    F·L, curvature rad/L) in ascending curvature."""

    axial_load: float = 0.0
    points: Tuple[Tuple[float, float], ...] = ()

    _fields = {"axial_load": real("F")}
    _lists = {"points": point_list(("moment", "curvature"), 150)}

    def _check(self):
        _ascending("MomentCurvatureCurve.points", [(c, m) for m, c in self.points], "curvature")


@dataclass(eq=True)
class MomentCurvatureSet(Record):
    """Moment-curvature curves of a section, one per axial load level, in
    ascending axial load."""

    curves: List[MomentCurvatureCurve] = field(default_factory=list)

    _lists = {"curves": records(MomentCurvatureCurve)}

    def _check(self):
        if len(self.curves) > 20:
            raise ModelError(f"MomentCurvatureSet.curves has {len(self.curves)} curves; at most 20")


@dataclass(eq=True)
class ReductionFactorSet(Record):
    """p- and y-factors along depth: points (depth L, p-factor, y-factor) in
    ascending depth (the X coordinate)."""

    points: Tuple[Tuple[float, float, float], ...] = ()

    _lists = {"points": point_list(("depth", "p-factor", "y-factor"), 50)}

    def _check(self):
        _ascending("ReductionFactorSet.points", self.points, "depth")


@dataclass(eq=True)
class CurveOutput(Record):
    """The curve output options: the ``option`` kept for the p-y curve writer
    and two optional lists of values (None: the list is absent)."""

    option: int = 0
    list_1: Optional[Tuple[float, ...]] = None
    list_2: Optional[Tuple[float, ...]] = None

    _fields = {"option": integer()}
    _lists = {"list_1": optional(value_list(CURVE_OUTPUT_VALUES)),
              "list_2": optional(value_list(CURVE_OUTPUT_VALUES))}


# The interaction methods by name (the deck's code 1).
INTERACTION_METHODS = {"randolph-wroth": 1}


@dataclass(eq=True)
class AxialInteraction(Record):
    """The axial interaction of the piles under the cap (the AXIAL
    INTERACTION section). ``rho`` is the soil modulus at the piles'
    mid-depth over that at their tips (1 for a uniform soil, 0.5 for one
    whose modulus grows from zero at the surface), ``nu`` the soil's
    Poisson's ratio; together they set the radius 2.5 rho L (1 - nu) beyond
    which one pile no longer settles another. ``row_spacing`` (L, two
    dimensions only): the spacing of the piles along every row; 0 takes
    each row's own pile spacing."""

    method: int = 1
    rho: float = 1.0
    nu: float = 0.3
    row_spacing: float = 0.0

    _fields = {"method": integer(at_least=0, at_most=1),
               "rho": real("", above=0.0, at_most=1.0),
               "nu": real("", at_least=0.0, below=0.5),
               "row_spacing": real("L", at_least=0.0)}
