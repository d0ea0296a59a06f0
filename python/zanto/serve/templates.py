"""Where a new model starts: the bundled examples, and a rectangular group
built from a few numbers with the model builder (kN and m)."""

from __future__ import annotations

import math
from pathlib import Path
from typing import List, Optional

_CHECKOUT = Path(__file__).resolve().parents[3]

# What the wizard asks, with its defaults: a 3 x 3 group of steel pipes in
# sand, as a first model usually is.
WIZARD_DEFAULTS = {
    "title": "RECTANGULAR GROUP", "rows": 3, "columns": 3, "spacing": 1.8,
    "pile_length": 15.0, "diameter": 0.61, "wall": 0.0127, "E": 2.0e8,
    "yield_strength": 345e3, "cap_thickness": 1.0,
    "layers": [{"soil": "api sand", "thickness": 20.0, "unit_weight": 10.0,
                "friction_angle": 35.0, "cohesion": 0.0, "k": 16300.0, "e50": 0.0}],
    "vertical": 3000.0, "horizontal": 200.0, "moment": 400.0,
}

# The soil models the wizard offers, with the values each one reads.
WIZARD_SOILS = {
    "api sand": ("unit_weight", "friction_angle", "k"),
    "sand": ("unit_weight", "friction_angle", "k"),
    "soft clay": ("unit_weight", "cohesion", "e50"),
    "stiff clay": ("unit_weight", "cohesion", "e50"),
}


class WizardError(ValueError):
    """A value of the wizard that cannot make a model."""


def example_folders() -> List[Path]:
    return [p for p in (_CHECKOUT / "examples",) if p.is_dir()]


def examples() -> List[dict]:
    out = []
    for folder in example_folders():
        for path in sorted(folder.glob("*.dat")):
            with open(path, encoding="latin-1") as f:
                title = f.readline()[:80].strip()
            out.append({"name": path.stem, "title": title})
    return out


def example(name: str) -> Optional[bytes]:
    for folder in example_folders():
        for path in folder.glob("*.dat"):
            if path.stem == name:
                return path.read_bytes()
    return None


def _number(values: dict, key: str, at_least: float = 0.0, above: bool = False) -> float:
    try:
        v = float(values[key])
    except (KeyError, TypeError, ValueError):
        raise WizardError(f"{key}: a number is needed") from None
    if not math.isfinite(v) or v < at_least or (above and v == at_least):
        raise WizardError(f"{key} is {v:g}; it must be {'above' if above else 'at least'} "
                          f"{at_least:g}")
    return v


def rectangular_group(values: dict) -> str:
    """The deck of a rectangular group of steel pipe piles below a rigid cap,
    one load case at the cap's centre."""
    from .. import piles
    from ..fields import ModelError
    from ..loads import Cap, ConcentratedLoad, LoadCase
    from ..model import Model
    from ..piles import PileGroup, PileProperty, Section, SoilLayer

    v = {**WIZARD_DEFAULTS, **values}
    rows, columns = int(_number(v, "rows", 1)), int(_number(v, "columns", 1))
    if rows * columns > 400:
        raise WizardError("at most 400 piles")
    spacing = _number(v, "spacing", 0, above=True)
    length = _number(v, "pile_length", 0, above=True)
    diameter = _number(v, "diameter", 0, above=True)
    layers = v.get("layers")
    if not isinstance(layers, list) or not 1 <= len(layers) <= 20:
        raise WizardError("from 1 to 20 soil layers")
    soil, top = [], 0.0
    for i, layer in enumerate(layers, start=1):
        if not isinstance(layer, dict) or layer.get("soil") not in WIZARD_SOILS:
            raise WizardError(f"layer {i}: the soil is one of " + ", ".join(WIZARD_SOILS))
        bottom = top + _number(layer, "thickness", 0, above=True)
        named = {k: _number(layer, k) for k in WIZARD_SOILS[layer["soil"]]}
        try:
            soil.append(SoilLayer.from_values(layer["soil"], top, bottom, **named))
        except ModelError as error:
            raise WizardError(f"layer {i}: {error}") from None
        top = bottom
    edge = spacing + diameter  # the cap reaches a diameter past the outer piles
    try:
        model = Model(
            title=str(v.get("title") or "")[:80],
            title_2=f"{rows} X {columns} PILES AT {spacing:g} M",
            cap=Cap((rows - 1) * spacing + edge, (columns - 1) * spacing + edge,
                    _number(v, "cap_thickness", 0)),
            load_cases=[LoadCase("V, H ALONG +Y, M ABOUT Z", loads=[ConcentratedLoad(
                _number(v, "vertical", -math.inf), _number(v, "horizontal", -math.inf),
                -_number(v, "moment", -math.inf))])],
            pile_groups=piles.rectangular_group(rows, columns, spacing, template=PileGroup()),
            pile_properties=[PileProperty.uniform(length, E=_number(v, "E", 0, above=True))],
            cross_sections=[Section.steel_pipe(diameter, _number(v, "wall", 0, above=True),
                                               yield_strength=_number(v, "yield_strength", 0,
                                                                      above=True))],
            soil_layers=soil)
        return model.to_deck()
    except ModelError as error:
        raise WizardError(str(error)) from None
