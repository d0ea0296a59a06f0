"""A pile section computed by the section library of the ``zanto`` command
(``zanto section``): the description of the section, and its results read
back as pandas DataFrames."""

from __future__ import annotations

import copy
import json
import math
import tempfile
from pathlib import Path
from typing import Dict, Iterable, Optional, Sequence, Union

from .._optional import LazyModule

pd = LazyModule("pandas")  # imported where a table is made

from ..engine import PathLike, ZantoError, call

AXES = ("z", "y")


class SectionError(ZantoError):
    """The section's description is invalid, or ``zanto section`` could not
    compute it; the message is the command's, naming the parameter."""


def _axis(axis: str) -> str:
    if axis not in AXES:
        raise ValueError(f"axis is {axis!r}; allowed: 'z' (bending about z), 'y'")
    return axis


class FibreSection:
    """A pile section from its geometry and materials.

    Made by the shape functions of :mod:`zanto.sections` (``rc_circular``,
    ``steel_pipe``, ...) from a ``description``: the JSON object of
    ``zanto section`` (docs/sections.md). Every result is computed by the
    ``zanto`` command's section library and read back; what does not depend
    on an axial load is computed once and kept.

    Bending about ``"z"`` turns the section about its z axis (the strain
    varies along y: the pile's deflection along y); ``"y"`` the other way.
    Axial loads are compression positive, in the units of ``units_system``.
    """

    def __init__(self, description: dict, engine: Optional[PathLike] = None):
        self.description = copy.deepcopy(dict(description))
        self.engine = engine
        self._cache: Dict[tuple, dict] = {}

    # The command ------------------------------------------------------------

    def compute(self, *options: str) -> dict:
        """The JSON of ``zanto section DESCRIPTION OPTIONS --json -`` as a
        dict (kept for the same options)."""
        key = tuple(str(o) for o in options)
        if key not in self._cache:
            with tempfile.TemporaryDirectory(prefix="zanto-section-") as scratch:
                path = Path(scratch) / "section.json"
                path.write_text(json.dumps(self.description), encoding="utf-8")
                done = call(["section", str(path), *key, "--json", "-"], engine=self.engine)
            if done.returncode != 0:
                message = done.stderr.strip().splitlines()
                raise SectionError(message[-1] if message else
                                   f"zanto section exited with status {done.returncode}")
            self._cache[key] = json.loads(done.stdout)
        return self._cache[key]

    @property
    def results(self) -> dict:
        """Everything computed without an axial load of the caller's: the
        properties, capacities and diagrams, and the curve at P = 0."""
        return self.compute()

    # Identity and properties --------------------------------------------------

    @property
    def name(self) -> str:
        return self.results["section"]["name"]

    @property
    def type(self) -> str:
        return self.description["type"]

    @property
    def units_system(self) -> int:
        return int(self.description.get("units_system", 2))

    @property
    def code(self) -> str:
        return self.results["code"]["name"]

    @property
    def area(self) -> float:
        """The gross area (bars inside the concrete not added)."""
        return self.results["properties"]["area"]

    @property
    def inertia(self) -> float:
        """The gross moment of inertia about z (the first axis)."""
        return self.results["axes"]["z"]["inertia"]

    @property
    def inertia_y(self) -> float:
        return self.results["axes"]["y"]["inertia"]

    def properties(self, axis: str = "z") -> pd.Series:
        """Area, rigidities, cracking and first-yield moments, EI cracked,
        Mn, phi Mn and Mp at P = 0, and shear strength, about ``axis``."""
        r = self.results
        a = r["axes"][_axis(axis)]
        shear = a.get("shear") or {}

        def key(point, field):
            p = a.get(point) or {}
            return p.get(field) if p.get("found") else math.nan

        values = {
            "area": r["properties"]["area"], "EA": r["properties"]["EA"],
            "inertia": a["inertia"], "EI_gross": a["EI_gross"], "EI_uncracked": a["EI_uncracked"],
            "cracking_moment": key("cracking", "moment"),
            "cracking_curvature": key("cracking", "curvature"),
            "yield_moment": key("first_yield", "moment"),
            "yield_curvature": key("first_yield", "curvature"),
            "EI_cracked": a.get("EI_cracked") if a.get("EI_cracked") is not None else math.nan,
            "nominal_moment": a["nominal_moment"],
            "design_moment": a["design_moment"] if a["design_moment"] is not None else math.nan,
            "plastic_moment": a["plastic_moment"],
            "Vn": shear.get("Vn", math.nan), "phi_Vn": shear.get("phi_Vn", math.nan),
            "torsional_rigidity": r["properties"]["torsional_rigidity"],
        }
        return pd.Series(values, name=self.name)

    # Curves and diagrams ------------------------------------------------------

    def moment_curvature(self, P: float = 0.0, axis: str = "z", points: int = 100) -> pd.DataFrame:
        """The moment-curvature curve at the axial load ``P``: columns
        ``curvature``, ``moment``, ``strain_top`` (the extreme compression
        fibre) and ``strain_bottom``; from a small curvature of the uncracked
        section to the first strain limit. ``df.attrs`` holds the axial
        load, the cracking, first-yield and ultimate points and the limit
        that ended the curve."""
        r = self.compute("--axial-load", repr(float(P)), "--points", str(int(points)))
        curve = r["axes"][_axis(axis)]["moment_curvature"][0]
        if "error" in curve:
            raise SectionError(curve["error"])
        df = pd.DataFrame(curve["points"], columns=["curvature", "moment", "strain_top",
                                                    "strain_bottom"])
        df.attrs = {k: curve[k] for k in ("axial_load", "failure", "cracking", "first_yield",
                                          "ultimate", "EI_initial", "EI_cracked", "max_moment")}
        return df

    def secant_rigidity(self, moment: float, P: float = 0.0, axis: str = "z") -> float:
        """The cracked rigidity at a chosen moment: M / phi where the curve
        at the axial load P first reaches ``moment`` (NaN when it never
        does). At the first-yield moment it is ``EI_cracked``."""
        r = self.compute("--axial-load", repr(float(P)), "--moment", repr(float(moment)))
        curve = r["axes"][_axis(axis)]["moment_curvature"][0]
        if "error" in curve:
            raise SectionError(curve["error"])
        ei = curve["secant_EI"][0]["EI"]
        return math.nan if ei is None else ei

    def moment_curvatures(self, loads: Optional[Iterable[float]] = None, axis: str = "z",
                          points: int = 100) -> pd.DataFrame:
        """Curves at several axial loads in one long table with an
        ``axial_load`` column; without ``loads`` at -30, 0, 10, 20, 40 and 60 %
        of the section's axial range (the loads of :meth:`plot`)."""
        options = ["--points", str(int(points))]
        if loads is None:
            options.append("--plot-levels")
        else:
            for p in loads:
                options += ["--axial-load", repr(float(p))]
        r = self.compute(*options)
        frames = []
        for c in r["axes"][_axis(axis)]["moment_curvature"]:
            if "error" in c:
                continue
            f = pd.DataFrame(c["points"], columns=["curvature", "moment", "strain_top",
                                                   "strain_bottom"])
            f.insert(0, "axial_load", c["axial_load"])
            frames.append(f)
        return pd.concat(frames, ignore_index=True) if frames else pd.DataFrame(
            columns=["axial_load", "curvature", "moment", "strain_top", "strain_bottom"])

    def interaction(self, axis: str = "z") -> pd.DataFrame:
        """The interaction diagram: nominal axial strength ``P`` and moment
        ``M``, the strength reduction factors ``phi_P`` and ``phi_M``, the
        design strengths ``phi_Pn`` and ``phi_Mn``, the net tensile strain
        ``eps_t`` of the extreme tension reinforcement, the depth ``c`` of the
        neutral axis, and ``point`` for the named points; in descending P."""
        rows = self.results["axes"][_axis(axis)]["interaction"]
        return pd.DataFrame(rows, columns=["P", "M", "phi_P", "phi_M", "phi_Pn", "phi_Mn",
                                           "eps_t", "c", "point"])

    def _capacity(self, P: float, axis: str) -> dict:
        return self.compute("--at", repr(float(P)))["axes"][_axis(axis)]["capacities"][0]

    def nominal_moment(self, P: float = 0.0, axis: str = "z") -> float:
        """Mn at the axial load P on the nominal diagram (NaN outside it)."""
        m = self._capacity(P, axis)["Mn"]
        return math.nan if m is None else m

    def design_moment(self, P: float = 0.0, axis: str = "z") -> float:
        """phi Mn at the factored axial load P on the design diagram."""
        m = self._capacity(P, axis)["phi_Mn"]
        return math.nan if m is None else m

    def shear_strength(self, P: float = 0.0, axis: str = "z") -> pd.Series:
        """Vc, Vs, Vn, phi and phi Vn (and the clause) for shear across
        ``axis`` at the axial load P; empty when the section gives none."""
        s = self._capacity(P, axis)["shear"]
        return pd.Series(s if s is not None else {}, dtype=object, name="shear")

    # Output -------------------------------------------------------------------

    def plot(self, axis: str = "z", loads: Optional[Sequence[float]] = None):
        """The section, its moment-curvature curves (at ``loads``, or at the
        standard levels) and its interaction diagram: a matplotlib Figure."""
        from .plots import plot_section
        options = ["--plot-levels"] if loads is None else [
            x for p in loads for x in ("--axial-load", repr(float(p)))]
        return plot_section(self.compute(*options), axis=_axis(axis))

    def to_json(self) -> str:
        """The description, as ``zanto section`` reads it."""
        return json.dumps(self.description, indent=1)

    def save(self, path: Union[str, PathLike]) -> None:
        Path(path).write_text(self.to_json() + "\n", encoding="utf-8")

    def __repr__(self) -> str:
        return f"FibreSection({self.description!r})"
