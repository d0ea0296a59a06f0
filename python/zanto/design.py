"""The design data of a model's checks: which section each pile property
has, how the axial capacities are reduced, and the displacement limits.

The ``zanto`` command reads them from ``MODEL.design.json`` beside the input
data file, or from the file ``zanto run --design FILE`` names (the layout:
docs/checks.md)::

    design = zanto.Design(method="resistance_factors", head_deflection=0.025)
    design.add_pile(1, section="sections/steel_pipe.json")
    design.save("examples/pile_group_3d.design.json")
    run = zanto.run("examples/pile_group_3d.dat", design=design)
    run.checks                       # analysis, pile, depth, check, demand, capacity, ...
"""

from __future__ import annotations

import json
import os
from pathlib import Path
from typing import Any, Dict, List, Optional, Union

METHODS = ("safety_factor", "resistance_factors")
FACTORS = ("fs_compression", "fs_uplift", "fs_block", "phi_compression", "phi_uplift",
           "phi_block")
LIMITS = ("head_deflection", "head_rotation", "cap_settlement")


class Design:
    """Design data: the axial method and its factors (the command's defaults
    stand for any not given), the limits (None: not checked), the block of a
    group in clay and the pile properties' sections and capacities."""

    def __init__(self, method: str = "safety_factor", units_system: Optional[int] = None,
                 head_deflection: Optional[float] = None, head_rotation: Optional[float] = None,
                 cap_settlement: Optional[float] = None, **factors: float):
        if method not in METHODS:
            raise ValueError(f"method must be one of {METHODS}, not {method!r}")
        unknown = set(factors) - set(FACTORS)
        if unknown:
            raise ValueError(f"unknown factors: {sorted(unknown)}")
        self.method = method
        self.units_system = units_system
        self.factors: Dict[str, float] = dict(factors)
        self.limits: Dict[str, Optional[float]] = {
            "head_deflection": head_deflection, "head_rotation": head_rotation,
            "cap_settlement": cap_settlement}
        self.block: Optional[Dict[str, float]] = None
        self.piles: List[Dict[str, Any]] = []

    def add_pile(self, prop: int, section: Union[str, os.PathLike, dict, Any, None] = None,
                 compression_capacity: Optional[float] = None,
                 uplift_capacity: Optional[float] = None) -> "Design":
        """The design of pile property ``prop``: its section (a section file's
        path, relative to the design file; a section description; or a
        :class:`zanto.sections.Section`) and ultimate axial capacities that
        replace those of the load-settlement curves."""
        entry: Dict[str, Any] = {"property": int(prop)}
        if section is not None:
            if isinstance(section, (str, os.PathLike)):
                entry["section"] = str(section)
            elif isinstance(section, dict):
                entry["section"] = dict(section)
            elif hasattr(section, "description"):
                entry["section"] = dict(section.description)
            else:
                raise TypeError("section: a path, a description or a zanto.sections section")
        if compression_capacity is not None:
            entry["compression_capacity"] = float(compression_capacity)
        if uplift_capacity is not None:
            entry["uplift_capacity"] = float(uplift_capacity)
        self.piles = [p for p in self.piles if p["property"] != entry["property"]] + [entry]
        return self

    def set_block(self, side_cohesion: float, base_cohesion: float, width: Optional[float] = None,
                  length: Optional[float] = None, depth: Optional[float] = None) -> "Design":
        """Checks the block failure of the group in clay; the plan and depth
        default to the piles' layout."""
        block = {"side_cohesion": float(side_cohesion), "base_cohesion": float(base_cohesion)}
        for key, value in (("width", width), ("length", length), ("depth", depth)):
            if value is not None:
                block[key] = float(value)
        self.block = block
        return self

    def to_dict(self) -> dict:
        data: Dict[str, Any] = {}
        if self.units_system is not None:
            data["units_system"] = self.units_system
        data["axial"] = {"method": self.method, **self.factors}
        limits = {k: v for k, v in self.limits.items() if v is not None}
        if limits:
            data["limits"] = limits
        if self.block is not None:
            data["block"] = dict(self.block)
        if self.piles:
            data["piles"] = [dict(p) for p in self.piles]
        return data

    def to_json(self) -> str:
        return json.dumps(self.to_dict(), indent=1) + "\n"

    def save(self, path: Union[str, os.PathLike]) -> Path:
        path = Path(path)
        path.write_text(self.to_json(), encoding="utf-8")
        return path

    @classmethod
    def from_dict(cls, data: dict) -> "Design":
        axial = dict(data.get("axial", {}))
        method = axial.pop("method", "safety_factor")
        limits = data.get("limits", {})
        design = cls(method=method, units_system=data.get("units_system"),
                     **{k: limits.get(k) for k in LIMITS}, **axial)
        if "block" in data:
            design.block = dict(data["block"])
        for p in data.get("piles", []):
            design.add_pile(p["property"], p.get("section"), p.get("compression_capacity"),
                            p.get("uplift_capacity"))
        return design

    @classmethod
    def load(cls, path: Union[str, os.PathLike]) -> "Design":
        with open(path, encoding="utf-8") as f:
            return cls.from_dict(json.load(f))

    @staticmethod
    def beside(model: Union[str, os.PathLike]) -> Path:
        """Where the command looks for a model's design data: MODEL.design.json."""
        model = Path(model)
        return model.with_name(model.stem + ".design.json")
