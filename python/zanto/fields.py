"""Checked fields of the model builder's records.

Every record of :mod:`zanto.model` declares its fields in a table of
:class:`Field` descriptions: the kind of value, its unit (in the letters of
the user's guide: F force, L length, ``deg`` degrees, ``rad`` radians) and
the values it may take. A value is checked and converted whenever it is
assigned, when the record is made and afterwards, so that a wrong value fails
where it is written, with a message that names the record, the field, the
value and what is allowed::

    PileProperty.pile_type is 3; allowed: 1 (driven pile), 2 (drilled shaft)

Rules that tie several fields of one record together are checked by the
record's ``_check`` when it is made and again by ``Model.check``.
"""

from __future__ import annotations

import math
import numbers
import warnings
from dataclasses import dataclass
from typing import Any, Callable, ClassVar, Dict, Mapping, Optional, Sequence, Tuple

from . import bounds

# Longest text of a text record and of a cross-section name: the engine reads
# columns 1 to 80.
TEXT_WIDTH = 80


class ModelError(ValueError):
    """A value that the model cannot hold, or a model the engine would refuse."""


def _shown(value: Any) -> str:
    return repr(value) if isinstance(value, str) else str(value)


@dataclass(frozen=True)
class Field:
    """How one field is checked: ``kind`` is "real", "int", "code", "flag" or
    "text"; reals and integers may have bounds (``above``/``at_least`` and
    ``below``/``at_most``), codes a table of allowed values with their
    meanings and optional names that stand for them."""

    kind: str
    unit: str = ""
    above: Optional[float] = None
    at_least: Optional[float] = None
    below: Optional[float] = None
    at_most: Optional[float] = None
    codes: Optional[Mapping[int, str]] = None
    names: Optional[Mapping[str, int]] = None
    # A code outside the table taken as this one, with a warning, as the
    # engine's reader takes it (None: a code outside the table is refused).
    fallback: Optional[int] = None
    width: int = TEXT_WIDTH
    optional: bool = False  # None is allowed (and kept)
    # A rule of its own: (test of the converted value, what it requires).
    rule: Optional[Tuple[Callable[[Any], bool], str]] = None

    def convert(self, owner: str, name: str, value: Any) -> Any:
        return self.check(f"{owner}.{name}", value)

    def check(self, where: str, value: Any) -> Any:
        """``value`` converted, or ModelError naming ``where``."""
        if value is None and self.optional:
            return None
        if self.kind == "text":
            return _text(where, value, self.width)
        if self.kind == "real":
            return self._ruled(where, self._bounded(where, _real(where, value)))
        if self.kind == "int":
            return self._bounded(where, _integer(where, value))
        if self.kind == "flag":
            if isinstance(value, bool):
                return int(value)
            v = _integer(where, value)
            if v not in (0, 1):
                raise ModelError(f"{where} is {v}; allowed: 0 (off), 1 (on)")
            return v
        if self.kind == "code":
            return self._code(where, value)
        raise AssertionError(self.kind)

    def _code(self, where: str, value: Any) -> int:
        if isinstance(value, str) and self.names:
            key = value.strip().lower().replace("-", " ").replace("_", " ")
            if key in self.names:
                return self.names[key]
            raise ModelError(f"{where} is {value!r}; allowed: {self.allowed()}")
        v = _integer(where, value)
        if v not in self.codes and self.fallback is not None:
            warnings.warn(f"{where} is {v}, outside its documented values {min(self.codes)} to "
                          f"{max(self.codes)}: it is taken as {self.fallback}, "
                          f"{self.codes[self.fallback]}", stacklevel=4)
            return self.fallback
        if v not in self.codes:
            raise ModelError(f"{where} is {v}; allowed: {self.allowed()}")
        return v

    def _ruled(self, where: str, v):
        if self.rule is not None and not self.rule[0](v):
            unit = f" {self.unit}" if self.unit else ""
            raise ModelError(f"{where} is {_shown(v)}{unit}; {self.rule[1]}")
        return v

    def allowed(self) -> str:
        return ", ".join(f"{k} ({m})" for k, m in self.codes.items())

    def _bounded(self, where: str, v):
        unit = f" {self.unit}" if self.unit else ""
        for bound, ok, words in ((self.above, lambda b: v > b, "above"),
                                 (self.at_least, lambda b: v >= b, "at least"),
                                 (self.below, lambda b: v < b, "below"),
                                 (self.at_most, lambda b: v <= b, "at most")):
            if bound is not None and not ok(bound):
                raise ModelError(f"{where} is {_shown(v)}{unit}; it must be {words} {bound:g}{unit}")
        return v


