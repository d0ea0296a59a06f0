"""A computed section in the input data file: its cross-section record
(values, capacities) and a pile property whose moment-curvature sets
(section 11.5 of docs/input.md) switch nonlinear flexural rigidity on."""

from __future__ import annotations

from typing import Optional, Union

# The capacities of the input data file (engine/model/limits.h).
MOMENT_CURVATURE_SETS = 50
CURVES_PER_SET = 20
POINTS_PER_CURVE = 150
# What a pile property gets by default: curves and points per curve.
DEFAULT_LEVELS = 11
DEFAULT_POINTS = 100


def _deck(section, levels: int = 0, points: int = DEFAULT_POINTS) -> dict:
    if levels:
        return section.compute("--deck-levels", str(int(levels)), "--deck-points",
                               str(int(points)))["deck"]
    return section.results["deck"]


def cross_section(section, name: Optional[str] = None):
    """The deck's cross section (:class:`zanto.Section`) of a computed
    section: its width for the soil, dimensions, area, moments of inertia
    and GJ of the uncracked section (with E = EA / A of :func:`pile_modulus`),
    and the nominal Mn and Vn at zero axial load (the demand/capacity
    columns)."""
    from ..piles import Section, SectionValues
    d = _deck(section)
    values = SectionValues(
        diameter=d["diameter"], inner_diameter=d["inner_diameter"], width=d["width"],
        depth=d["depth"], flange_thickness=d["flange_thickness"],
        web_thickness=d["web_thickness"], shear_modulus=d["shear_modulus"], area=d["area"],
        iz=d["iz"], iy=d["iy"], gj=d["gj"], mn=d["mn"], vn=d["vn"])
    return Section(name if name is not None else section.name[:80], d["section_type"], values)


def pile_modulus(section) -> float:
    """The E of a pile section made from ``section``: EA / A, so that E A and
    E I are the uncracked section's with the gross area of the record."""
    return section.results["deck"]["E"]


def moment_curvature_sets(section, levels: int = DEFAULT_LEVELS, points: int = DEFAULT_POINTS):
    """The moment-curvature sets of the section about z and about y
    (:class:`zanto.MomentCurvatureSet`, the same object twice for a round
    section): ``levels`` axial loads from 90 % of the tensile to 90 % of the
    compressive range with 0 among them, ``points`` points per curve."""
    from ..curves import MomentCurvatureCurve, MomentCurvatureSet
    from .section import SectionError
    if not 1 <= levels <= CURVES_PER_SET:
        raise ValueError(f"levels is {levels}; a set holds 1 to {CURVES_PER_SET} curves")
    if not 4 <= points <= POINTS_PER_CURVE:
        raise ValueError(f"points is {points}; a curve holds 4 to {POINTS_PER_CURVE} points")
    d = _deck(section, levels, points)
    sets = {}
    for axis, curves in d["moment_curvature_sets"].items():
        made = []
        for c in curves:
            if "error" in c:
                raise SectionError(f"about {axis} at P = {c['axial_load']:g}: {c['error']}")
            made.append(MomentCurvatureCurve(c["axial_load"], tuple(tuple(p) for p in c["points"])))
        sets[axis] = MomentCurvatureSet(made)
    if section.results["axes"]["y"]["same_as_z"]:
        sets["y"] = sets["z"]
    return sets


def add_pile_property(model, section, length: float, *, number_of_increments: int = 60,
                      pile_type: Union[int, str] = 1, levels: int = DEFAULT_LEVELS,
                      points: int = DEFAULT_POINTS, nonlinear: bool = True,
                      name: Optional[str] = None):
    """Adds to ``model`` a pile of one ``section`` over its ``length``: the
    cross section, and with ``nonlinear`` its moment-curvature sets (which
    switches nonlinear flexural rigidity on); returns the new
    :class:`zanto.PileProperty`, appended to ``model.pile_properties``.

    In three dimensions the pile's set about z is the section's curves about
    z and its set about y the curves about y; a two-dimensional model bends
    its piles about z with the moment of inertia Iz but reads the set named
    "about y", which therefore gets the curves about z."""
    from ..fields import ModelError
    from ..piles import PileProperty, PileSection
    if model.units_system != section.units_system:
        raise ModelError(f"the section is in units system {section.units_system}, the model in "
                         f"{model.units_system}")
    model.cross_sections.append(cross_section(section, name))
    number = len(model.cross_sections)
    set_y = set_z = 0
    if nonlinear:
        sets = moment_curvature_sets(section, levels, points)
        existing = model.moment_curvature_sets or []
        added = [sets["z"]] if sets["y"] is sets["z"] else [sets["z"], sets["y"]]
        if len(existing) + len(added) > MOMENT_CURVATURE_SETS:
            raise ModelError(f"the model would hold {len(existing) + len(added)} "
                             f"moment-curvature sets; at most {MOMENT_CURVATURE_SETS}")
        model.moment_curvature_sets = existing + added
        set_z = len(existing) + 1
        set_y = len(existing) + len(added)
        if model.analysis_type == 2:
            set_y = set_z
    prop = PileProperty(length=length, number_of_increments=number_of_increments,
                        pile_type=pile_type,
                        sections=[PileSection(0.0, length, number, pile_modulus(section),
                                              set_y, set_z)])
    model.pile_properties.append(prop)
    return prop
