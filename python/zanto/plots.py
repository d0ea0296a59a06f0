"""Figures of a run: profiles along the piles (the soil layers shaded
behind them), the pile layout with the head forces of an analysis, and the
printed p-y curves.

Every function returns a :class:`matplotlib.figure.Figure` made without
pyplot, so that figures drawn in a loop are freed with their last reference
and render on any backend (``fig.savefig`` works headlessly).
"""

from __future__ import annotations

import math
import re
from pathlib import Path
from typing import Iterable, List, Optional, Sequence

from ._optional import require

require("matplotlib")  # named, with how to install it, before the imports below fail

import numpy as np
from matplotlib import cm, colormaps
from matplotlib.colors import Normalize, TwoSlopeNorm
from matplotlib.figure import Figure

# The quantities of a profile plot and the result column of each per
# lateral direction of the pile axes: bending in the y direction is the
# moment about z. The axial force has no direction.
PROFILE_QUANTITIES = ("deflection", "moment", "shear", "soil_reaction", "axial_force")
# A value below this fraction of the largest of its quantity (both lateral
# directions of the pile) is rounding noise, drawn as 0; a direction whose
# values are all noise gets no figure of its own.
RELATIVE_FLOOR = 1.0e-6
_PROFILE_COLUMNS = {
    "y": {"deflection": "displacement_y", "moment": "moment_z", "shear": "shear_y",
          "soil_reaction": "soil_reaction_y"},
    "z": {"deflection": "displacement_z", "moment": "moment_y", "shear": "shear_z",
          "soil_reaction": "soil_reaction_z"},
    "yz": {"deflection": "displacement_yz", "moment": "moment_yz", "shear": "shear_yz",
           "soil_reaction": "soil_reaction_yz"},
}
_QUANTITY_LABELS = {"deflection": "Deflection", "moment": "Bending moment",
                    "shear": "Shear force", "soil_reaction": "Soil reaction",
                    "axial_force": "Axial force, compression +"}
# Soil models in the colours of the report's views (web/src/colours.js).
_SOIL_COLOURS = {1: "#b08d6a", 2: "#8f6b4a", 3: "#7a5a3c", 4: "#e3c76b", 5: "#a58fc9",
                 6: "#9aa5a8", 7: "#c9a97a", 8: "#d9b54a", 9: "#7e8a8f", 10: "#6b4d33",
                 11: "#9fc6d9"}
_DIRECTION_LABELS = {"y": "y", "z": "z", "yz": "resultant"}
_MOMENT_AXES = {"y": "about z", "z": "about y", "yz": "resultant"}


def _analysis_id(run, analysis) -> str:
    if analysis is None:
        for a in run.to_dict()["analyses"]:
            if a["cap"] is not None:
                return a["id"]
        raise ValueError("the run has no analysis with results")
    return run.analysis(analysis)["id"]


def _piles(run, analysis_id: str, pile) -> List[int]:
    present = [p["group"] for p in run.analysis(analysis_id)["piles"]]
    if pile is None:
        return present
    wanted = [pile] if isinstance(pile, (int, np.integer)) else list(pile)
    missing = [p for p in wanted if p not in present]
    if missing:
        raise KeyError(f"no pile group {missing} in {analysis_id!r}; it has {present}")
    return [int(p) for p in wanted]


def _figure_and_axes(ax, size):
    """The caller's axes and their figure, or a new figure of `size` inches."""
    if ax is not None:
        return ax.figure, ax
    fig = Figure(figsize=size, layout="constrained")
    return fig, fig.add_subplot()


def _title(run, analysis_id: str) -> str:
    a = run.analysis(analysis_id)
    kind = {"load_case": "Load case", "load_combination": "Load combination",
            "load_case_envelope": "Load case envelope",
            "load_combination_envelope": "Load combination envelope"}[a["kind"]]
    number = "" if "envelope" in a["kind"] else f" {a['number']}"
    return f"{kind}{number}: {a['name']}".rstrip(": ")


def _column_of(quantity: str, direction: str) -> str:
    if quantity in _PROFILE_COLUMNS[direction]:
        return _PROFILE_COLUMNS[direction][quantity]
    return quantity  # the axial force, or a result column named by its key


