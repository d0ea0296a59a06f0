"""Reading an input data file into a :class:`zanto.Model`, by the engine's
own rules (docs/input.md, "How the file is read"): 80-column text records;
free-format records of values separated by blanks, tabs or a comma,
continuing over lines and ending on the line of their last value (the rest
of that line is a comment); ``r*v`` repeats; quoted names; ``D`` exponents.
A value the engine would refuse, or that the builder does not allow, raises
:class:`DeckError` naming the file, line, section, record and field."""

from __future__ import annotations

import dataclasses
import re
from contextlib import contextmanager
from typing import Optional, Tuple

from . import bounds
from .fields import TEXT_WIDTH, ModelError

_INTEGER = re.compile(r"[+-]?\d+\Z")
_REAL = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?\Z")
_INT_LIMIT = 2 ** 31


# The engine's bounds of an input data file: a line or a file beyond them is
# no model (a device, a binary file) and must not fill the memory.
INPUT_LINE_LIMIT = bounds.INPUT_LINE
INPUT_FILE_LIMIT = bounds.INPUT_FILE


class DeckError(ModelError):
    """An input data file that cannot be read into a model: the message names
    the file, the line, the section, the record and the field."""


class _Value:
    __slots__ = ("kind", "text", "quoted", "line", "problem")

    def __init__(self, kind: str, line: int, text: str = "", quoted: bool = False,
                 problem: str = ""):
        self.kind, self.text, self.quoted, self.line, self.problem = kind, text, quoted, line, problem


class _Records:
    """The record layer: text records and the values of free-format records."""

    def __init__(self, text: str, source: str = "input"):
        # Lines are taken one at a time: a file of millions of blank lines
        # costs no list of them.
        self.text = text
        self.source = source
        self.offset = 0  # of the next line in text
        self.read = 0  # lines read so far
        self.line = ""
        self.pos = 0
        self.have_line = False
        self.comma_pending = True
        self.repeat_left = 0
        self.repeat_value: Optional[_Value] = None

    def _next_line(self) -> bool:
        if self.offset >= len(self.text):
            return False
        end = self.text.find("\n", self.offset)
        if end < 0:
            end = len(self.text)
        line = self.text[self.offset:end]
        self.offset = end + 1
        self.read += 1
        if line.endswith("\r"):
            line = line[:-1]
        if len(line) > INPUT_LINE_LIMIT:
            raise DeckError(f"{self.source}, line {self.read}: the line is longer than "
                            f"{INPUT_LINE_LIMIT} characters")
        self.line = line
        self.pos = 0
        return True

    def text_record(self) -> Optional[str]:
        self.end()
        if not self._next_line():
            return None
        return _columns(self.line)

    def begin(self) -> None:
        self.have_line = False
        self.comma_pending = True
        self.repeat_left = 0

    def end(self) -> None:
        self.have_line = False
        self.repeat_left = 0

    def next_value(self) -> _Value:
        if self.repeat_left > 0:
            self.repeat_left -= 1
            return self.repeat_value
        while True:
            if not self.have_line:
                if not self._next_line():
                    return _Value("eof", self.read)
                self.have_line = True
            line = self.line
            while self.pos < len(line) and line[self.pos] in " \t":
                self.pos += 1
            if self.pos == len(line):
                # The end of a line separates values as a blank does.
                self.have_line = False
                continue
            if line[self.pos] == ",":
                self.pos += 1
                if self.comma_pending:
                    return _Value("null", self.read)
                self.comma_pending = True
                continue
            self.comma_pending = False
            return self._token()

    def _token_end(self) -> None:
        while self.pos < len(self.line) and self.line[self.pos] not in " \t,":
            self.pos += 1

    def _token(self) -> _Value:
        line, start = self.line, self.pos
        m = re.match(r"\d+", line[start:])
        repeat = 1
        if m and start + m.end() < len(line) and line[start + m.end()] == "*":
            repeat = int(m.group())
            if repeat < 1:
                self._token_end()
                return _Value("bad", self.read, line[start:self.pos],
                              problem="a repeat count must be a whole number of at least 1")
            self.pos = start + m.end() + 1
            if self.pos >= len(line) or line[self.pos] in " \t,":
                self.repeat_value = _Value("null", self.read)
                self.repeat_left = repeat - 1
                return self.repeat_value
        if line[self.pos] in "'\"":
            value = self._quoted()
        else:
            word = self.pos
            self._token_end()
            value = _Value("value", self.read, line[word:self.pos])
        if value.kind != "bad" and repeat > 1:
            self.repeat_value = value
            self.repeat_left = repeat - 1
        return value

    def _quoted(self) -> _Value:
        line, quote = self.line, self.line[self.pos]
        self.pos += 1
        text = []
        while True:
            if self.pos >= len(line):
                return _Value("bad", self.read, quote + "".join(text),
                              problem="the quoted text is not closed on its line")
            c = line[self.pos]
            self.pos += 1
            if c != quote:
                text.append(c)
            elif self.pos < len(line) and line[self.pos] == quote:
                text.append(quote)
                self.pos += 1
            else:
                break
        if self.pos < len(line) and line[self.pos] not in " \t,":
            tail = self.pos
            self._token_end()
            return _Value("bad", self.read, quote + "".join(text) + quote + line[tail:self.pos],
                          problem="text follows the closing quote")
        return _Value("value", self.read, "".join(text), quoted=True)


