"""Parametric studies: a grid (or a list) of named parameter values, one
model per variant made by the caller's function, all run through
:func:`zanto.run_many`, and the key results of every variant in one tidy
table::

    def variant(length, spacing):
        m = base.copy()
        m.pile_properties[0].resize(length)
        m.pile_groups = zanto.rectangular_group(2, 2, spacing, template=base.pile_groups[0])
        return m

    table = zanto.study(variant, {"length": [12, 15, 18], "spacing": [1.2, 1.8, 2.4]})
"""

from __future__ import annotations

import itertools
import os
from typing import Any, Callable, Dict, Iterable, List, Mapping, Optional, Sequence, Union

from ._optional import LazyModule

pd = LazyModule("pandas")  # imported where a table is made

from .batch import run_many

# Columns of the study table after the parameters and before the key results.
_FRONT = ["variant", "analysis", "kind", "number", "name", "status", "status_text"]
_KEYS = ["axial_force", "axial_force_pile", "shear", "shear_pile", "moment", "moment_pile"]


def grid(**values: Sequence) -> List[Dict[str, Any]]:
    """Every combination of the values of the named parameters, the last
    name varying fastest: ``grid(a=[1, 2], b=[3, 4])`` gives a=1 b=3, a=1 b=4,
    a=2 b=3, a=2 b=4."""
    names = list(values)
    lists = []
    for name in names:
        v = values[name]
        if isinstance(v, (str, bytes)) or not isinstance(v, Iterable):
            raise TypeError(f"grid: the values of {name!r} must be a list, not {v!r}")
        lists.append(list(v))
    return [dict(zip(names, combination)) for combination in itertools.product(*lists)]


def study(make: Callable[..., Any],
          parameters: Union[Mapping[str, Sequence], Iterable[Mapping[str, Any]]],
          executor=None, progress=True, out: Optional[Union[str, os.PathLike]] = None,
          engine=None, timeout: Optional[float] = None) -> pd.DataFrame:
    """Runs one model per variant and returns the key results of all of them.

    ``make`` is called with the parameters of a variant as keyword arguments
    and returns its model (a :class:`zanto.Model`, a path or the text of an
    input data file). ``parameters`` is a mapping of names to lists of
    values (the variants are their :func:`grid`) or a list of mappings, one
    per variant (for samples of a reliability study, for example).
    ``executor``, ``progress``, ``engine`` and ``timeout`` are those of
    :func:`zanto.run_many`; with ``out`` every variant runs in the folder
    ``out/variant-0001``, ... and keeps its files.

    The table has one row per variant and analysis (load case, envelope,
    combination): the parameters, ``variant`` (its number from 0, in the
    order of the variants), the analysis, its case ``status``, the cap
    displacement (ux ... rz), the largest pile-head axial force, shear and
    moment with their pile groups (:meth:`zanto.Run.key_results`), ``error``
    (None, or what stopped the variant: it then has one row without
    results) and ``folder`` (the run folder with ``out``). For the whole
    results of every run, call :func:`zanto.run_many` on the models.
    """
    variants = grid(**parameters) if isinstance(parameters, Mapping) else \
        [dict(p) for p in parameters]
    names = list(dict.fromkeys(k for v in variants for k in v))
    models, made = [], []
    errors: Dict[int, BaseException] = {}
    for i, values in enumerate(variants):
        try:
            models.append(make(**values))
            made.append(i)
        except Exception as e:  # the other variants still run
            errors[i] = e
    folder_names = [f"variant-{i + 1:04d}" for i in made]
    runs = run_many(models, executor=executor, progress=progress, out=out, names=folder_names,
                    engine=engine, timeout=timeout)
    outcome = dict(zip(made, runs))
    outcome.update(errors)
    frames = []
    displacements: List[str] = []
    for i, values in enumerate(variants):
        result = outcome[i]
        head = {name: values.get(name) for name in names}
        head["variant"] = i
        if isinstance(result, BaseException):
            frames.append(pd.DataFrame([{**head, "error": _message(result), "folder": None}]))
            continue
        keys = result.key_results()
        for k in result.displacement_keys:
            if k not in displacements:
                displacements.append(k)
        for name, value in reversed(list(head.items())):
            keys.insert(0, name, [value] * len(keys))
        keys["error"] = None
        keys["folder"] = None if result.folder is None else str(result.folder)
        frames.append(keys)
    columns = names + _FRONT + displacements + _KEYS + ["error", "folder"]
    if not frames:
        return pd.DataFrame(columns=columns)
    table = pd.concat(frames, ignore_index=True).reindex(columns=columns)
    for c in ("axial_force_pile", "shear_pile", "moment_pile", "number", "status"):
        table[c] = table[c].astype("Int64")
    return table


def _message(error: BaseException) -> str:
    text = str(error).strip()
    return f"{type(error).__name__}: {text}" if text else type(error).__name__