def soil_layers(run) -> list:
    """The soil layers of the run's model as (top X, bottom X, soil model
    code, name), read from its input data file once; empty when the file
    cannot be read."""
    cached = run.__dict__.get("_soil_layers")
    if cached is None:
        from . import codes
        from .model import Model
        cached = []
        path = run.to_dict()["run"].get("input")
        try:
            model = Model.from_deck(path) if path else None
        except Exception:  # a deck gone or changed since the run: no layers
            model = None
        if model is not None:
            cached = [(l.top, l.bottom, l.soil_model, codes.SOIL_MODEL.get(l.soil_model, ""))
                      for l in model.soil_layers]
        run.__dict__["_soil_layers"] = cached
    return cached


def _shade_soil(ax, layers, top: float, bottom: float, names: bool) -> None:
    for layer_top, layer_bottom, code, name in layers:
        if layer_bottom <= top or layer_top >= bottom:
            continue
        a, b = max(layer_top, top), min(layer_bottom, bottom)
        ax.axhspan(a, b, color=_SOIL_COLOURS.get(code, _SOIL_COLOURS[1]), alpha=0.22,
                   linewidth=0, zorder=0)
        if names:
            ax.annotate(name, (0.02, a), xycoords=ax.get_yaxis_transform(), xytext=(0, -3),
                        textcoords="offset points", va="top", ha="left", fontsize="x-small",
                        color="0.3", zorder=1)


def _series(rows, quantity: str, column: str, run, analysis_id: str, pile: int):
    """The values of `quantity` along a pile, or None when the results have
    none: the axial force without its column (no axial load variation) is
    the head's, which the engine applies at every node."""
    if column in rows.columns and not rows[column].isna().all():
        return np.asarray(rows[column], dtype=float)
    if quantity == "axial_force":
        for p in run.analysis(analysis_id)["piles"]:
            if p["group"] == pile:
                return np.full(len(rows), -p["head"]["pile"]["force"]["fx"])
    return None


def _scale_of(rows, quantity: str) -> float:
    """The largest magnitude of a quantity along a pile over both lateral
    directions, the scale of its noise floor."""
    scale = 0.0
    for columns in _PROFILE_COLUMNS.values():
        c = columns.get(quantity)
        if c in rows.columns and not rows[c].isna().all():
            scale = max(scale, float(np.nanmax(np.abs(rows[c]))))
    return scale


def _axis_label(run, quantity: str, direction: str, column: str) -> str:
    unit = run.unit_of(column)
    if quantity in _QUANTITY_LABELS:
        label = _QUANTITY_LABELS[quantity]
        if run.dimensions == 3 and quantity != "axial_force":
            axis = _MOMENT_AXES if quantity == "moment" else _DIRECTION_LABELS
            label += f", {axis[direction]}"
    else:
        label = run.columns.loc[column, "heading"] if column in run.columns.index else column
    return f"{label} [{unit}]" if unit else label


