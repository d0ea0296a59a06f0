"""Pile sections from their geometry and materials.

    import zanto
    shaft = zanto.sections.rc_circular(diameter=1.2, fc=35000, bars=20, bar_diameter=0.032,
                                       cover=0.075, fy=420000, transverse_diameter=0.016,
                                       transverse_spacing=0.1)
    shaft.moment_curvature(P=2000)          # DataFrame: curvature, moment, ...
    shaft.interaction()                     # DataFrame: P, M, phi, phi Pn, phi Mn
    shaft.nominal_moment(P=2000), shaft.shear_strength()
    prop = zanto.PileProperty.from_section(model, shaft, length=20.0)

Each function returns a :class:`FibreSection` whose results the ``zanto``
command computes (``zanto section``: fibre integration of plane sections,
ACI 318-19 for concrete, AISC 360-16 for steel and filled pipes). Values are
in the model's units: ``units_system`` 2 (kN, m, kN/m2; the default) or 1
(lb, in, lb/in2). Every other parameter of a shape (``Ec``,
``concrete_strain_limit``, ``hardening_ratio``, ...; ``zanto section
--parameters`` lists them, docs/sections.md gives their defaults) is passed
by keyword.
"""

from __future__ import annotations

from typing import Iterable, Optional

from .deck import add_pile_property, cross_section
from .section import FibreSection, SectionError

__all__ = ["FibreSection", "SectionError", "steel_pipe", "steel_h", "rc_circular",
           "rc_rectangular", "filled_pipe", "hollow_circular", "prestressed_square", "general",
           "from_json", "cross_section", "add_pile_property"]


def _shape(type_: str, units_system: int, name: Optional[str], engine, **values) -> FibreSection:
    description = {"type": type_, "units_system": units_system}
    if name is not None:
        description["name"] = name
    for key, value in values.items():
        if value is not None:
            description[key] = bool(value) if isinstance(value, bool) else value
    return FibreSection(description, engine=engine)


def steel_pipe(diameter: float, thickness: float, fy: float, E: Optional[float] = None, *,
               units_system: int = 2, name: Optional[str] = None, engine=None,
               **options) -> FibreSection:
    """A steel pipe of outer ``diameter`` and wall ``thickness`` (AISC 360-16)."""
    return _shape("steel_pipe", units_system, name, engine, diameter=diameter,
                  thickness=thickness, fy=fy, E=E, **options)


def steel_h(depth: float, width: float, flange: float, web: float, fy: float,
            E: Optional[float] = None, *, strong_axis: str = "z", units_system: int = 2,
            name: Optional[str] = None, engine=None, **options) -> FibreSection:
    """A steel H section: overall ``depth``, flange ``width``, ``flange`` and
    ``web`` thicknesses; the strong axis about z (the web along y) or y."""
    return _shape("steel_h", units_system, name, engine, depth=depth, width=width,
                  flange=flange, web=web, fy=fy, E=E, strong_axis=strong_axis, **options)


def rc_circular(diameter: float, fc: float, bars: int, bar_diameter: float, cover: float,
                fy: float, *, cover_to: str = "bar", transverse: str = "spiral",
                transverse_diameter: Optional[float] = None,
                transverse_spacing: Optional[float] = None, fyt: Optional[float] = None,
                units_system: int = 2, name: Optional[str] = None, engine=None,
                **options) -> FibreSection:
    """A reinforced-concrete circle: ``bars`` of ``bar_diameter`` evenly on a
    circle at ``cover`` (to the bar centre, or with ``cover_to="transverse"``
    clear to the spiral or ties), a spiral (or ties) of
    ``transverse_diameter`` at ``transverse_spacing`` confining the core."""
    return _shape("rc_circular", units_system, name, engine, diameter=diameter, fc=fc,
                  bars=bars, bar_diameter=bar_diameter, cover=cover, fy=fy, cover_to=cover_to,
                  transverse=transverse, transverse_diameter=transverse_diameter,
                  transverse_spacing=transverse_spacing, fyt=fyt, **options)


