"""The design checks in the report: the design data used, the governing
value of every check, the largest utilization of every pile over the
analyses, and the figure of utilization along the governing piles."""

from __future__ import annotations

import io
from typing import Dict, List, Optional

from .tables import Cell, Table, esc, label, num, txt
from .units import Units

# The unit kind of each check's demand and capacity.
CHECK_UNITS = {"interaction": "ratio", "typed_moment": "ratio", "typed_shear": "ratio",
               "shear": "force", "steel_stress": "stress", "axial_compression": "force",
               "uplift": "force", "block": "force", "head_deflection": "length",
               "head_rotation": "rotation", "cap_settlement": "length"}

CHECK_NAMES = {"interaction": "Axial force and bending, interaction",
               "shear": "Shear", "steel_stress": "Steel stress",
               "typed_moment": "Moment, typed capacity (M/Mn)",
               "typed_shear": "Shear, typed capacity (V/Vn)",
               "axial_compression": "Axial compression at the head", "uplift": "Uplift at the head",
               "head_deflection": "Head deflection", "head_rotation": "Head rotation",
               "block": "Block failure of the group", "cap_settlement": "Settlement of the cap"}


def _utilization(value: float, governing: bool = False) -> Cell:
    cls = "failed" if value > 1.0 else ("governing" if governing else "")
    return num(value, 0.0, cls)


def _design_note(design: dict) -> str:
    factors = design["factors"]
    if design["axial_method"] == "safety_factor":
        method = (f"axial capacities by factors of safety: {factors['compression']:g} in "
                  f"compression, {factors['uplift']:g} in uplift, {factors['block']:g} on the block")
    else:
        method = (f"axial capacities by resistance factors: φ {factors['compression']:g} in "
                  f"compression, {factors['uplift']:g} in uplift, {factors['block']:g} on the block")
    sections = ", ".join(f"property {p['property']}: {p['name']} ({p['code']})"
                         for p in design["properties"] if p.get("section"))
    text = f"Design data {design['file']}; {method}"
    if sections:
        text += f"; sections {sections}"
    return esc(text + ".")


def governing_table(run, units: Units) -> Table:
    rows = run.governing_checks
    table = Table("Governing value of every check",
                  [txt("Check"), txt("Pile"), label("Depth", units.html("length")),
                   txt("Analysis"), txt("Demand"), txt("Capacity"), txt("Unit"),
                   txt("Utilization"), txt("Rule")], id="checks-governing")
    largest = rows["utilization"].max() if not rows.empty else None
    for _, r in rows.iterrows():
        kind = CHECK_UNITS.get(r["check"], "ratio")
        table.rows.append([
            txt(CHECK_NAMES.get(r["check"], r["check"])),
            txt("all" if r["pile"] is None or r["pile"] != r["pile"] else int(r["pile"]), "num"),
            num(r["depth"]) if r["depth"] is not None and r["depth"] == r["depth"] else txt("–"),
            txt(r["analysis"]), num(r["demand"]), num(r["capacity"]),
            Cell(units.html(kind) or "–"), _utilization(r["utilization"],
                                                        r["utilization"] == largest),
            txt(r["rule"])])
    table.note = ("Utilization = demand / capacity; above 1.0 in red. Structural checks at every "
                  "node of every pile, geotechnical checks at the heads and for the whole group; "
                  "load cases and combinations (envelope passes are not load states).")
    return table


def pile_table(run) -> Optional[Table]:
    envelope = run.check_envelope
    per_pile = envelope[envelope["pile"].notna()]
    if per_pile.empty:
        return None
    checks = [c for c in CHECK_NAMES if c in set(per_pile["check"])]
    table = Table("Largest utilization of every pile over the analyses",
                  [txt("Pile")] + [txt(CHECK_NAMES[c]) for c in checks], id="checks-piles")
    column_max: Dict[str, float] = {c: per_pile[per_pile["check"] == c]["utilization"].max()
                                    for c in checks}
    for pile, group in per_pile.groupby("pile"):
        by_check = {r["check"]: r for _, r in group.iterrows()}
        row: List[Cell] = [txt(int(pile), "num")]
        for c in checks:
            r = by_check.get(c)
            if r is None:
                row.append(txt("–"))
                continue
            cell = _utilization(r["utilization"], r["utilization"] == column_max[c])
            where = f"{r['analysis']}" + (f", depth {r['depth']:.3g}" if r["depth"] == r["depth"]
                                          else "")
            cell.title = where
            row.append(cell)
        table.rows.append(row)
    table.note = "Hover a value for the analysis and depth where it is reached."
    return table


def figure_svg(run) -> Optional[str]:
    """The figure of utilization along the governing piles, as inline SVG."""
    from ..plots import ALONG_PILE_CHECKS, plot_checks
    if not set(ALONG_PILE_CHECKS) & set(run.governing_checks["check"]):
        return None
    fig = plot_checks(run)
    buffer = io.StringIO()
    fig.savefig(buffer, format="svg")
    text = buffer.getvalue()
    return text[text.index("<svg"):]


def check_section(run, units: Units) -> Optional[dict]:
    """What the report shows of the design checks; None without them."""
    design = run.design
    if design is None:
        return None
    tables = [governing_table(run, units)]
    piles = pile_table(run)
    if piles is not None:
        tables.append(piles)
    notes = [_design_note(design)] + [esc(n) for n in run.to_dict()["checks"]["notes"]]
    return {"tables": tables, "notes": notes, "figure": figure_svg(run)}
