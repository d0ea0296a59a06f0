"""The model builder's records of the piles and the soil (sections 7 to 10 of
the user's guide, docs/input.md): pile groups, pile properties and their
sections, cross sections, soil layers; with the constructors engineers use
(a steel pipe from its diameter and wall, a uniform pile, a soil layer from
its values at the top and the bottom)."""

from __future__ import annotations

import math
from dataclasses import dataclass, field, fields, replace
from typing import List, Optional, Tuple, Union

from . import codes
from .fields import ModelError, Record, code, instance, integer, real, text
from .loads import INCREMENTS_LIMIT, records

# Shear modulus of steel in the units systems with known units: lb/in² and kN/m².
STEEL_SHEAR_MODULUS = {1: 1.12e7, 2: 7.7e7}


def _normalised(degrees: float) -> float:
    """An angle brought to -180 < a <= 180."""
    a = math.fmod(degrees, 360.0)
    if a > 180.0:
        a -= 360.0
    if a <= -180.0:
        a += 360.0
    return a


# Pile groups ------------------------------------------------------------------

# A pile runs down from its head: in three dimensions its axis points below
# the horizontal plane exactly when 0 < BETA < 180; in two the batter angle is
# measured from the vertical.
_BETA = real("deg", rule=(lambda v: 0.0 < _normalised(v) < 180.0,
                          "the pile axis must point down: 0 < beta < 180 (90: vertical)"))
_BATTER = real("deg", rule=(lambda v: abs(_normalised(v)) < 90.0,
                            "the pile must be less than 90 degrees from the vertical"))

@dataclass(eq=True)
class PileGroup(Record):
    """One pile of a three-dimensional model: its head at (x, y, z) (L), its
    batter (``alpha``: plan direction from +Y towards +Z, ``beta``: angle from
    the horizontal, 90 for a vertical pile; degrees), ``ground`` (L along the
    pile from the head to the ground surface), its head connections, pile
    property, curves and factors."""

    x: float = 0.0
    y: float = 0.0
    z: float = 0.0
    alpha: float = 0.0
    beta: float = 90.0
    ground: float = 0.0
    pile_property: int = 1
    connection_about_y: int = 2
    connection_about_z: int = 2
    py_curve_set: int = 0
    load_settlement_curve: int = 0
    torque_rotation_curve: int = 0
    reduction_factor_set: int = 0
    rotational_spring_about_y: float = 0.0
    rotational_spring_about_z: float = 0.0
    p_factor_y: float = 1.0
    y_factor_y: float = 1.0
    p_factor_z: float = 1.0
    y_factor_z: float = 1.0
    axial_load_factor: float = 1.0

    _fields = {"x": real("L"), "y": real("L"), "z": real("L"), "alpha": real("deg"),
               "beta": _BETA, "ground": real("L"), "pile_property": integer(at_least=1),
               "connection_about_y": code(codes.CONNECTION, codes.CONNECTION_NAMES),
               "connection_about_z": code(codes.CONNECTION, codes.CONNECTION_NAMES),
               "py_curve_set": integer(), "load_settlement_curve": integer(),
               "torque_rotation_curve": integer(), "reduction_factor_set": integer(at_least=0),
               "rotational_spring_about_y": real("F*L/rad", at_least=0),
               "rotational_spring_about_z": real("F*L/rad", at_least=0),
               "p_factor_y": real(at_least=0), "y_factor_y": real(at_least=0),
               "p_factor_z": real(at_least=0), "y_factor_z": real(at_least=0),
               "axial_load_factor": real(at_least=0)}


    @property
    def head(self) -> Tuple[float, float, float]:
        return (self.x, self.y, self.z)