def plot_profiles(run, pile=None, analysis=None, direction: str = "y",
                  quantities: Optional[Sequence[str]] = None, axes=None,
                  vertical: str = "depth", soil: bool = True) -> Figure:
    """Deflection, bending moment, shear, soil reaction and axial force along
    the piles, side by side against depth, with the soil layers shaded
    behind; one line per pile.

    ``pile``: a pile group or a list of them (default: every pile of the
    analysis). ``analysis``: an analysis id ("case 1", "combination 1",
    "case envelope max") or a load case number (default: the first analysis
    with results). ``direction``: the lateral direction in pile axes, "y",
    "z" or "yz" (the resultant) in three dimensions; a two-dimensional model
    has "y" only. ``quantities``: some of "deflection", "moment", "shear",
    "soil_reaction", "axial_force" (compression positive; without the axial
    load variation the head's, which the engine takes at every node), or
    result column keys ("total_stress"). ``axes``: the matplotlib axes to
    draw into, one per quantity (for example to add reference curves);
    default: a new figure. ``vertical``: "depth" (the X of every node,
    downwards) or "x" (the distance along the pile from its head).
    ``soil``: shade the soil layers (read from the run's input data file)
    behind the profiles. Values below a millionth of the largest of their
    quantity are drawn as 0.
    """
    if direction not in _PROFILE_COLUMNS:
        raise ValueError(f"direction is 'y', 'z' or 'yz', not {direction!r}")
    if run.dimensions == 2 and direction != "y":
        raise ValueError("a two-dimensional model has the lateral direction 'y' only")
    if vertical not in ("depth", "x"):
        raise ValueError(f"vertical is 'depth' or 'x', not {vertical!r}")
    analysis_id = _analysis_id(run, analysis)
    piles = _piles(run, analysis_id, pile)
    quantities = list(quantities or PROFILE_QUANTITIES)
    keys = set(run.columns.index)
    unknown = [q for q in quantities if q not in PROFILE_QUANTITIES and q not in keys]
    if unknown:
        raise ValueError(f"no quantity or result column {unknown}; the quantities are "
                         f"{', '.join(PROFILE_QUANTITIES)}")
    own = axes is None
    if own:
        fig = Figure(figsize=(2.7 * len(quantities) + 1.0, 6.4), layout="constrained")
        axes = fig.subplots(1, len(quantities), sharey=True, squeeze=False)[0]
    else:
        axes = list(axes)
        if len(axes) != len(quantities):
            raise ValueError(f"{len(quantities)} quantities need as many axes, not {len(axes)}")
        fig = axes[0].figure
    table = run.profiles
    table = table[table["analysis"] == analysis_id]
    along = "x" if vertical == "x" or "depth" not in table.columns else "depth"
    length = run.units.get("length", "")
    heights = table[along].dropna()
    top, bottom = (float(heights.min()), float(heights.max())) if len(heights) else (0.0, 1.0)
    layers = soil_layers(run) if soil and along == "depth" else []
    for i, (ax, quantity) in enumerate(zip(axes, quantities)):
        column = _column_of(quantity, direction)
        ax.axvline(0.0, color="0.6", linewidth=0.8)
        _shade_soil(ax, layers, top, bottom, names=i == 0)
        drawn = False
        for p in piles:
            rows = table[table["pile"] == p]
            values = _series(rows, quantity, column, run, analysis_id, p)
            if values is None:
                continue
            floor = RELATIVE_FLOOR * max(_scale_of(rows, quantity),
                                         float(np.nanmax(np.abs(values))) if len(values) else 0)
            values = np.where(np.abs(values) < floor, 0.0, values)
            ax.plot(values, rows[along], label=f"pile group {p}", linewidth=1.4, zorder=3)
            drawn = True
        if not drawn:
            ax.text(0.5, 0.5, f"{column}\nnot in the results", ha="center", va="center",
                    transform=ax.transAxes, color="0.4")
        ax.set_xlabel(_axis_label(run, quantity, direction, column))
        ax.grid(True, color="0.9")
        ax.ticklabel_format(axis="x", style="sci", scilimits=(-3, 4))
        if drawn:
            ax.set_ylim(bottom, top)  # depth downwards, from the heads to the tips
    for ax in axes:
        # Depth downwards; axes that share theirs are turned once.
        if not ax.yaxis_inverted():
            ax.invert_yaxis()
    first = axes[0]
    first.set_ylabel(f"Depth X [{length}]" if along == "depth" else
                     f"Distance along the pile below its head, x [{length}]")
    handles, labels = first.get_legend_handles_labels()
    for ax in axes[1:]:
        if handles:
            break
        handles, labels = ax.get_legend_handles_labels()
    if handles:
        axes[-1].legend(handles, labels, loc="lower right", fontsize="small")
    if own:
        fig.suptitle(_title(run, analysis_id) + (
            f" (pile axes, {_DIRECTION_LABELS[direction]} direction)" if run.dimensions == 3 else ""))
    return fig


def noise_directions(run, analysis_id: str) -> List[str]:
    """The lateral directions ("y", "z") of an analysis whose deflection,
    moment, shear and soil reaction are all below a millionth of the larger
    of the two directions along every pile: rounding noise, not results (a
    load in y leaves some 1E-19 m in z)."""
    table = run.profiles
    table = table[table["analysis"] == analysis_id]
    noise = []
    for d in ("y", "z"):
        quiet = True
        for quantity in ("deflection", "moment", "shear", "soil_reaction"):
            mine = _PROFILE_COLUMNS[d][quantity]
            if mine not in table.columns or table[mine].isna().all():
                continue
            for _, rows in table.groupby("pile"):
                scale = _scale_of(rows, quantity)
                if float(np.nanmax(np.abs(rows[mine]))) >= RELATIVE_FLOOR * scale and scale > 0:
                    quiet = False
        if quiet:
            noise.append(d)
    return noise


