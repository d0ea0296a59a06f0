"""What the report takes from the build: the browser bundle
(``zanto-report.js`` and ``zanto-report.css``, made by the project's build
from web/ with npm and esbuild) and the record of ``make verify``
(``verification.json``). They are looked for, in this order:

1. the folder named by ``$ZANTO_REPORT_ASSETS``;
2. beside the ``zanto`` command in use: ``BUILD/web/`` for the command of a
   build tree (``BUILD/frontend/zanto``), ``PREFIX/share/zanto/report/`` for
   an installed one (``PREFIX/bin/zanto``);
3. the build trees of the source checkout this package lives in
   (``build/release/web``, then ``build/asan/web``).

The record of ``make verify`` is also read from the checkout's
``docs/verification.json``.
"""

from __future__ import annotations

import json
import os
from pathlib import Path
from typing import List, Optional

ENV_VARIABLE = "ZANTO_REPORT_ASSETS"
SCRIPT = "zanto-report.js"
STYLE = "zanto-report.css"
VERIFICATION = "verification.json"

_CHECKOUT = Path(__file__).resolve().parent.parent.parent.parent


class AssetsNotFound(Exception):
    """The browser bundle of the report is not where it is looked for."""


def _candidates(engine: Optional[str]) -> List[Path]:
    out = []
    chosen = os.environ.get(ENV_VARIABLE)
    if chosen:
        out.append(Path(chosen))
    try:
        from ..engine import find_engine
        command = Path(find_engine(engine)).resolve()
        out.append(command.parent.parent / "web")
        out.append(command.parent.parent / "share" / "zanto" / "report")
    except Exception:  # no engine: the checkout's build trees remain
        pass
    out += [_CHECKOUT / "build" / kind / "web" for kind in ("release", "asan")]
    return out


def folder(engine: Optional[str] = None) -> Path:
    """The folder of the browser bundle; AssetsNotFound names the places
    looked in."""
    tried = _candidates(engine)
    for place in tried:
        if (place / SCRIPT).is_file() and (place / STYLE).is_file():
            return place
    raise AssetsNotFound(
        f"the report's browser bundle ({SCRIPT}) was not found; it is built with the project "
        f"(make run, or cmake --build BUILD); looked in: " + ", ".join(str(p) for p in tried)
        + f" (${ENV_VARIABLE} names another folder)")


def bundle(engine: Optional[str] = None) -> dict:
    """The script and the style sheet of the bundle, as text."""
    place = folder(engine)
    return {"script": (place / SCRIPT).read_text(encoding="utf-8"),
            "style": (place / STYLE).read_text(encoding="utf-8"), "folder": place}


def verification(engine: Optional[str] = None) -> Optional[dict]:
    """The record ``make verify`` wrote (cases, quantities, largest errors),
    or None when there is none."""
    places = [p / VERIFICATION for p in _candidates(engine)]
    places.append(_CHECKOUT / "docs" / VERIFICATION)
    for place in places:
        if place.is_file():
            try:
                return json.loads(place.read_text(encoding="utf-8"))
            except (OSError, ValueError):
                continue
    return None