def _real(where: str, value: Any) -> float:
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise ModelError(f"{where} is {value!r}; expected a number")
    try:
        v = float(value)
    except OverflowError:
        raise ModelError(f"{where} is {value!r}; beyond the largest magnitude "
                         f"{bounds.REAL_LARGEST:g}") from None
    if not math.isfinite(v):
        raise ModelError(f"{where} is {v}; expected a finite number")
    if abs(v) > bounds.REAL_LARGEST:
        raise ModelError(f"{where} is {v:g}; beyond the largest magnitude {bounds.REAL_LARGEST:g}")
    if v != 0.0 and abs(v) < bounds.REAL_SMALLEST:
        raise ModelError(f"{where} is {v:g}; below the smallest magnitude "
                         f"{bounds.REAL_SMALLEST:g} other than 0")
    return v


# The engine reads integers into 32 bits.
_INT_LIMIT = 2 ** 31


def _integer(where: str, value: Any) -> int:
    if isinstance(value, bool):
        return int(value)
    if isinstance(value, numbers.Integral):
        v = int(value)
    elif isinstance(value, numbers.Real) and float(value).is_integer():
        v = int(value)
    else:
        raise ModelError(f"{where} is {value!r}; expected a whole number")
    if not -_INT_LIMIT <= v < _INT_LIMIT:
        raise ModelError(f"{where} is {v}; out of the range of the engine's integers")
    return v


def _text(where: str, value: Any, width: int) -> str:
    if not isinstance(value, str):
        raise ModelError(f"{where} is {value!r}; expected a text")
    if "\n" in value or "\r" in value:
        raise ModelError(f"{where} holds a line end; it must be one line")
    # The engine reads bytes: a character outside ASCII takes more than one column.
    size = len(value.encode("utf-8", "surrogateescape"))
    if size > width:
        length = f"{len(value)} characters" + ("" if size == len(value) else f", {size} bytes")
        raise ModelError(f"{where} has {length}; at most {width} bytes are read")
    return value.rstrip()


# Shorthands of the field tables.
def real(unit: str = "", **bounds) -> Field:
    return Field("real", unit, **bounds)


def integer(**bounds) -> Field:
    return Field("int", **bounds)


def code(codes: Mapping[int, str], names: Optional[Mapping[str, int]] = None,
         fallback: Optional[int] = None) -> Field:
    return Field("code", codes=codes, names=names, fallback=fallback)


def flag() -> Field:
    return Field("flag")


def text(width: int = TEXT_WIDTH) -> Field:
    return Field("text", width=width)


def points(where: str, value: Any, arity: int, names: Sequence[str]) -> Tuple[Tuple[float, ...], ...]:
    """A list of points, each ``arity`` numbers (``names`` say which), as a
    tuple of tuples of floats."""
    try:
        rows = list(value)
    except TypeError:
        raise ModelError(f"{where} is {value!r}; expected a list of points") from None
    out = []
    for i, row in enumerate(rows, start=1):
        try:
            items = list(row)
        except TypeError:
            items = None
        if items is None or len(items) != arity:
            raise ModelError(f"{where}: point {i} is {row!r}; expected {arity} numbers "
                             f"({', '.join(names)})")
        out.append(tuple(_real(f"{where}: point {i}", v) for v in items))
    return tuple(out)


def reals(where: str, value: Any) -> Tuple[float, ...]:
    try:
        items = list(value)
    except TypeError:
        raise ModelError(f"{where} is {value!r}; expected a list of numbers") from None
    return tuple(_real(f"{where}[{i}]", v) for i, v in enumerate(items))


class Record:
    """Base of the builder's records: fields named in ``_fields`` are checked
    on every assignment; fields named in ``_lists`` are converted by their
    function (owner, name, value) -> value."""

    _fields: ClassVar[Dict[str, Field]] = {}
    _lists: ClassVar[Dict[str, Callable[[str, Any], Any]]] = {}

    def __setattr__(self, name: str, value: Any) -> None:
        cls = type(self)
        # A misspelled field would otherwise be kept beside the real one and
        # never reach the input data file.
        known = getattr(cls, "__dataclass_fields__", None)
        if known is not None and name not in known and not name.startswith("_"):
            raise AttributeError(f"{cls.__name__} has no field {name!r}")
        spec = cls._fields.get(name)
        if spec is not None:
            value = spec.convert(cls.__name__, name, value)
        else:
            convert = cls._lists.get(name)
            if convert is not None:
                value = convert(f"{cls.__name__}.{name}", value)
        object.__setattr__(self, name, value)

    def __post_init__(self) -> None:
        self._check()

    def _check(self) -> None:
        """Rules between the fields of this record (raise ModelError)."""

    def copy(self):
        import copy
        return copy.deepcopy(self)


def instance(kind, expected: str, allow_none: bool = False) -> Callable[[str, Any], Any]:
    """Converter of one record of `kind` (None too with `allow_none`); any
    other value is refused as not the `expected` thing."""
    def convert(where: str, value: Any) -> Any:
        if (allow_none and value is None) or isinstance(value, kind):
            return value
        raise ModelError(f"{where} is {value!r}; expected {expected}")
    return convert