def _head_forces(run, analysis_id):
    """Per pile group: the axial force at the head (compression positive) and
    the horizontal force on the head in global axes (the opposite of the
    reaction the pile exerts on the cap)."""
    out = {}
    for p in run.analysis(analysis_id)["piles"]:
        local = p["head"]["pile"]["force"]
        glob = p["head"].get("global", p["head"]["pile"])["force"]
        out[p["group"]] = (-local["fx"], -glob.get("fy", 0.0), -glob.get("fz", 0.0))
    return out


def _norm(values):
    lo, hi = min(values), max(values)
    if lo < 0.0 < hi:
        return TwoSlopeNorm(vcenter=0.0, vmin=lo, vmax=hi), "coolwarm"
    if lo == hi:
        lo, hi = lo - 1.0, hi + 1.0
    return Normalize(vmin=lo, vmax=hi), "viridis"


def plot_layout(run, analysis=None, ax=None) -> Figure:
    """The piles and the head forces of an analysis.

    Three dimensions: the plan seen from above (X points down, so Z points
    down the page), each pile head as a circle of its diameter coloured by
    its axial force (compression positive), a line to the plan position of
    its tip for a battered pile, and an arrow for the horizontal force on
    the head. Two dimensions: the elevation, every row of piles drawn from
    its head to its tip. ``analysis``: as in :func:`plot_profiles`; without
    results only the geometry is drawn.
    """
    groups = run.model.get("pile_groups", [])
    if not groups:
        raise ValueError("the results name no pile groups (the model could not be read)")
    try:
        analysis_id = _analysis_id(run, analysis)
        forces = _head_forces(run, analysis_id)
    except ValueError:
        analysis_id, forces = None, {}
    fig, ax = _figure_and_axes(ax, (7.5, 6.4))
    u = run.units
    planar = run.dimensions == 2
    h = [(g["head"]["y"], g["head"].get("z", 0.0) if not planar else g["head"]["x"]) for g in groups]
    t = [(g["tip"]["y"], g["tip"].get("z", 0.0) if not planar else g["tip"]["x"]) for g in groups]
    points = np.array(h + t, dtype=float)
    extent = max(float(np.ptp(points[:, 0])), float(np.ptp(points[:, 1])), 1e-9)
    norm, cmap_name = _norm([f[0] for f in forces.values()] or [0.0])
    cmap = colormaps[cmap_name]

    for g, head, tip in zip(groups, h, t):
        number = g["group"]
        colour = cmap(norm(forces[number][0])) if number in forces else "0.75"
        if planar:
            ax.plot([head[0], tip[0]], [head[1], tip[1]], color=colour, linewidth=3.0,
                    solid_capstyle="butt")
            label = f"{number}" + (f" (×{g['piles']})" if g["piles"] > 1 else "")
        else:
            if math.hypot(tip[0] - head[0], tip[1] - head[1]) > 1e-9:
                ax.annotate("", xy=tip, xytext=head,
                            arrowprops=dict(arrowstyle="-|>", color="0.45", linestyle="--",
                                            linewidth=1.0))
                ax.plot(*tip, marker="x", color="0.45", markersize=5)
            radius = g["diameter"] / 2.0 if g["diameter"] > 0.0 else 0.02 * extent
            ax.add_patch(_circle(head, radius, colour))
            label = f"{number}"
        ax.annotate(label, head, xytext=(-5, 7), textcoords="offset points", ha="right",
                    fontsize="small")

    notes = []
    if forces:
        scale = max(math.hypot(f[1], f[2] if not planar else 0.0) for f in forces.values())
        if scale > 0.0:
            # The longest arrow spans most of the distance between the two
            # nearest heads, so that arrows do not run into each other.
            heads = np.array(h, dtype=float)
            gaps = [float(np.hypot(*(a - b))) for i, a in enumerate(heads) for b in heads[i + 1:]]
            gaps = [d for d in gaps if d > 1e-9]
            length = 0.8 * min(gaps) if gaps else 0.25 * extent
            tips = []
            for g, head in zip(groups, h):
                f = forces.get(g["group"])
                if f is None:
                    continue
                dy = f[1] / scale * length
                dz = (f[2] / scale * length) if not planar else 0.0
                if math.hypot(dy, dz) < 1e-12:
                    continue
                tips.append((head[0] + dy, head[1] + dz))
                ax.annotate("", xy=tips[-1], xytext=head,
                            arrowprops=dict(arrowstyle="-|>", color="black", linewidth=1.6))
            # Annotations take no part in the data limits: the arrows' tips
            # must, or the axes cut the arrows of the most loaded piles off.
            if tips:
                ax.update_datalim(np.array(tips, dtype=float))
            notes.append(f"arrows: horizontal force on the head{' of one pile' if planar else ''}"
                         f", longest {scale:.4g} {u.get('force', '')}")
        mappable = cm.ScalarMappable(norm=norm, cmap=cmap)
        fig.colorbar(mappable, ax=ax, shrink=0.8,
                     label=f"Axial force at the pile head, compression + [{u.get('force', '')}]")
    ax.plot(0.0, 0.0, marker="+", color="black", markersize=12, linestyle="none")
    ax.annotate("origin", (0.0, 0.0), xytext=(6, -12), textcoords="offset points",
                fontsize="small")
    length_unit = u.get("length", "")
    ax.set_xlabel(f"Y [{length_unit}]" + ("\n" + notes[0] if notes else ""))
    if planar:
        ax.set_ylabel(f"X, downwards [{length_unit}]")
        title = "Elevation of the pile rows (row numbers, ×piles per row)"
    else:
        ax.set_ylabel(f"Z [{length_unit}]")
        title = "Plan seen from above (X downwards), pile group numbers"
    ax.set_title(title + (f"\n{_title(run, analysis_id)}" if analysis_id else ""))
    ax.invert_yaxis()
    ax.set_aspect("equal", adjustable="datalim")
    ax.margins(0.15)
    ax.grid(True, color="0.92")
    return fig


