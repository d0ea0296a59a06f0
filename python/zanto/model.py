"""A model as Python objects: :class:`Model` holds every section of the input
data file (docs/input.md) as the records of :mod:`zanto.loads`,
:mod:`zanto.piles` and :mod:`zanto.curves`, named as in the user's guide.

    import zanto
    model = zanto.Model.from_deck("examples/pile_group_2x2_sand.dat")
    model.pile_properties[0].resize(18.0)
    model.pile_groups = zanto.rectangular_group(2, 2, 2.4, template=model.pile_groups[0])
    run = zanto.run(model)

Values are checked when they are set (:mod:`zanto.fields`); what ties the
records together (references between sections, capacities, the options of
the control record and the records they call for) is checked by
:meth:`Model.check`, which :meth:`Model.to_deck` calls first.
"""

from __future__ import annotations

import copy
import os
from dataclasses import dataclass, field, fields
from typing import Dict, List, Optional, Tuple, Union

from . import codes
from .curves import (INTERACTION_METHODS, AxialInteraction, CurveOutput, LoadSettlementCurve, MomentCurvatureSet, PyCurveRequest,
                     ReductionFactorSet, TorqueRotationCurve, UserPyCurveSet)
from .fields import ModelError, Record, code, flag, instance, points, text
from .loads import (Cap, Combination, DistributedLoadSet, Envelope, LoadCase, optional,
                    point_list, records)
from .piles import PileGroup, PileGroup2D, PileProperty, Section, SoilLayer

# The default section headers, by the key of the section; a header is any text.
DEFAULT_HEADERS = {
    "control": "* CONTROL",
    "cap": "* PILE CAP",
    "load_cases": "* LOAD CASES",
    "combinations": "* LOAD COMBINATIONS",
    "load_sets": "* DISTRIBUTED LOAD SETS",
    "pile_groups": "* PILE GROUPS",
    "pile_properties": "* PILE PROPERTIES",
    "cross_sections": "* CROSS SECTIONS",
    "soil_layers": "* SOIL LAYERS",
    "printed_py_curves": "* PRINTED P-Y CURVES",
    "user_py_curves": "* USER P-Y CURVES",
    "user_load_settlement_curves": "* USER LOAD-SETTLEMENT CURVES",
    "user_torque_rotation_curves": "* USER TORQUE-ROTATION CURVES",
    "moment_curvature_sets": "* MOMENT-CURVATURE SETS",
    "reduction_factor_sets": "* REDUCTION FACTORS ALONG DEPTH",
    "soil_movement": "* SOIL MOVEMENT",
    "curve_output": "* CURVE OUTPUT OPTIONS",
    "interaction": "* AXIAL INTERACTION",
}

# Largest number of entries of each list of the model (the engine's capacities).
CAPACITY = {
    "load_cases": 100, "combinations": 100, "load_sets": 2000, "pile_groups": 2001,
    "pile_properties": 50, "cross_sections": 100, "soil_layers": 20, "printed_py_curves": 50,
    "user_py_curves": 50, "user_load_settlement_curves": 50, "user_torque_rotation_curves": 50,
    "moment_curvature_sets": 50, "reduction_factor_sets": 100, "loads": 100,
    "distributed_loads": 100,
}

# Unit labels of the units systems: force, length.
UNIT_LABELS = {1: ("lb", "in"), 2: ("kN", "m"), 3: ("F", "L")}


def _headers(where: str, value) -> Dict[str, str]:
    out = dict(DEFAULT_HEADERS)
    for key, header in dict(value).items():
        if key not in DEFAULT_HEADERS:
            raise ModelError(f"{where} has the key {key!r}; the sections are "
                             + ", ".join(DEFAULT_HEADERS))
        out[key] = text().check(f"{where}[{key!r}]", header)
    return out