def rc_rectangular(width: float, depth: float, fc: float, bars_per_face: int,
                   bar_diameter: float, cover: float, fy: float, *,
                   bars_per_side: Optional[int] = None, cover_to: str = "bar",
                   transverse: str = "ties", transverse_diameter: Optional[float] = None,
                   transverse_spacing: Optional[float] = None, fyt: Optional[float] = None,
                   units_system: int = 2, name: Optional[str] = None, engine=None,
                   **options) -> FibreSection:
    """A reinforced-concrete rectangle ``width`` (along z) by ``depth``
    (along y): ``bars_per_face`` on each face of width, ``bars_per_side`` on
    each face of depth (corners counted in both), ties."""
    return _shape("rc_rectangular", units_system, name, engine, width=width, depth=depth,
                  fc=fc, bars_per_face=bars_per_face, bars_per_side=bars_per_side,
                  bar_diameter=bar_diameter, cover=cover, fy=fy, cover_to=cover_to,
                  transverse=transverse, transverse_diameter=transverse_diameter,
                  transverse_spacing=transverse_spacing, fyt=fyt, **options)


def filled_pipe(diameter: float, thickness: float, fy: float, fc: float,
                E: Optional[float] = None, *, units_system: int = 2,
                name: Optional[str] = None, engine=None, **options) -> FibreSection:
    """A concrete-filled steel pipe (AISC 360-16 chapter I)."""
    return _shape("filled_pipe", units_system, name, engine, diameter=diameter,
                  thickness=thickness, fy=fy, fc=fc, E=E, **options)


def hollow_circular(diameter: float, inner_diameter: float, fc: float, bars: int,
                    bar_diameter: float, cover: float, fy: float, *, cover_to: str = "bar",
                    transverse: str = "spiral", transverse_diameter: Optional[float] = None,
                    transverse_spacing: Optional[float] = None, fyt: Optional[float] = None,
                    units_system: int = 2, name: Optional[str] = None, engine=None,
                    **options) -> FibreSection:
    """A hollow reinforced-concrete circle (its wall is not confined)."""
    return _shape("hollow_circular", units_system, name, engine, diameter=diameter,
                  inner_diameter=inner_diameter, fc=fc, bars=bars, bar_diameter=bar_diameter,
                  cover=cover, fy=fy, cover_to=cover_to, transverse=transverse,
                  transverse_diameter=transverse_diameter, transverse_spacing=transverse_spacing,
                  fyt=fyt, **options)


def prestressed_square(width: float, fc: float, strands: int, strand_area: float, cover: float,
                       fpe: float, *, strand_pattern: str = "square", transverse: str = "spiral",
                       transverse_diameter: Optional[float] = None,
                       transverse_spacing: Optional[float] = None, fyt: Optional[float] = None,
                       units_system: int = 2, name: Optional[str] = None, engine=None,
                       **options) -> FibreSection:
    """A prestressed concrete square: ``strands`` of ``strand_area`` at
    ``cover`` (to their centres) with the effective prestress ``fpe``."""
    return _shape("prestressed_square", units_system, name, engine, width=width, fc=fc,
                  strands=strands, strand_area=strand_area, cover=cover, fpe=fpe,
                  strand_pattern=strand_pattern, transverse=transverse,
                  transverse_diameter=transverse_diameter, transverse_spacing=transverse_spacing,
                  fyt=fyt, **options)


def general(materials: Iterable[dict], patches: Iterable[dict], layers: Iterable[dict] = (),
            bars: Iterable[dict] = (), *, units_system: int = 2, name: Optional[str] = None,
            engine=None, **options) -> FibreSection:
    """A general section: ``materials`` (dicts with ``name``, ``type``
    concrete, steel or strand, and their parameters), ``patches``
    (rectangle, circle or polygon of a material, ``subtract`` for a hole),
    ``layers`` of bars (straight ``from``/``to`` or on a circle) and single
    ``bars``, in the layout of docs/sections.md; ``code`` aci, aisc or none."""
    return _shape("general", units_system, name, engine, materials=list(materials),
                  patches=list(patches), layers=list(layers), bars=list(bars), **options)


def from_json(path_or_text, engine=None) -> FibreSection:
    """A section from a JSON file (or its text) as ``zanto section`` reads it."""
    import json
    from pathlib import Path
    text = str(path_or_text)
    if not text.lstrip().startswith("{"):
        text = Path(path_or_text).read_text(encoding="utf-8")
    return FibreSection(json.loads(text), engine=engine)
