"""The progress file a running engine keeps for its front end (it holds the
latest message only), read as a record."""

from __future__ import annotations

import re
from typing import Optional

_ANALYSIS = re.compile(r"-\s*ANALYSIS FOR LOAD (CASE|COMB)\.?\s+(\d+)\s*/\s*(\d+)"
                       r"\s*(STARTED|FINISHED)?")
_STEP = re.compile(r"(?:(DOF|POINT):\s*(\d+)\s*/\s*(\d+)\s+)?STEP:\s*(\d+)\s+TCUR:\s*([-+0-9.Ee]+)"
                   r"\s+ITERATION:\s*(\d+)")


def parse_progress(text: str) -> Optional[dict]:
    """The message of the progress file as a record, or None while the file
    is empty or partly written."""
    if "ANALYSIS STARTED" in text and "LOAD" not in text:
        return {"kind": "run started"}
    m = _ANALYSIS.search(text)
    if not m:
        return None
    record = {"kind": "iteration", "combination": m.group(1) == "COMB",
              "number": int(m.group(2)), "total": int(m.group(3))}
    if m.group(4):
        record["kind"] = "analysis " + m.group(4).lower()
        return record
    s = _STEP.search(text)
    if not s:
        return None
    record.update(step=int(s.group(4)), tcur=float(s.group(5)), iteration=int(s.group(6)))
    if s.group(1):
        record["estimation"] = {"kind": s.group(1), "index": int(s.group(2)),
                                "count": int(s.group(3))}
    return record


def fraction_done(record: Optional[dict], cases: int, combinations: int) -> Optional[float]:
    """The share of the run's analyses done, from 0 to 1: the finished ones
    and the load factor reached in the current one. None when the counts are
    not known."""
    total = cases + combinations
    if record is None or total <= 0:
        return None if total <= 0 else 0.0
    if record["kind"] == "run started":
        return 0.0
    before = (cases if record["combination"] else 0) + record["number"] - 1
    if record["kind"] == "analysis finished":
        before += 1
    elif record["kind"] == "iteration":
        before += min(max(record["tcur"], 0.0), 1.0)
    return min(before / total, 1.0)
