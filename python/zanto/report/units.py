"""The units of the report, from the model's units system: the engine's
labels (KN and M, LBS and IN, F and L) written as an engineer writes them
(kN, m, kN·m, kN/m²), as text and as HTML with powers as superscripts."""

from __future__ import annotations

from typing import Dict

# The engine's force and length labels, as the report writes them.
_FORCE = {"KN": "kN", "LBS": "lb", "F": "F"}
_LENGTH = {"M": "m", "IN": "in", "L": "L"}
# Per units system, when the results name no labels.
_SYSTEM = {1: ("lb", "in"), 2: ("kN", "m"), 3: ("F", "L")}

# Each kind of quantity as (force power, length power).
KINDS = {
    "force": (1, 0), "length": (0, 1), "moment": (1, 1), "force_per_length": (1, -1),
    "stress": (1, -2), "unit_weight": (1, -3), "rigidity": (1, 2), "area": (0, 2),
    "inertia": (0, 4), "torsional_rigidity": (1, 2), "subgrade_modulus": (1, -3),
    "translational_stiffness": (1, -1), "rotational_stiffness": (1, 1),
}
_FIXED = {"angle": "rad", "rotation": "rad", "degrees": "°", "ratio": "", "none": "",
          "slope": "rad", "percent": "%"}


class Units:
    """The unit of every kind of quantity of one model."""

    def __init__(self, force: str, length: str):
        self.force = force
        self.length = length

    @classmethod
    def of(cls, labels: Dict[str, str], system: int = 2) -> "Units":
        """From the unit labels of the results (``{"force": "KN", "length":
        "M", ...}``) or, without them, from the units system."""
        force, length = _SYSTEM.get(system, _SYSTEM[3])
        if labels.get("force"):
            force = _FORCE.get(labels["force"].strip(), labels["force"].strip())
        if labels.get("length"):
            length = _LENGTH.get(labels["length"].strip(), labels["length"].strip())
        return cls(force, length)

    def _compose(self, kind: str, html: bool) -> str:
        if kind in _FIXED:
            return _FIXED[kind]
        f, l = KINDS[kind]

        def power(symbol: str, p: int) -> str:
            if p == 1:
                return symbol
            return f"{symbol}<sup>{p}</sup>" if html else f"{symbol}{_SUPERSCRIPT[p]}"

        upper = [power(s, p) for s, p in ((self.force, f), (self.length, l)) if p > 0]
        lower = [power(s, -p) for s, p in ((self.force, f), (self.length, l)) if p < 0]
        text = "\u00b7".join(upper) or "1"
        return text + ("/" + "\u00b7".join(lower) if lower else "")

    def text(self, kind: str) -> str:
        """The unit of ``kind`` as text ("kN·m", "kN/m²")."""
        return self._compose(kind, False)

    def html(self, kind: str) -> str:
        """The unit of ``kind`` as HTML ("kN/m<sup>2</sup>")."""
        return self._compose(kind, True)

    def all_text(self) -> Dict[str, str]:
        return {k: self.text(k) for k in (*KINDS, *_FIXED)}


_SUPERSCRIPT = {2: "\u00b2", 3: "\u00b3", 4: "\u2074"}