@dataclass(eq=True)
class PileGroup2D(Record):
    """A row of identical piles of a two-dimensional model: head at the
    vertical coordinate ``x`` and horizontal coordinate ``y`` (L),
    ``batter_angle`` from the vertical (degrees, positive towards +Y going
    down), ``number_of_piles`` in the row, ``pile_spacing`` across the plane."""

    y: float = 0.0
    x: float = 0.0
    batter_angle: float = 0.0
    ground: float = 0.0
    number_of_piles: int = 1
    pile_spacing: float = 0.0
    pile_property: int = 1
    connection: int = 2
    py_curve_set: int = 0
    load_settlement_curve: int = 0
    reduction_factor_set: int = 0
    rotational_spring: float = 0.0
    p_factor: float = 1.0
    y_factor: float = 1.0
    axial_load_factor: float = 1.0

    _fields = {"y": real("L"), "x": real("L"), "batter_angle": _BATTER, "ground": real("L"),
               "number_of_piles": integer(at_least=1), "pile_spacing": real("L", at_least=0),
               "pile_property": integer(at_least=1),
               "connection": code(codes.CONNECTION, codes.CONNECTION_NAMES),
               "py_curve_set": integer(), "load_settlement_curve": integer(),
               "reduction_factor_set": integer(at_least=0),
               "rotational_spring": real("F*L/rad", at_least=0), "p_factor": real(at_least=0),
               "y_factor": real(at_least=0), "axial_load_factor": real(at_least=0)}



def rectangular_group(ny: int, nz: int, spacing_y: float, spacing_z: Optional[float] = None,
                      template: Union[PileGroup, PileGroup2D, None] = None,
                      ) -> List[Union[PileGroup, PileGroup2D]]:
    """Piles on a rectangular grid centred on the origin: ``ny`` along Y at
    ``spacing_y``, ``nz`` along Z at ``spacing_z`` (default ``spacing_y``).

    Every pile is a copy of ``template`` (a vertical fixed-head pile of
    property 1 when not given) moved to its place, in the order of Y, then
    Z within each Y. With a :class:`PileGroup2D` template the grid becomes
    ``ny`` rows along Y of ``nz`` piles each, ``spacing_z`` apart."""
    if int(ny) != ny or int(nz) != nz or ny < 1 or nz < 1:
        raise ModelError(f"rectangular_group: ny and nz must be whole numbers of at least 1, "
                         f"not {ny!r} and {nz!r}")
    spacing_z = spacing_y if spacing_z is None else spacing_z
    for name, v in (("spacing_y", spacing_y), ("spacing_z", spacing_z)):
        real("L", at_least=0).check(f"rectangular_group.{name}", v)
    ys = [(i - (ny - 1) / 2) * spacing_y for i in range(int(ny))]
    if isinstance(template, PileGroup2D):
        return [replace(template, y=y, number_of_piles=int(nz), pile_spacing=spacing_z)
                for y in ys]
    template = PileGroup() if template is None else template
    zs = [(k - (nz - 1) / 2) * spacing_z for k in range(int(nz))]
    return [replace(template, y=y, z=z) for y in ys for z in zs]


def circular_group(n: int, radius: float, template: Optional[PileGroup] = None,
                   beta: Optional[float] = None, start_angle: float = 0.0) -> List[PileGroup]:
    """``n`` piles on a circle of ``radius`` about the origin, the first at
    ``start_angle`` (degrees from +Y towards +Z), the others following at
    equal angles. With ``beta`` each pile is battered outwards: its plan
    direction ``alpha`` is its angle on the circle and its angle from the
    horizontal is ``beta``; otherwise the template's batter is kept."""
    if int(n) != n or n < 1:
        raise ModelError(f"circular_group: n must be a whole number of at least 1, not {n!r}")
    real("L", at_least=0).check("circular_group.radius", radius)
    template = PileGroup() if template is None else template
    piles = []
    for k in range(int(n)):
        angle = start_angle + 360.0 * k / n
        a = math.radians(angle)
        moved = replace(template, y=radius * math.cos(a), z=radius * math.sin(a))
        if beta is not None:
            moved = replace(moved, alpha=_normalised(angle), beta=beta)
        piles.append(moved)
    return piles