def _circle(centre, radius, colour):
    from matplotlib.patches import Circle
    return Circle(centre, radius, facecolor=colour, edgecolor="black", linewidth=0.8, zorder=3)


def _knee(y: np.ndarray, p: np.ndarray) -> float:
    """The deflection from which a p-y curve stays at its last resistance
    (within 0.5 %): beyond it the curve says nothing more. The last
    deflection when the curve still rises at its end."""
    last = p[-1]
    if last == 0.0:
        return float(y[-1])
    flat = np.abs(p - last) <= 0.005 * abs(last)
    k = len(p) - 1
    while k > 0 and flat[k - 1]:
        k -= 1
    return float(y[k])


def plot_py_curves(run, curves: Optional[Iterable[int]] = None, ax=None) -> Figure:
    """The printed p-y curves: soil resistance p against deflection y, each
    curve in a panel of its own with its deflection axis up to where its
    resistance stops changing (a sand curve of 0.05 m and a clay curve of
    2.7 m side by side would leave the sand in the first 2 % of one axis).
    ``curves``: the request numbers to draw (default: every request that
    produced a curve). ``ax``: draw every curve into these axes instead."""
    table = run.py_curves
    available = sorted(table["curve"].unique())
    if not available:
        raise ValueError("the run printed no p-y curves: the model asks for none (printed p-y "
                         "curves, section 11.1 of docs/input.md), or every request fell outside "
                         "the piles or into a user-curve layer (see the report)")
    wanted = available if curves is None else list(curves)
    missing = [c for c in wanted if c not in available]
    if missing:
        raise KeyError(f"no printed p-y curve {missing}; the run has {available}")
    u = run.units
    if ax is not None:
        fig, panels = ax.figure, [ax] * len(wanted)
    else:
        columns = min(3, len(wanted))
        rows = math.ceil(len(wanted) / columns)
        fig = Figure(figsize=(4.0 * columns + 0.6, 3.4 * rows + 0.6), layout="constrained")
        panels = list(fig.subplots(rows, columns, squeeze=False).flat)
        for extra in panels[len(wanted):]:
            extra.set_visible(False)
    reach = 0.0
    for c, panel in zip(wanted, panels):
        rows = table[table["curve"] == c]
        y, p = rows["y"].to_numpy(float), rows["p"].to_numpy(float)
        depth = rows["depth"].iloc[0]
        panel.plot(y, p, marker="o", markersize=3,
                   label=f"curve {c}: pile group {rows['pile'].iloc[0]}, X = {depth:g} "
                         f"{u.get('length', '')}")
        knee = _knee(y, p)
        reach = max(reach, knee)
        if ax is None:
            panel.set_xlim(min(0.0, float(y.min())), 1.15 * knee if knee > 0 else None)
            panel.set_title(f"Curve {c}: pile group {rows['pile'].iloc[0]}, X = {depth:g} "
                            f"{u.get('length', '')}", fontsize="medium")
    if ax is not None and reach > 0:
        ax.set_xlim(min(0.0, float(table["y"].min())), 1.15 * reach)
    for panel in dict.fromkeys(panels):
        if not panel.get_visible():
            continue
        panel.axhline(0.0, color="0.6", linewidth=0.8)
        panel.axvline(0.0, color="0.6", linewidth=0.8)
        panel.set_xlabel(f"Deflection y [{u.get('length', '')}]")
        panel.set_ylabel(f"Soil resistance p [{u.get('force_per_length', '')}]")
        panel.grid(True, color="0.9")
        panel.ticklabel_format(axis="x", style="sci", scilimits=(-3, 4))
    if ax is not None:
        ax.set_title("Printed p-y curves")
        ax.legend(fontsize="small")
    else:
        fig.suptitle("Printed p-y curves (with the group reduction factors of the pile)")
    return fig


