"""Settlement of a 3 x 3 group against the spacing of its piles.

The piles, soil and load per pile of the worked example of docs/input.md
(examples/pile_group_2x2_sand.dat: 0.61 m steel pipes, 15 m long, in sand,
500 kN per pile) set out as a 3 x 3 group under a vertical load of
9 x 500 = 4500 kN, at centre-to-centre spacings of 2 to 6 diameters, each
with and without the axial interaction of the piles (docs/input.md,
section 12; rho 1, nu 0.3). Without it the group settles as one pile at
500 kN whatever the spacing; with it the group settles more the closer its
piles stand, and its corner piles carry more than the edge and centre ones.

    PYTHONPATH=python python3 examples/pile_group_settlement_study.py [--out DIR]

writes DIR/group_settlement_spacing.png and DIR/group_settlement_spacing.csv
(DIR is out/group_settlement_study by default).
"""

import argparse
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "python"))  # the package of this checkout

import zanto  # noqa: E402

DIAMETER = 0.61  # m, of the bundled pipe
SPACINGS = [2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0]  # pile diameters
LOAD_PER_PILE = 500.0  # kN, as in the worked example (2000 kN on four piles)
EDGE = 0.4  # m from the centre of an outer pile to the edge of the cap
# rectangular_group numbers the piles row by row: corners, edges, centre.
CORNERS, EDGES, CENTRE = (1, 3, 7, 9), (2, 4, 6, 8), (5,)

BASE = zanto.Model.from_deck(HERE / "pile_group_2x2_sand.dat")


def variant(spacing: float, interaction: bool) -> zanto.Model:
    model = BASE.copy()
    centres = spacing * DIAMETER
    model.pile_groups = zanto.rectangular_group(3, 3, centres, template=BASE.pile_groups[0])
    model.cap.length = model.cap.width = 2 * centres + 2 * EDGE
    case = model.load_cases[0]
    case.name = "V = 4500 KN"
    case.loads = [zanto.ConcentratedLoad(fx=9 * LOAD_PER_PILE)]
    if interaction:
        model.axial_interaction(rho=1.0, nu=0.3)
    return model


def study(spacings=SPACINGS):
    """One row per spacing: the cap settlement without and with the
    interaction, the group settlement ratio, and the share of the load that
    a corner, an edge and the centre pile carry."""
    import pandas as pd
    rows = []
    with tempfile.TemporaryDirectory() as scratch:
        for spacing in spacings:
            row = {"spacing": spacing}
            for interaction in (False, True):
                out = Path(scratch) / f"{spacing:g}_{int(interaction)}"
                run = zanto.run(variant(spacing, interaction), out=out)
                key = "with" if interaction else "without"
                row[f"settlement_{key}"] = run.cap.loc["case 1", "ux"]
                if interaction:
                    s = run.settlement.set_index("pile")
                    total = s.axial_force.sum()
                    for name, piles in (("corner", CORNERS), ("edge", EDGES), ("centre", CENTRE)):
                        row[f"{name}_share"] = s.axial_force.loc[list(piles)].mean() / total
                    row["ratio"] = run.group_settlement.loc["case 1", "ratio"]
            rows.append(row)
    return pd.DataFrame(rows)


def plot(table):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    mm = 1000.0
    figure, (a, b) = plt.subplots(1, 2, figsize=(12, 4.6), layout="constrained")
    a.plot(table.spacing, table.settlement_with * mm, marker="o", label="with the interaction")
    a.plot(table.spacing, table.settlement_without * mm, marker="s", linestyle="--",
           label="each pile on its own curve")
    for x, y, r in zip(table.spacing, table.settlement_with * mm, table.ratio):
        a.annotate(f"{r:.2f}", (x, y), textcoords="offset points", xytext=(0, 6), ha="center",
                   fontsize="small")
    a.set_xlabel("centre-to-centre spacing (pile diameters D = 0.61 m)")
    a.set_ylabel("settlement of the cap (mm)")
    a.set_ylim(bottom=0.0)
    a.set_title("settlement (numbers: group settlement ratio)", fontsize="medium")
    a.legend()
    for name, marker in (("corner", "o"), ("edge", "^"), ("centre", "s")):
        b.plot(table.spacing, table[f"{name}_share"] * 100.0, marker=marker, label=f"{name} pile")
    b.axhline(100.0 / 9.0, color="grey", linestyle=":", label="equal share (1/9)")
    b.set_xlabel("centre-to-centre spacing (pile diameters D = 0.61 m)")
    b.set_ylabel("share of the vertical load (%)")
    b.set_title("load sharing under the rigid cap", fontsize="medium")
    b.legend()
    for ax in (a, b):
        ax.grid(True, alpha=0.3)
    figure.suptitle("3 x 3 group of 0.61 m steel pipes, 15 m long, in sand, under V = 4500 kN")
    return figure


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path("out") / "group_settlement_study",
                        help="folder of the figure and the table")
    args = parser.parse_args(argv)
    table = study()
    args.out.mkdir(parents=True, exist_ok=True)
    table.to_csv(args.out / "group_settlement_spacing.csv", index=False, float_format="%.6g")
    plot(table).savefig(args.out / "group_settlement_spacing.png", dpi=110)
    print(table.to_string(index=False, float_format=lambda v: f"{v:.4g}"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
