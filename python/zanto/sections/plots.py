"""Figures of a section's results (the JSON of ``zanto section --json``): per
bending axis the section itself, its moment-curvature curves and its
interaction diagram, side by side. Figures are made without pyplot, as the
package's other figures are."""

from __future__ import annotations

from pathlib import Path
from typing import List, Sequence

from .._optional import require

require("matplotlib")  # named, with how to install it, before the imports below fail

from matplotlib.figure import Figure
from matplotlib.patches import Circle, Polygon

_FILL = {"concrete": "#c8c8c8", "steel": "#4d5a6a", "strand": "#1f5fa8"}
_BAR = {"steel": "#8b1a1a", "strand": "#1f5fa8"}
# The named points of a diagram that get a marker and a label.
_LABELLED = ("balanced", "tension controlled", "pure bending", "decompression")


def _number(v: float) -> str:
    """A load for a legend: four significant digits, no exponent."""
    return f"{v:,.0f}" if abs(v) >= 1000 else f"{v:.4g}"


def differs_about_y(results: dict) -> bool:
    """Whether the results about y are not those about z (a section that is
    not the same turned a quarter)."""
    z, y = results["axes"]["z"], results["axes"]["y"]
    if y["same_as_z"]:
        return False
    for key in ("EI_uncracked", "nominal_moment", "plastic_moment"):
        if abs(z[key] - y[key]) > 1e-6 * max(abs(z[key]), abs(y[key]), 1e-300):
            return True
    return False


def _material_types(results: dict) -> dict:
    return {m["name"]: m["type"] for m in results["materials"]}


def draw_geometry(ax, results: dict) -> None:
    """The figures and bars of the section, z across and y up (bending about
    z compresses the top)."""
    kinds = _material_types(results)
    for p in results["geometry"]["patches"]:
        colour = "white" if p["hole"] else _FILL.get(kinds.get(p["material"]), "#dddddd")
        if p["shape"] == "circle":
            y, z = p["centre"]
            patch = Circle((z, y), p["radius"], facecolor=colour, edgecolor="black", lw=0.6)
        else:
            patch = Polygon([(z, y) for y, z in p["points"]], closed=True, facecolor=colour,
                            edgecolor="black", lw=0.6)
        ax.add_patch(patch)
    for b in results["geometry"]["bars"]:
        radius = (b["area"] / 3.141592653589793) ** 0.5
        ax.add_patch(Circle((b["z"], b["y"]), radius,
                            facecolor=_BAR.get(kinds.get(b["material"]), "black"), lw=0))
    ax.set_aspect("equal")
    ax.autoscale_view()
    units = results["units"]
    ax.set_xlabel(f"z ({units['length']})")
    ax.set_ylabel(f"y ({units['length']})")
    ax.set_title(results["section"]["name"], fontsize=10)


def draw_moment_curvature(ax, results: dict, axis: str = "z") -> None:
    """The curves of the results about ``axis``, one per axial load, with
    their cracking (o), first-yield (s) and ultimate (x) points."""
    units = results["units"]
    curves = [c for c in results["axes"][axis]["moment_curvature"] if "points" in c]
    for c in curves:
        phi = [0.0] + [p["curvature"] for p in c["points"]]
        m = [0.0] + [p["moment"] for p in c["points"]]
        line, = ax.plot(phi, m, lw=1.4, label=f"P = {_number(c['axial_load'])} {units['force']}")
        for key, marker in (("cracking", "o"), ("first_yield", "s"), ("ultimate", "x")):
            k = c.get(key) or {}
            if k.get("found"):
                ax.plot([k["curvature"]], [k["moment"]], marker, color=line.get_color(), ms=5,
                        mfc="none" if marker != "x" else None)
    ax.set_xlabel(f"curvature ({units['curvature']})")
    ax.set_ylabel(f"moment ({units['moment']})")
    ax.set_title(f"Moment-curvature about {axis} (o cracking, s first yield, x ultimate)",
                 fontsize=10)
    ax.set_xlim(left=0.0)
    ax.set_ylim(bottom=0.0)
    ax.grid(True, lw=0.3)
    if curves:
        ax.legend(fontsize=7, loc="lower right")


def draw_interaction(ax, results: dict, axis: str = "z") -> None:
    """The nominal (solid) and design (dashed) interaction diagrams, the
    plastic section strength (dotted) of steel sections, and the named
    points."""
    units = results["units"]
    a = results["axes"][axis]
    code = results["code"]["name"]
    for rows, sign in ((a["interaction"], 1.0), (a.get("interaction_negative") or [], 1.0)):
        if not rows:
            continue
        ax.plot([r["M"] * sign for r in rows], [r["P"] for r in rows], "-", color="#1f3b73",
                lw=1.5, label="nominal" if sign and rows is a["interaction"] else None)
        if code != "none":
            ax.plot([r["phi_Mn"] for r in rows], [r["phi_Pn"] for r in rows], "--",
                    color="#b03a2e", lw=1.3,
                    label=f"design ({code})" if rows is a["interaction"] else None)
        for r in rows:
            if r["point"] in _LABELLED:
                ax.plot([r["M"]], [r["P"]], "o", color="#1f3b73", ms=3)
                ax.annotate(r["point"], (r["M"], r["P"]), fontsize=6, xytext=(4, 2),
                            textcoords="offset points")
    if a.get("plastic_interaction"):
        rows = a["plastic_interaction"]
        ax.plot([r["M"] for r in rows], [r["P"] for r in rows], ":", color="#555555", lw=1.0,
                label="plastic section")
    ax.axhline(0.0, color="black", lw=0.5)
    ax.axvline(0.0, color="black", lw=0.5)
    ax.set_xlabel(f"moment ({units['moment']})")
    ax.set_ylabel(f"axial force, compression + ({units['force']})")
    ax.set_title(f"Interaction about {axis}", fontsize=10)
    ax.grid(True, lw=0.3)
    ax.legend(fontsize=7, loc="upper right")


def plot_section(results: dict, axis: str = "z") -> Figure:
    """The three panels of one bending axis as one Figure."""
    fig = Figure(figsize=(15, 4.8), layout="constrained")
    axes = fig.subplots(1, 3, width_ratios=[0.8, 1.2, 1.0])
    draw_geometry(axes[0], results)
    draw_moment_curvature(axes[1], results, axis)
    draw_interaction(axes[2], results, axis)
    return fig


def save_section_plots(results: dict, folder, formats: Sequence[str] = ("png",)) -> List[Path]:
    """Writes ``section_z`` (and ``section_y`` for a section whose results
    about y differ) into ``folder``; returns the files written."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    written = []
    axes = ["z", "y"] if differs_about_y(results) else ["z"]
    for axis in axes:
        fig = plot_section(results, axis)
        for fmt in formats:
            path = folder / f"section_{axis}.{fmt}"
            fig.savefig(path, dpi=110)
            written.append(path)
    return written
