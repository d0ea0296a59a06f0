"""The check of a deck as ``zanto check --json`` gives it (the values read,
with the field definitions of the reader, and the diagnostics by line), and
the preview of its model for the 3D view."""

from __future__ import annotations

import asyncio
import json
import secrets
from pathlib import Path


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