_envelope = instance(Envelope, "an Envelope or None", allow_none=True)
_cap = instance(Cap, "a Cap")
_curve_output = instance(CurveOutput, "a CurveOutput or None", allow_none=True)
_interaction = instance(AxialInteraction, "an AxialInteraction or None", allow_none=True)


@dataclass(eq=True)
class Model(Record):
    """A ZANTO model: the whole input data file.

    The optional sections (``printed_py_curves`` to ``curve_output``) are
    None when the model leaves them out; a list (even an empty one) puts the
    section into the file and sets its flag in the control record.
    ``headers`` holds the section header lines by section key."""

    title: str = ""
    title_2: str = ""
    units_system: int = 2
    analysis_type: int = 3
    cap_embedment_option: int = 0
    flexible_cap_option: int = 0
    group_reduction_option: int = 1
    group_reduction_values: Tuple[float, float] = (1.0, 1.0)
    axial_load_factor_column: int = 0
    curve_data_file_binary: int = 0
    cap: Cap = field(default_factory=Cap)
    case_envelope: Optional[Envelope] = None
    load_cases: List[LoadCase] = field(default_factory=list)
    combination_envelope: Optional[Envelope] = None
    combinations: List[Combination] = field(default_factory=list)
    load_sets: List[DistributedLoadSet] = field(default_factory=list)
    pile_groups: List[Union[PileGroup, PileGroup2D]] = field(default_factory=list)
    pile_properties: List[PileProperty] = field(default_factory=list)
    cross_sections: List[Section] = field(default_factory=list)
    soil_layers: List[SoilLayer] = field(default_factory=list)
    printed_py_curves: Optional[List[PyCurveRequest]] = None
    user_py_curves: Optional[List[UserPyCurveSet]] = None
    user_load_settlement_curves: Optional[List[LoadSettlementCurve]] = None
    user_torque_rotation_curves: Optional[List[TorqueRotationCurve]] = None
    moment_curvature_sets: Optional[List[MomentCurvatureSet]] = None
    reduction_factor_sets: Optional[List[ReductionFactorSet]] = None
    soil_movement: Optional[Tuple[Tuple[float, float, float], ...]] = None
    curve_output: Optional[CurveOutput] = None
    # The axial interaction of the piles (None: off); see axial_interaction().
    interaction: Optional[AxialInteraction] = None
    headers: Dict[str, str] = field(default_factory=dict)

    _fields = {"title": text(), "title_2": text(),
               "units_system": code(codes.UNITS_SYSTEM, codes.UNITS_SYSTEM_NAMES),
               "analysis_type": code(codes.ANALYSIS_TYPE, codes.ANALYSIS_TYPE_NAMES),
               "cap_embedment_option": code(codes.CAP_EMBEDMENT),
               "flexible_cap_option": code(codes.FLEXIBLE_CAP),
               "group_reduction_option": code(codes.GROUP_REDUCTION),
               "axial_load_factor_column": flag(), "curve_data_file_binary": flag()}
    _lists = {
        "group_reduction_values": lambda w, v: points(w, [v], 2, ("value 1", "value 2"))[0],
        "cap": _cap, "case_envelope": _envelope, "combination_envelope": _envelope,
        "load_cases": records(LoadCase), "combinations": records(Combination),
        "load_sets": records(DistributedLoadSet),
        "pile_groups": records((PileGroup, PileGroup2D)),
        "pile_properties": records(PileProperty), "cross_sections": records(Section),
        "soil_layers": records(SoilLayer),
        "printed_py_curves": optional(records(PyCurveRequest)),
        "user_py_curves": optional(records(UserPyCurveSet)),
        "user_load_settlement_curves": optional(records(LoadSettlementCurve)),
        "user_torque_rotation_curves": optional(records(TorqueRotationCurve)),
        "moment_curvature_sets": optional(records(MomentCurvatureSet)),
        "reduction_factor_sets": optional(records(ReductionFactorSet)),
        "soil_movement": optional(point_list(("depth", "movement in Y", "movement in Z"), 20)),
        "curve_output": _curve_output, "interaction": _interaction, "headers": _headers,
    }

    def _check(self):
        """Construction checks only what each field holds; the model as a
        whole is checked by :meth:`check` (a model may be built up step by
        step)."""

    def axial_interaction(self, method: Optional[str] = "randolph-wroth", rho: float = 1.0,
                          nu: float = 0.3, row_spacing: Optional[float] = None) -> "Model":
        """Switches the axial interaction of the piles under the cap on (or,
        with ``method`` None, off): every pile head settles on its own
        load-settlement curve under its own load, and further by the elastic
        settlement that the other piles' loads cause where it stands. ``rho``
        and ``nu`` as in :class:`zanto.AxialInteraction`; ``row_spacing``
        (two-dimensional models) the spacing along the rows, None for each
        row's own pile spacing. Returns the model."""
        if method is None:
            self.interaction = None
            return self
        key = str(method).strip().lower().replace("_", "-").replace(" ", "-")
        if key not in INTERACTION_METHODS:
            raise ModelError(f"Model.axial_interaction: method is {method!r}; allowed: "
                             + ", ".join(INTERACTION_METHODS) + ", None (off)")
        self.interaction = AxialInteraction(INTERACTION_METHODS[key], rho, nu,
                                            0.0 if row_spacing is None else row_spacing)
        return self

    # Files -----------------------------------------------------------------

    @classmethod
    def from_deck(cls, path: Union[str, os.PathLike], text: Optional[str] = None) -> "Model":
        """The model of an input data file (or of ``text``, the content of
        one, ``path`` then only names it in messages). Raises
        :class:`zanto.DeckError` naming the line, section, record and field
        of a value the engine would refuse or the builder does not allow."""
        from .deck_read import INPUT_FILE_LIMIT, read_deck
        if text is None:
            # Bytes that are not UTF-8 are kept as they are, to be written back.
            # No more is read than a model can hold: one character past the
            # bound tells the reader the file is too long.
            with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
                text = f.read(INPUT_FILE_LIMIT + 1)
        return read_deck(text, str(path))

    def to_deck(self, comments: bool = True) -> str:
        """The input data file of the model, as text. With ``comments`` each
        free-format record is followed by a short note of what it holds.
        Raises :class:`ModelError` when :meth:`check` finds a problem."""
        from .deck_write import write_deck
        self.check()
        return write_deck(self, comments)

    def save(self, path: Union[str, os.PathLike], comments: bool = True) -> None:
        """Writes :meth:`to_deck` into the file ``path``."""
        deck = self.to_deck(comments)
        with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(deck)

    def copy(self) -> "Model":
        """An independent copy, to change into a variant."""
        return copy.deepcopy(self)

    # Whole-model checks ------------------------------------------------------

    @property
    def units(self) -> Dict[str, str]:
        """The labels of the units system: force and length."""
        force, length = UNIT_LABELS[self.units_system]
        return {"force": force, "length": length}

    def check(self) -> None:
        """Raises :class:`ModelError` with the first problem that would make
        the engine refuse the model, or that the builder does not allow."""
        from .model_check import check_model
        check_model(self)

    def warnings(self) -> List[str]:
        """What is legal but most likely a mistake: piles longer than the
        soil profile, sections without moment of inertia, area or GJ, load
        cases without load."""
        from .model_check import model_warnings
        return model_warnings(self)

    def section_keys(self) -> List[str]:
        """The keys of the sections the model's file holds, in file order."""
        keys = list(DEFAULT_HEADERS)[:9]
        return keys + [k for k in list(DEFAULT_HEADERS)[9:] if getattr(self, k) is not None]

    def header(self, key: str) -> str:
        return self.headers.get(key, DEFAULT_HEADERS[key])


def model_fields() -> List[str]:
    return [f.name for f in fields(Model)]
