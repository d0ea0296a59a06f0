"""ZANTO pile-group analysis from Python.

    import zanto
    run = zanto.run("examples/pile_group_3d.dat")
    run.plot_profiles(pile=[1, 3, 5], analysis="combination 1").savefig("profiles.png")

:func:`run` runs a model through the ``zanto`` command and returns a
:class:`Run` with the results as pandas DataFrames; :func:`load` reads the
results of a run made earlier. How the command is found: :mod:`zanto.engine`.
"""

from __future__ import annotations

import json
import os
import tempfile
import warnings
from pathlib import Path
from typing import Optional, Union

from . import run_lock, sections
from .batch import Runs, run_many
from .curves import (AxialInteraction, CurveOutput, LoadSettlementCurve, MomentCurvatureCurve,
                     MomentCurvatureSet, PyCurveRequest, ReductionFactorSet, TorqueRotationCurve, UserPyCurve,
                     UserPyCurveSet)
from .deck_read import DeckError
from .design import Design
from .engine import (EXIT_ANALYSES_FAILED, EXIT_OK, EngineNotFound, RunFailed, ZantoError, call,
                     find_engine)
from .fields import ModelError
from .loads import (Cap, CapPlate, Combination, ConcentratedLoad, DistributedLoad,
                    DistributedLoadSet, Envelope, LoadCase, PassiveResistance)
from .model import Model
from .piles import (PileGroup, PileGroup2D, PileProperty, PileSection, Section, SectionValues,
                    SoilLayer, SoilValues, circular_group, rectangular_group)
from .results import Run
from .run_lock import RunFolderBusy
from .study import grid, study

# The version of the engine this package belongs to.
__version__ = "1.0.0"

__all__ = ["run", "load", "Run", "Design", "run_many", "Runs", "study", "grid", "ZantoError", "EngineNotFound", "IncompleteAnalyses", "RunFailed", "RunFolderBusy", "find_engine",
           "sections",
           "__version__",
           # the model builder
           "Model", "ModelError", "DeckError", "Cap", "PassiveResistance", "CapPlate", "Envelope",
           "LoadCase", "ConcentratedLoad", "DistributedLoad", "Combination", "DistributedLoadSet",
           "PileGroup", "PileGroup2D", "PileProperty", "PileSection", "Section", "SectionValues",
           "SoilLayer", "SoilValues", "PyCurveRequest", "UserPyCurve", "UserPyCurveSet",
           "LoadSettlementCurve", "TorqueRotationCurve", "MomentCurvatureCurve",
           "MomentCurvatureSet", "ReductionFactorSet", "CurveOutput", "AxialInteraction",
           "rectangular_group", "circular_group"]

_MODEL_NAME = "model.dat"
_JSON_NAME = "results.json"


def _model_file(model: Union[str, os.PathLike, Model], folder: Path) -> Path:
    """The input data file: `model` itself, or `model` (the text of an input
    data file, or a :class:`Model`) written into `folder`."""
    if isinstance(model, Model):
        model = model.to_deck()
    if isinstance(model, os.PathLike) or ("\n" not in str(model)):
        path = Path(model)
        if not path.is_file():
            raise FileNotFoundError(f"no input data file {path}")
        return path.resolve()
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / _MODEL_NAME
    path.write_text(str(model), encoding="utf-8", errors="surrogateescape")
    return path