def _slug(text: str) -> str:
    return re.sub(r"[^A-Za-z0-9]+", "_", text).strip("_")


def save_plots(run, folder, formats: Iterable[str] = ("png",), dpi: int = 110) -> List[Path]:
    """Every figure of the run into ``folder`` (made when missing), in each
    of ``formats``: per analysis with results its profiles of every pile
    (three dimensions: one figure per lateral direction, y and z, leaving
    out a direction whose values are all rounding noise beside the other's)
    and its layout; the printed p-y curves when there are any. Returns the
    paths."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    figures = []
    for a in run.to_dict()["analyses"]:
        if a["cap"] is None or not a["piles"]:
            continue
        slug = _slug(a["id"])
        directions = ("y",) if run.dimensions == 2 else ("y", "z")
        noise = noise_directions(run, a["id"]) if run.dimensions == 3 else []
        if len(noise) < len(directions):
            directions = tuple(d for d in directions if d not in noise)
        for d in directions:
            name = f"profiles_{slug}" + (f"_{d}" if run.dimensions == 3 else "")
            figures.append((name, plot_profiles(run, analysis=a["id"], direction=d)))
        figures.append((f"layout_{slug}", plot_layout(run, analysis=a["id"])))
    if not run.py_curves.empty:
        figures.append(("py_curves", plot_py_curves(run)))
    written = []
    for name, fig in figures:
        for fmt in formats:
            path = folder / f"{name}.{fmt}"
            fig.savefig(path, dpi=dpi)
            written.append(path)
    return written


# Checks that run along a pile, in the order they are drawn.
ALONG_PILE_CHECKS = ("interaction", "shear", "steel_stress", "typed_moment", "typed_shear")


def plot_checks(run, checks: Optional[Sequence[str]] = None, ax=None) -> Figure:
    """Utilization against depth along the governing pile of each check that
    runs along the piles (interaction, shear, steel stress, the typed
    capacities), in the analysis where it governs; the line at 1 is the
    limit."""
    table = run.checks
    governing = run.governing_checks
    names = [c for c in (checks or ALONG_PILE_CHECKS) if c in set(governing["check"])]
    fig, ax = _figure_and_axes(ax, (5.5, 6.0))
    largest = 1.0
    for name in names:
        g = governing[governing["check"] == name].iloc[0]
        rows = table[(table["check"] == name) & (table["pile"] == g["pile"])
                     & (table["analysis"] == g["analysis"])].sort_values("depth")
        if rows.empty:
            continue
        largest = max(largest, float(rows["utilization"].max()))
        ax.plot(rows["utilization"], rows["depth"],
                label=f"{name.replace('_', ' ')}: pile {int(g['pile'])}, {g['analysis']}")
    ax.axvline(1.0, color="#c0392b", linewidth=1.0, linestyle="--")
    ax.set_xlim(0.0, largest * 1.05)
    ax.invert_yaxis()
    ax.set_xlabel("Utilization (demand / capacity)")
    length = {"M": "m", "IN": "in"}.get(run.units.get("length", "").strip(), "")
    ax.set_ylabel(f"Along the pile from its head [{length}]")
    ax.set_title("Utilization along the governing piles")
    ax.grid(True, linewidth=0.3)
    if names:
        ax.legend(fontsize="small", loc="lower right")
    return fig