# Pile properties ------------------------------------------------------------------

@dataclass(eq=True)
class PileSection(Record):
    """A section of a pile property from ``start`` to ``end`` along the pile
    (FROM and TO, L from the head): its cross section, Young's modulus ``E``
    (F/L²) and moment-curvature sets (0: linear bending)."""

    start: float = 0.0
    end: float = 0.0
    cross_section: int = 1
    E: float = 0.0
    moment_curvature_set_about_y: int = 0
    moment_curvature_set_about_z: int = 0

    _fields = {"start": real("L", at_least=0), "end": real("L", at_least=0),
               "cross_section": integer(at_least=1), "E": real("F/L2", above=0),
               "moment_curvature_set_about_y": integer(at_least=0),
               "moment_curvature_set_about_z": integer(at_least=0)}


@dataclass(eq=True)
class PileProperty(Record):
    """A pile: its ``length`` (L) solved at ``number_of_increments`` + 1 nodes,
    its ``pile_type`` (1 driven, 2 drilled shaft) and its sections from the
    head down."""

    length: float = 0.0
    number_of_increments: int = 60
    pile_type: int = 1
    sections: List[PileSection] = field(default_factory=list)

    _fields = {"length": real("L", above=0),
               "number_of_increments": integer(at_least=1, at_most=INCREMENTS_LIMIT),
               "pile_type": code(codes.PILE_TYPE, codes.PILE_TYPE_NAMES)}
    _lists = {"sections": records(PileSection)}

    def _check(self):
        if not 1 <= len(self.sections) <= 20:
            raise ModelError(f"PileProperty.sections has {len(self.sections)} sections; "
                             "a pile property has 1 to 20")

    @classmethod
    def uniform(cls, length: float, E: float, cross_section: int = 1,
                number_of_increments: int = 60, pile_type: Union[int, str] = 1) -> "PileProperty":
        """A pile of one cross section over its whole length."""
        return cls(length=length, number_of_increments=number_of_increments, pile_type=pile_type,
                   sections=[PileSection(0.0, length, cross_section, E)])

    @classmethod
    def from_section(cls, model, section, length: float, **options) -> "PileProperty":
        """A pile of one computed section (:mod:`zanto.sections`) added to
        ``model`` with its cross section and moment-curvature sets, which
        switch nonlinear flexural rigidity on; see
        :func:`zanto.sections.add_pile_property` for the options."""
        from .sections import add_pile_property
        return add_pile_property(model, section, length, **options)

    def resize(self, length: float) -> "PileProperty":
        """Gives the pile a new length, its sections stretched in proportion
        (the last ends at the new length); returns the property itself."""
        old = self.length
        new = real("L", above=0).check("PileProperty.resize.length", length)
        for s in self.sections:
            s.start = s.start * new / old
            s.end = new if s.end == old else s.end * new / old
        self.length = new
        return self


# Cross sections -------------------------------------------------------------------

_LENGTH = real("L", at_least=0)


@dataclass(eq=True)
class SectionValues(Record):
    """The values of one end of a cross section, in the deck's order (values
    13 and 17 are not used by the engine and are written as 0)."""

    diameter: float = 0.0
    inner_diameter: float = 0.0
    width: float = 0.0
    depth: float = 0.0
    inner_width: float = 0.0
    inner_depth: float = 0.0
    flange_thickness: float = 0.0
    web_thickness: float = 0.0
    shear_modulus: float = 0.0
    area: float = 0.0
    iz: float = 0.0
    iy: float = 0.0
    gj: float = 0.0
    mn: float = 0.0
    vn: float = 0.0

    _fields = {"diameter": real("L", above=0), "inner_diameter": _LENGTH, "width": _LENGTH,
               "depth": _LENGTH, "inner_width": _LENGTH, "inner_depth": _LENGTH,
               "flange_thickness": _LENGTH, "web_thickness": _LENGTH,
               "shear_modulus": real("F/L2", at_least=0), "area": real("L2", at_least=0),
               "iz": real("L4", at_least=0), "iy": real("L4", at_least=0),
               "gj": real("F*L2", at_least=0), "mn": real("F*L", at_least=0),
               "vn": real("F", at_least=0)}