def _columns(text: str) -> str:
    """The first 80 columns of a text, counted in bytes as the engine does."""
    raw = text.encode("utf-8", "surrogateescape")
    return text if len(raw) <= TEXT_WIDTH else raw[:TEXT_WIDTH].decode("utf-8", "surrogateescape")


def _shown(text: str) -> str:
    return '"' + (text if len(text) <= 40 else text[:40] + "...") + '"'


class DeckReader:
    """The typed layer: every read names its field, so that every error can
    name the line, the section, the record and the field."""

    def __init__(self, text: str, source: str):
        if len(text) > INPUT_FILE_LIMIT:
            raise DeckError(f"{source}: the file is longer than {INPUT_FILE_LIMIT} characters")
        self.records = _Records(text, source)
        self.source = source
        self.section_name = "TITLE"
        self.place_name = ""
        self.last_line = 0
        # Values read for a record not yet made: attribute -> (value, line,
        # place), so that a value the record refuses is named at its line.
        self.pending = {}

    # Where -------------------------------------------------------------------

    def section(self, name: str) -> None:
        self.section_name = name
        self.place_name = ""

    def place(self, place: str) -> None:
        self.place_name = place

    def error(self, what: str, line: Optional[int] = None) -> DeckError:
        where = self.section_name + (f", {self.place_name}" if self.place_name else "")
        line = self.last_line if line is None else line
        return DeckError(f"{self.source}, line {line} ({where}): {what}")

    @contextmanager
    def checked(self):
        """Turns a builder's ModelError into a DeckError at the last line read."""
        try:
            yield
        except DeckError:
            raise
        except ModelError as e:
            raise self.error(str(e)) from None

    def make(self, kind, **kwargs):
        """A ``kind`` record of the values read for its attributes and of
        ``kwargs``. Each value read is checked first, at its own line and
        record; rules between the fields at the last line read."""
        names = {f.name for f in dataclasses.fields(kind)}
        here = (self.last_line, self.place_name)
        values = {}
        for attr in [a for a in self.pending if a in names]:
            value, line, place = self.pending.pop(attr)
            spec = kind._fields.get(attr)
            if spec is not None:
                self.last_line, self.place_name = line, place
                with self.checked():
                    value = spec.check(f"{kind.__name__}.{attr}", value)
            values[attr] = value
        self.last_line, self.place_name = here
        values.update(kwargs)
        with self.checked():
            return kind(**values)

    # Records -------------------------------------------------------------------

    def header(self) -> str:
        text = self.records.text_record()
        if text is None:
            raise self.error("expected the section header line",
                             f"end of file after line {self.records.read}")
        self.last_line = self.records.read
        return text.rstrip()

    def text(self, field: str) -> str:
        text = self.records.text_record()
        if text is None:
            raise self._eof(f'expected a text line for "{field}"')
        self.last_line = self.records.read
        return text.rstrip()

    def _eof(self, what: str) -> DeckError:
        where = self.section_name + (f", {self.place_name}" if self.place_name else "")
        return DeckError(f"{self.source}, end of file after line {self.records.read} ({where}): "
                         f"{what}")

    def begin(self) -> None:
        self.records.begin()

    def end(self) -> None:
        self.records.end()

    def _next(self, kind: str, field: str) -> _Value:
        v = self.records.next_value()
        expected = f'expected {kind} for "{field}"'
        if v.kind == "eof":
            raise self._eof(expected)
        if v.kind == "null":
            raise self.error(f"{expected}, found an empty value", v.line)
        if v.kind == "bad":
            raise self.error(f"{expected}, found {_shown(v.text)} ({v.problem})", v.line)
        self.last_line = v.line
        return v

    def int(self, field: str) -> int:
        v = self._next("an integer", field)
        if v.quoted or not _INTEGER.match(v.text):
            raise self.error(f'expected an integer for "{field}", found {_shown(v.text)}')
        n = int(v.text)
        if not -_INT_LIMIT <= n < _INT_LIMIT:
            raise self.error(f'expected an integer for "{field}", found {_shown(v.text)} '
                             "(out of range)")
        return n

    def real(self, field: str) -> float:
        v = self._next("a real", field)
        if v.quoted or not _REAL.match(v.text):
            raise self.error(f'expected a real for "{field}", found {_shown(v.text)}')
        x = float(re.sub("[dD]", "e", v.text))
        if x in (float("inf"), float("-inf")):
            raise self.error(f'expected a real for "{field}", found {_shown(v.text)} '
                             "(out of range)")
        return x

    def word(self, field: str) -> str:
        return _columns(self._next("a text", field).text)

    def count(self, field: str, capacity: int) -> int:
        n = self.int(field)
        if not 0 <= n <= capacity:
            raise self.error(f'"{field}" is {n}, outside 0 to {capacity}')
        return n

    def int_in(self, field: str, lo: int, hi: int) -> int:
        n = self.int(field)
        if not lo <= n <= hi:
            raise self.error(f'"{field}" is {n}, outside {lo} to {hi}')
        return n

    def flag(self, field: str) -> int:
        """A "present" flag: only 1 puts a section in the file; the builder
        takes 0 or 1."""
        n = self.int(field)
        if n not in (0, 1):
            raise self.error(f'"{field}" is {n}; the builder takes 0 (absent) or 1 (present)')
        return n

    def one_value(self, attr: str, value) -> None:
        """Keeps a value just read for the next :meth:`make` (see one_record)."""
        self.pending[attr] = (value, self.last_line, self.place_name)

    def one_record(self, *fields: Tuple[str, ...]) -> list:
        """One free-format record of the given (kind, field) or (kind, field,
        attribute) values, kind "i" for an integer, "r" for a real; a value
        with an attribute is kept for the next :meth:`make` of a record that
        has it."""
        self.begin()
        values = []
        for kind, field, *attr in fields:
            v = self.int(field) if kind == "i" else self.real(field)
            if attr:
                self.one_value(attr[0], v)
            values.append(v)
        self.end()
        return values

    def counted(self, field: str, capacity: int) -> int:
        self.begin()
        n = self.count(field, capacity)
        self.end()
        return n


def read_deck(text: str, source: str):
    from .deck_sections import read_model
    return read_model(DeckReader(text, source))
