"""Tables of the report as data: a caption, heading cells and rows of cells
already written as HTML, each number with its unit in the heading, noise
below the floor of its quantity written as 0 and the governing value of a
column marked. The page's template lays them out; tests read them."""

from __future__ import annotations

import html as _html
from dataclasses import dataclass, field
from typing import Dict, Iterable, List, Optional, Sequence

from . import numbers


@dataclass
class Cell:
    html: str
    cls: str = ""  # "num", "governing", "failed", ...
    title: str = ""  # a tooltip

    @property
    def text(self) -> str:
        """The text content of the cell, as a browser shows it."""
        import re
        return _html.unescape(re.sub(r"<[^>]+>", "", self.html))


@dataclass
class Table:
    caption: str
    head: List[Cell]
    rows: List[List[Cell]] = field(default_factory=list)
    foot: List[List[Cell]] = field(default_factory=list)
    note: str = ""  # HTML under the table
    id: str = ""
    cls: str = ""


def esc(text) -> str:
    return _html.escape(str(text), quote=True)


def label(name_html: str, unit_html: str = "") -> Cell:
    """A heading cell: the quantity's name (markup of the report's own, such
    as subscripts) and, in brackets, its unit."""
    unit = f" <span class=\"unit\">[{unit_html}]</span>" if unit_html else ""
    return Cell(name_html + unit)


def txt(text, cls: str = "") -> Cell:
    return Cell(esc(text), cls)


def num(value: Optional[float], floor: float = 0.0, cls: str = "") -> Cell:
    return Cell(numbers.html(value, floor), ("num " + cls).strip())


def given(value: Optional[float]) -> Cell:
    """A value of the input, as typed: "-2.4", not "-2.4000"."""
    return Cell(numbers.given(value), "num")


def integer(value) -> Cell:
    return Cell(esc(value), "num")


def mark_governing(rows: List[List[Cell]], values: List[List[Optional[float]]],
                   columns: Iterable[int]) -> None:
    """Marks in each of ``columns`` the cell of the largest magnitude (the
    first such, and only where it is not 0)."""
    for c in columns:
        best, where = 0.0, None
        for r, row_values in enumerate(values):
            v = row_values[c] if c < len(row_values) else None
            if v is not None and abs(v) > best:
                best, where = abs(v), r
        if where is not None:
            cell = rows[where][c]
            cell.cls = (cell.cls + " governing").strip()
            cell.title = "governing value of the column"


def number_table(caption: str, head: List[Cell], keys: Sequence[Cell],
                 values: List[List[Optional[float]]], floors: Sequence[float],
                 governing: Iterable[int] = (), note: str = "", id: str = "") -> Table:
    """A table of one label cell and numbers per row; ``floors`` per number
    column; ``governing`` the number columns (0-based) whose largest
    magnitude is marked."""
    rows = [[key] + [num(v, floors[i]) for i, v in enumerate(row)]
            for key, row in zip(keys, values)]
    table = Table(caption, head, rows, note=note, id=id)
    # The number columns sit one to the right of their index: the label first.
    shifted = [[None] + row for row in values]
    mark_governing(rows, shifted, [c + 1 for c in governing])
    return table


def floors_by_kind(kinds: Sequence[str], rows: Sequence[Sequence[Optional[float]]]) -> List[float]:
    """The noise floor of every column: columns of the same kind (forces,
    moments, translations, rotations) share one, from the largest magnitude
    among them."""
    by_kind: Dict[str, List[float]] = {}
    for row in rows:
        for k, v in zip(kinds, row):
            if v is not None:
                by_kind.setdefault(k, []).append(v)
    return [numbers.floor_of(by_kind.get(k, ())) for k in kinds]