_ends = instance(SectionValues, "SectionValues", allow_none=True)


@dataclass(eq=True)
class Section(Record):
    """A cross section (section 9 of the guide): ``name``, ``section_type``
    and the values at its top; a tapered section also has ``bottom``."""

    name: str = ""
    section_type: int = 0
    top: Optional[SectionValues] = None
    bottom: Optional[SectionValues] = None

    _fields = {"name": text(), "section_type": code(codes.SECTION_TYPE, codes.SECTION_TYPE_NAMES)}
    _lists = {"top": _ends, "bottom": _ends}

    def _check(self):
        if self.top is None:
            raise ModelError("Section.top is missing: the values of the section (SectionValues)")

    @classmethod
    def from_section(cls, section, name: Optional[str] = None) -> "Section":
        """The cross section of a computed section (:mod:`zanto.sections`):
        its dimensions, the area, moments of inertia and GJ of the uncracked
        section and its nominal Mn and Vn at zero axial load."""
        from .sections import cross_section
        return cross_section(section, name)

    @classmethod
    def steel_pipe(cls, diameter: float, wall: float, name: Optional[str] = None,
                   yield_strength: Optional[float] = None, shear_modulus: Optional[float] = None,
                   units_system: int = 2) -> "Section":
        """A circular steel pipe of outer ``diameter`` and ``wall`` thickness:
        A = π(D² − d²)/4, Iz = Iy = π(D⁴ − d⁴)/64, GJ = G·2I, with G of steel
        in ``units_system`` 1 or 2 unless ``shear_modulus`` is given. With a
        ``yield_strength`` fy: Mn = fy·(D³ − d³)/6 (the plastic moment) and
        Vn = 0.6·fy·A/2 (half the area carries the shear)."""
        D = real("L", above=0).check("Section.steel_pipe.diameter", diameter)
        t = real("L", above=0).check("Section.steel_pipe.wall", wall)
        if not 2 * t <= D:
            raise ModelError(f"Section.steel_pipe.wall is {t:g}; more than half the diameter {D:g}")
        G = _shear_modulus("steel_pipe", shear_modulus, units_system)
        d = D - 2 * t
        area = math.pi * (D ** 2 - d ** 2) / 4
        i = math.pi * (D ** 4 - d ** 4) / 64
        mn = vn = 0.0
        if yield_strength is not None:
            fy = real("F/L2", above=0).check("Section.steel_pipe.yield_strength", yield_strength)
            mn = fy * (D ** 3 - d ** 3) / 6
            vn = 0.6 * fy * area / 2
        values = SectionValues(diameter=D, inner_diameter=d, shear_modulus=G, area=area, iz=i,
                               iy=i, gj=G * 2 * i, mn=mn, vn=vn)
        return cls(name if name is not None else f"STEEL PIPE {D:g} x {t:g}", 1, values)

    @classmethod
    def solid_circle(cls, diameter: float, shear_modulus: float, name: Optional[str] = None,
                     mn: float = 0.0, vn: float = 0.0) -> "Section":
        """A solid circular section (a drilled shaft, a timber pile):
        A = πD²/4, I = πD⁴/64, GJ = G·πD⁴/32; capacities as given."""
        D = real("L", above=0).check("Section.solid_circle.diameter", diameter)
        G = real("F/L2", at_least=0).check("Section.solid_circle.shear_modulus", shear_modulus)
        i = math.pi * D ** 4 / 64
        values = SectionValues(diameter=D, shear_modulus=G, area=math.pi * D ** 2 / 4, iz=i,
                               iy=i, gj=G * 2 * i, mn=mn, vn=vn)
        return cls(name if name is not None else f"SOLID CIRCLE {D:g}", 0, values)

    @classmethod
    def solid_square(cls, width: float, shear_modulus: float, name: Optional[str] = None,
                     mn: float = 0.0, vn: float = 0.0) -> "Section":
        """A solid square section (a precast concrete pile) of side ``width``:
        A = b², I = b⁴/12, GJ = G·0.1406·b⁴ (Saint-Venant's torsion constant
        of a square); the soil sees the width b."""
        b = real("L", above=0).check("Section.solid_square.width", width)
        G = real("F/L2", at_least=0).check("Section.solid_square.shear_modulus", shear_modulus)
        i = b ** 4 / 12
        values = SectionValues(diameter=b, width=b, depth=b, shear_modulus=G, area=b * b, iz=i,
                               iy=i, gj=G * 0.1406 * b ** 4, mn=mn, vn=vn)
        return cls(name if name is not None else f"SQUARE {b:g}", 0, values)

    @classmethod
    def h_pile(cls, depth: float, width: float, flange: float, web: float,
               name: Optional[str] = None, yield_strength: Optional[float] = None,
               shear_modulus: Optional[float] = None, units_system: int = 2,
               strong_axis: str = "z") -> "Section":
        """A steel H pile of overall ``depth`` d, flange ``width`` b and
        thicknesses ``flange`` tf and ``web`` tw: A = 2·b·tf + (d − 2tf)·tw,
        I strong = (b·d³ − (b − tw)(d − 2tf)³)/12, I weak = (2·tf·b³ +
        (d − 2tf)·tw³)/12, GJ = G·(2·b·tf³ + (d − tf)·tw³)/3. ``strong_axis``
        "z" puts the strong axis about z (the web along Y, the usual choice
        for loads along Y), "y" about y. The soil sees the flange width. With
        ``yield_strength``: Mn = fy·Zp about the strong axis and Vn = 0.6·fy·d·tw."""
        d = real("L", above=0).check("Section.h_pile.depth", depth)
        b = real("L", above=0).check("Section.h_pile.width", width)
        tf = real("L", above=0).check("Section.h_pile.flange", flange)
        tw = real("L", above=0).check("Section.h_pile.web", web)
        if not (2 * tf < d and tw <= b):
            raise ModelError("Section.h_pile: the flanges (2 x flange) must be thinner than the "
                             "depth and the web no wider than the flange width")
        if strong_axis not in ("y", "z"):
            raise ModelError(f"Section.h_pile.strong_axis is {strong_axis!r}; allowed: 'y', 'z'")
        G = _shear_modulus("h_pile", shear_modulus, units_system)
        h = d - 2 * tf
        area = 2 * b * tf + h * tw
        strong = (b * d ** 3 - (b - tw) * h ** 3) / 12
        weak = (2 * tf * b ** 3 + h * tw ** 3) / 12
        iz, iy = (strong, weak) if strong_axis == "z" else (weak, strong)
        mn = vn = 0.0
        if yield_strength is not None:
            fy = real("F/L2", above=0).check("Section.h_pile.yield_strength", yield_strength)
            mn = fy * (b * tf * (d - tf) + tw * h ** 2 / 4)
            vn = 0.6 * fy * d * tw
        values = SectionValues(diameter=b, width=b, depth=d, flange_thickness=tf, web_thickness=tw,
                               shear_modulus=G, area=area, iz=iz, iy=iy,
                               gj=G * (2 * b * tf ** 3 + (d - tf) * tw ** 3) / 3, mn=mn, vn=vn)
        return cls(name if name is not None else f"H PILE {d:g} x {b:g}", 4, values)


