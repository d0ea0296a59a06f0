"""The check of a deck as ``zanto check --json`` gives it (the values read,
with the field definitions of the reader, and the diagnostics by line), and
the preview of its model for the 3D view."""

from __future__ import annotations

import asyncio
import json
import secrets
from pathlib import Path
from typing import Dict, Optional, Tuple

# Fields whose value is the deck's own data, never a default.
_NO_DEFAULT_KINDS = ("header", "text", "word")
# Choices that shape the whole model: the wizard always makes the same ones,
# but a deck that made another has not strayed from a default.
_MODEL_CHOICES = {("CONTROL", "units system"), ("CONTROL", "analysis type")}

# Two sets of wizard answers that share no value, so that nothing the user
# chooses passes for a default.
_UNLIKE_ANSWERS = (
    {},
    {"rows": 2, "columns": 1, "spacing": 2.5, "pile_length": 12.0, "diameter": 0.9,
     "wall": 0.02, "E": 2.1e8, "yield_strength": 300e3, "cap_thickness": 1.5,
     "layers": [{"soil": "soft clay", "thickness": 4.0, "unit_weight": 8.0,
                 "cohesion": 20.0, "e50": 0.02},
                {"soil": "sand", "thickness": 30.0, "unit_weight": 11.0,
                 "friction_angle": 32.0, "k": 24000.0}],
     "vertical": 1000.0, "horizontal": 50.0, "moment": 100.0},
)


async def check_deck(engine: str, scratch: Path, deck: bytes) -> dict:
    """The engine's reading of ``deck``. The text goes through a scratch file
    of the workspace's run folder, removed afterwards."""
    scratch.mkdir(parents=True, exist_ok=True)
    path = scratch / f"check-{secrets.token_hex(8)}.dat"
    path.write_bytes(deck)
    try:
        process = await asyncio.create_subprocess_exec(
            engine, "check", "--json", str(path), stdin=asyncio.subprocess.DEVNULL,
            stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.PIPE)
        out, err = await process.communicate()
    finally:
        path.unlink(missing_ok=True)
    try:
        result = json.loads(out.decode("utf-8", "replace"))
    except ValueError:
        said = err.decode("utf-8", "replace").strip().splitlines()
        return {"read": False, "units_system": 0, "fields": [], "warnings": [],
                "error": {"line": 0, "text": said[-1] if said else "the deck could not be checked"}}
    return result


class FieldDefaults:
    """The value the model builder gives a field that the user did not set:
    what the engine reads back from two wizard models built from unlike
    answers, where the field has one value in every record of both. A field
    that follows the answers or differs between records (a length, a pile's
    position, a count) is the model's own data and has no default; a value
    with a unit is a default only in the builder's units system. Read once,
    on the first check that asks."""

    def __init__(self) -> None:
        self._table: Optional[Dict[Tuple[str, str], dict]] = None
        self._units = 0
        self._lock = asyncio.Lock()

    async def table(self, engine: str, scratch: Path) -> Tuple[Dict[Tuple[str, str], dict], int]:
        async with self._lock:
            if self._table is None:
                from .templates import rectangular_group
                reads = [await check_deck(engine, scratch, rectangular_group(a).encode())
                         for a in _UNLIKE_ANSWERS]
                table: Dict[Tuple[str, str], dict] = {}
                varies = set()
                for f in (f for read in reads for f in read.get("fields", [])):
                    # A count follows the records the deck holds: resetting it alone
                    # would only break the deck.
                    key = (f["section"], f["field"])
                    if (f["kind"] in _NO_DEFAULT_KINDS or f["field"].startswith("number of")
                            or key in _MODEL_CHOICES):
                        continue
                    if key in table and table[key]["text"] != f["text"]:
                        varies.add(key)
                    table.setdefault(key, {"text": f["text"], "unit": f.get("unit", "")})
                for key in varies:
                    del table[key]
                self._table, self._units = table, reads[0].get("units_system", 0)
            return self._table, self._units

    async def add_to(self, result: dict, engine: str, scratch: Path) -> dict:
        """``result`` of a check with ``default`` on each field that has one."""
        table, units = await self.table(engine, scratch)
        same_units = result.get("units_system") == units
        for f in result.get("fields", []):
            d = table.get((f["section"], f["field"]))
            if d is not None and (same_units or not d["unit"]):
                f["default"] = d["text"]
        return result


def preview(deck: bytes) -> dict:
    """The document of the 3D view of the deck's model before any run (that of
    the report); ``{"error": ...}`` when the model does not read."""
    from ..model import Model
    from ..report.data import model_view_data
    try:
        model = Model.from_deck("model.dat", text=deck.decode("utf-8", "surrogateescape"))
        return {"view": model_view_data(model)}
    except Exception as error:  # a deck being edited is often incomplete
        return {"error": str(error)}