def run(model: Union[str, os.PathLike, Model], out: Optional[Union[str, os.PathLike]] = None,
        engine: Optional[Union[str, os.PathLike]] = None, timeout: Optional[float] = None,
        design: Optional[Union[str, os.PathLike, Design, bool]] = None) -> Run:
    """Runs a model and returns its results.

    ``model`` is the path of an input data file, its text (a string with
    line ends), or a :class:`Model`. ``out`` is the run folder, where every
    file of the run stays (made when missing; the text of a model, or the
    input data file of a Model, is written there as model.dat); without it
    the run takes place in a temporary folder that is removed afterwards, and ``Run.folder`` is None. ``engine`` is the ``zanto``
    command to use (see :mod:`zanto.engine` for how it is found otherwise).
    ``design`` is the design data of the checks (``Run.checks``): a file, a
    :class:`Design` (its section files relative to the current folder), or
    False for none; by default the command takes MODEL.design.json beside an
    input data file when there is one.

    A run whose analyses completed, or in which some did not converge (their
    status says so), returns its :class:`Run`. A run that ended in error
    raises :class:`RunFailed`, with the results it wrote (if any) as ``run``.
    """
    if out is None:
        with tempfile.TemporaryDirectory(prefix="zanto-") as scratch:
            result = _run_in(model, Path(scratch) / "run", engine, timeout, design)
            result.folder = None
            return result
    return _run_in(model, Path(out), engine, timeout, design)


def _design_args(design, folder: Path) -> list:
    if design is None or design is True:
        return []
    if design is False:
        return ["--no-design"]
    if isinstance(design, Design):
        data = design.to_dict()
        for pile in data.get("piles", []):
            if isinstance(pile.get("section"), str):
                pile["section"] = str(Path(pile["section"]).resolve())
        path = folder / "design.json"
        folder.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")
        return ["--design", str(path)]
    return ["--design", str(Path(design).resolve())]


def _run_in(model, folder: Path, engine, timeout, design=None) -> Run:
    folder = folder.resolve()
    # Held from before the first file is written until the results are read;
    # zanto run takes it over.
    with run_lock.acquire(folder) as lock:
        return _run_locked(model, folder, engine, timeout, lock, design)


def _run_locked(model, folder: Path, engine, timeout, lock, design=None) -> Run:
    input_file = _model_file(model, folder)
    json_file = folder / _JSON_NAME
    # A file of an earlier run must not pass for this one's results.
    json_file.unlink(missing_ok=True)
    args = ["run", str(input_file), "--out", str(folder), "--json", str(json_file), "--quiet",
            "--summary", "none", *_design_args(design, folder)]
    done = call(args, engine=engine, timeout=timeout, lock=lock)
    result = Run.from_json(json_file, folder) if json_file.is_file() else None
    if done.returncode in (EXIT_OK, EXIT_ANALYSES_FAILED) and result is not None:
        _warn_incomplete(result)
        return result
    raise RunFailed(done.returncode, done.stderr, result)


class IncompleteAnalyses(UserWarning):
    """Some analyses of a run reached only part of their load or failed."""


def _warn_incomplete(result: Run) -> None:
    """Warns, as ``zanto run`` does on stderr, of every analysis that did not
    complete: case status 2 (a part of the load) or a failure."""
    incomplete = []
    for a in result.to_dict().get("analyses", []):
        code = (a.get("status") or {}).get("code")
        if code is not None and code >= 2:
            name = f" ({a['name']})" if a.get("name") else ""
            incomplete.append(f"{a['id']}{name}: case status {code}: {a['status'].get('text')}")
    if incomplete:
        warnings.warn(f"{len(incomplete)} analyses did not complete: " + "; ".join(incomplete),
                      IncompleteAnalyses, stacklevel=4)


def load(path: Union[str, os.PathLike], engine: Optional[Union[str, os.PathLike]] = None) -> Run:
    """The results of an earlier run: a JSON file that ``zanto run --json`` or
    ``zanto export --json`` wrote, or a run folder (exported through the
    ``zanto`` command)."""
    path = Path(path)
    if path.is_file():
        return Run.from_json(path)
    if not path.is_dir():
        raise FileNotFoundError(f"no results at {path}")
    done = call(["export", str(path), "--json", "-"], engine=engine)
    if done.returncode != 0:
        raise ZantoError(f"zanto export {path} failed: {done.stderr.strip()}")
    return Run(json.loads(done.stdout), path)