def _shear_modulus(where: str, given: Optional[float], units_system: int) -> float:
    if given is not None:
        return real("F/L2", at_least=0).check(f"Section.{where}.shear_modulus", given)
    if units_system not in STEEL_SHEAR_MODULUS:
        raise ModelError(f"Section.{where}: the shear modulus of steel is known in units "
                         "systems 1 and 2 only; give shear_modulus")
    return STEEL_SHEAR_MODULUS[units_system]


# Soil layers ----------------------------------------------------------------------

@dataclass(eq=True)
class SoilValues(Record):
    """The nine values of a soil layer row (top or bottom), in the deck's order."""

    unit_weight: float = 0.0
    cohesion: float = 0.0
    friction_angle: float = 0.0
    k: float = 0.0
    rock_modulus: float = 0.0
    e50: float = 0.0
    rqd: float = 0.0
    side_friction: float = 0.0
    tip_resistance: float = 0.0

    _fields = {"unit_weight": real("F/L3", at_least=0), "cohesion": real("F/L2", at_least=0),
               "friction_angle": real("deg", at_least=0, below=90),
               "k": real("F/L3", at_least=0), "rock_modulus": real("F/L2", at_least=0),
               "e50": real(at_least=0), "rqd": real("%", at_least=0, at_most=100),
               "side_friction": real("F/L2", at_least=0),
               "tip_resistance": real("F/L2", at_least=0)}


