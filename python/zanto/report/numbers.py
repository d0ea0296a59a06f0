"""Numbers as the calculation report writes them.

Five significant digits, in plain decimals from 0.001 to under a million and
in engineering notation (a mantissa from 1 to under 1000 times a power of ten
that is a multiple of 3, the power written as a superscript) outside that
range: 0.0032904, 4200.0, 163740, 14.936×10⁻⁶, 200.00×10⁶.

Values below the noise floor of their quantity are written as 0: a millionth
of the largest magnitude of the same quantity in the same table row or
analysis. A cap under a vertical load that "moves" 3E-19 m sideways has not
moved; the solver's convergence test (relative corrections of 1E-4 by
default) leaves nothing meaningful that far below the largest value.

Rounding is half away from zero on the exact binary value, as a browser's
``Number.prototype.toFixed`` does, so that the figures of the page's scripts
and of its tables agree (web/src/format.js; both are checked against one
table of cases, web/test/format-cases.json).
"""

from __future__ import annotations

import math
from decimal import ROUND_HALF_UP, Decimal
from typing import Iterable, Optional, Tuple

SIGNIFICANT_DIGITS = 5
# Plain decimals from PLAIN_FROM up to PLAIN_BELOW; engineering notation
# outside.
PLAIN_FROM = Decimal("0.001")
PLAIN_BELOW = Decimal("1000000")
# A value below this fraction of its quantity's largest magnitude is noise.
RELATIVE_FLOOR = 1.0e-6


def floor_of(values: Iterable[Optional[float]]) -> float:
    """The noise floor of a quantity whose values are ``values``: a millionth
    of the largest magnitude among them (0 when there is none)."""
    scale = 0.0
    for v in values:
        if v is not None and math.isfinite(v):
            scale = max(scale, abs(v))
    return RELATIVE_FLOOR * scale


def _significant(value: float, digits: int) -> Decimal:
    """``value`` rounded to ``digits`` significant digits, half away from
    zero on its exact binary value."""
    exact = Decimal(value)
    rounded = exact.quantize(Decimal(1).scaleb(exact.adjusted() - digits + 1), ROUND_HALF_UP)
    if rounded.adjusted() > exact.adjusted():  # 9.99996 became 10.0000: one digit too many
        rounded = rounded.quantize(Decimal(1).scaleb(rounded.adjusted() - digits + 1),
                                   ROUND_HALF_UP)
    return rounded


def parts(value: Optional[float], floor: float = 0.0,
          digits: int = SIGNIFICANT_DIGITS) -> Tuple[str, Optional[int]]:
    """The mantissa text and the power of ten (None for plain decimals) of
    ``value`` written with ``digits`` significant digits; a value below
    ``floor`` in magnitude, or 0, is "0"; a missing or non-finite one is
    "\u2013" (an en dash)."""
    if value is None or not math.isfinite(value):
        return "\u2013", None
    if value == 0.0 or abs(value) < floor:
        return "0", None
    rounded = _significant(value, digits)
    if PLAIN_FROM <= abs(rounded) < PLAIN_BELOW:
        return format(rounded, "f"), None
    power = 3 * math.floor(rounded.adjusted() / 3)
    return format(rounded.scaleb(-power), "f"), power


def text(value: Optional[float], floor: float = 0.0, digits: int = SIGNIFICANT_DIGITS) -> str:
    """The number as the page's text holds it: "0.0032904", "14.936×10-6"
    (the text content of :func:`html`, where the power is a superscript)."""
    mantissa, power = parts(value, floor, digits)
    return mantissa if power is None else f"{mantissa}\u00d710{power}"


def html(value: Optional[float], floor: float = 0.0, digits: int = SIGNIFICANT_DIGITS) -> str:
    """The number as HTML, the power as a superscript: its text content is
    :func:`text`."""
    mantissa, power = parts(value, floor, digits)
    return mantissa if power is None else f"{mantissa}\u00d710<sup>{power}</sup>"


def given(value: Optional[float], digits: int = 6) -> str:
    """A value of the input as an engineer types it: up to ``digits``
    significant digits without trailing zeros ("-2.4", "0.61", "163740"),
    engineering notation outside the plain range as in :func:`html`."""
    mantissa, power = parts(value, 0.0, digits)
    if "." in mantissa:
        mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa if power is None else f"{mantissa}\u00d710<sup>{power}</sup>"
