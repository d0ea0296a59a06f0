"""The calculation report of a run: one self-contained HTML file (its
scripts, styles and data inline; it opens from a USB stick, with no server
and no network) and, on request, the same report as a PDF printed by
headless Chromium.

    import zanto
    run = zanto.load("out/pile_group_3d")
    run.report(html="report.html", pdf="report.pdf")

or ``python3 -m zanto report RUNDIR [--html FILE] [--pdf FILE]``, which the
``zanto report`` command and ``zanto run --report`` call.

The report holds, in this order: a title block (program and version, dates,
run and case statuses, where each file is); the model (pile groups,
properties, cross sections, soil layers with a soil profile figure, load
cases and combinations); the 3D view of the foundation; the results of every
analysis; the profiles along a chosen pile with the load-settlement,
torque-rotation and p-y curves; stiffness estimations, warnings and the
run's messages; the verification statement of ``make verify``.
"""

from __future__ import annotations

import datetime
import json
from pathlib import Path
from typing import Optional, Sequence, Union

from . import assets, check_tables, sections
from .data import PILE_QUANTITIES, PileQuantity, model_view_data, view_data
from .units import Units

__all__ = ["render", "write", "view_data", "model_view_data", "PileQuantity", "PILE_QUANTITIES",
           "ReportError"]


class ReportError(Exception):
    """A report that cannot be written: its bundle is missing, the browser
    for the PDF is missing, or a file cannot be written."""


def _model_of(run):
    """The run's model read again from its input data file, and the reason
    when that fails."""
    from ..model import Model
    path = run.to_dict()["run"].get("input")
    if not path:
        return None, "the results name no input data file"
    try:
        return Model.from_deck(path), None
    except FileNotFoundError:
        return None, f"{path} is no longer there"
    except Exception as error:  # a deck changed since the run, or unreadable
        return None, str(error)


def _script_safe(text: str) -> str:
    """Text that cannot end the <script> element it sits in."""
    return text.replace("</", "<\\/").replace("<!--", "<\\!--")


def _verification(run, engine) -> Optional[dict]:
    record = assets.verification(engine)
    if not record:
        return None
    out = dict(record)
    version = run.to_dict().get("zanto_version")
    if record.get("engine_version") and version and record["engine_version"] != version:
        out["version_note"] = (f"The record is that of ZANTO {record['engine_version']}; this run "
                               f"was made by ZANTO {version}.")
    return out


def _messages(run) -> list:
    data = run.to_dict()
    out = []
    for a in data["analyses"]:
        for line in (a.get("estimation") or {}).get("unread_lines", []):
            out.append(f"{a['id']}: {line}")
    return out


def render(run, model=None, engine=None, quantities: Optional[Sequence[PileQuantity]] = None,
           written: Optional[str] = None) -> str:
    """The report of ``run`` (a :class:`zanto.Run`) as the text of an HTML
    file. ``model``: the run's :class:`zanto.Model` (default: its input data
    file read again). ``quantities``: what the piles can be coloured by
    (default :data:`PILE_QUANTITIES`). ``written``: the date shown as the
    report's (default: now)."""
    from jinja2 import Environment, FileSystemLoader, select_autoescape
    from .. import run_files

    model_error = None
    if model is None:
        model, model_error = _model_of(run)
    try:
        bundle = assets.bundle(engine)
    except assets.AssetsNotFound as error:
        raise ReportError(str(error)) from None
    view = view_data(run, model, quantities)
    units = Units.of(run.units, run.units.get("system", 2) if run.units else 2)
    data = run.to_dict()
    titles = [t.strip() for t in (run.model.get("title") or [""])]
    status = run.run_status
    run_ok = status == 0
    failed = [a for a in view["analyses"] if not a["status"]["ok"]]
    run_status = (f"{status}: {run.message}" if status is not None else "not known")
    if run_ok and failed:
        run_status += (f" – {len(failed)} of {len(view['analyses'])} analyses did not complete: "
                       + ", ".join(a["id"] for a in failed))
        run_ok = False
    kind = view["cap"]["kind"]
    view_note = {
        "rigid": "The rigid cap is drawn centred on the pile heads (its position takes no part "
                 "in the analysis), its bottom at the heads.",
        "embedded": "The embedded cap is drawn centred on the pile heads; green arrows: the "
                    "passive resistance of the soil in front of it, at its resultant.",
        "flexible": "The flexible cap is drawn as its plate at mid-thickness, deflected and "
                    "coloured by its settlement.",
    }[kind]
    env = Environment(loader=FileSystemLoader(str(Path(__file__).parent / "templates")),
                      autoescape=select_autoescape(["html"]), trim_blocks=False)
    page = env.get_template("report.html").render(
        title=titles[0] or "ZANTO run", subtitle=titles[1] if len(titles) > 1 else "",
        version=data.get("zanto_version", ""),
        written=written or datetime.datetime.now().strftime("%B %d, %Y, %H:%M"),
        analysed=run_files.read_analysis_date(run.run_folder) if run.run_folder else None,
        input=data["run"].get("input") or "",
        folder=str(Path(run.run_folder).resolve()) if run.run_folder else "",
        run_status=run_status, run_ok=run_ok,
        status_table=sections.status_table(run), files_table=sections.files_table(run, {}),
        model_error=model_error, model_tables=sections.model_section(run, model, units),
        has_soil=bool(view["soil"]), view_note=view_note,
        units_line=(f"forces {units.text('force')}, lengths {units.text('length')}, moments "
                    f"{units.text('moment')}, rotations rad"),
        analyses=sections.analysis_sections(run, view, units),
        checks=check_tables.check_section(run, units),
        has_profiles=any(p.get("profile") for a in view["analyses"] for p in a["piles"]),
        stiffness=sections.stiffness_sections(run, units),
        warnings=sections.warnings_of(run, view), messages=_messages(run),
        log_tail=run_files.read_log_tail(run.run_folder) if run.run_folder else [],
        verification=_verification(run, engine),
        data_json=_script_safe(json.dumps(view, separators=(",", ":"), allow_nan=False)),
        script=_script_safe(bundle["script"]), style=bundle["style"].replace("</", "<\\/"))
    return page


def write(run, html: Optional[Union[str, Path]] = None, pdf: Optional[Union[str, Path]] = None,
          model=None, engine=None, quantities: Optional[Sequence[PileQuantity]] = None) -> dict:
    """Writes the report of ``run`` as HTML (``html``) and as PDF (``pdf``);
    returns the paths written, ``{"html": ..., "pdf": ...}``. Without either,
    ``report.html`` in the run's folder."""
    if html is None and pdf is None:
        if run.run_folder is None:
            raise ReportError("the run has no folder: name the HTML or PDF file to write")
        html = Path(run.run_folder) / "report.html"
    text = render(run, model, engine, quantities)
    written = {}
    if html is not None:
        html = Path(html)
        try:
            html.parent.mkdir(parents=True, exist_ok=True)
            html.write_text(text, encoding="utf-8")
        except OSError as error:
            raise ReportError(f"cannot write {html}: {error.strerror or error}") from None
        written["html"] = html
    if pdf is not None:
        from .pdf import print_pdf
        written["pdf"] = print_pdf(text, Path(pdf), html_file=written.get("html"),
                                   title=(run.model.get("title") or [""])[0].strip(),
                                   version=run.to_dict().get("zanto_version", ""))
    return written