def _soil_values(where, value):
    if isinstance(value, SoilValues):
        return value
    if value is None:
        return None
    try:
        items = list(value)
    except TypeError:
        raise ModelError(f"{where} is {value!r}; expected SoilValues or 9 numbers") from None
    if len(items) > 9:
        raise ModelError(f"{where} has {len(items)} values; at most 9")
    return SoilValues(*items)


@dataclass(eq=True)
class SoilLayer(Record):
    """A soil layer from ``top`` to ``bottom`` (X coordinates, L, downwards)
    with its ``soil_model`` code and its values at the top and at the bottom
    (linear in between; ``bottom_values`` defaults to ``top_values``)."""

    soil_model: int = 1
    top: float = 0.0
    bottom: float = 0.0
    top_values: SoilValues = field(default_factory=SoilValues)
    bottom_values: Optional[SoilValues] = None

    _fields = {"soil_model": code(codes.SOIL_MODEL, codes.SOIL_MODEL_NAMES,
                                       fallback=codes.SOIL_MODEL_FALLBACK), "top": real("L"),
               "bottom": real("L")}
    _lists = {"top_values": _soil_values, "bottom_values": _soil_values}

    def _check(self):
        if self.top_values is None:
            raise ModelError("SoilLayer.top_values is None; expected SoilValues")
        if self.bottom_values is None:
            self.bottom_values = replace(self.top_values)
        if not self.bottom > self.top:
            raise ModelError(f"SoilLayer.bottom is {self.bottom:g}; it must be below the top "
                             f"{self.top:g} (X grows downwards)")

    @classmethod
    def from_values(cls, soil_model: Union[int, str], top: float, bottom: float,
                    **values) -> "SoilLayer":
        """A layer from named values (those of :class:`SoilValues`), each one
        number for the whole layer or a (top, bottom) pair::

            SoilLayer.from_values("api sand", 0.0, 20.0, unit_weight=(9.5, 10.5),
                                  friction_angle=(34, 36), k=16300)
        """
        names = {f.name for f in fields(SoilValues)}
        upper, lower = {}, {}
        for name, v in values.items():
            if name not in names:
                raise ModelError(f"SoilLayer.from_values: no soil value {name!r}; the values are "
                                 + ", ".join(sorted(names)))
            pair = v if isinstance(v, (tuple, list)) else (v, v)
            if len(pair) != 2:
                raise ModelError(f"SoilLayer.from_values.{name} is {v!r}; expected a number or "
                                 "a (top, bottom) pair")
            upper[name], lower[name] = pair
        return cls(soil_model, top, bottom, SoilValues(**upper), SoilValues(**lower))
