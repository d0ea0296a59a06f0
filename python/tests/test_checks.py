"""Design checks: the utilizations of a run against hand calculations from
the same JSON values, their envelope over the analyses, the design data
builder and the command's summary and exit status."""

import json
import subprocess

import pandas as pd
import pytest

import zanto
from zanto import Design

from conftest import example


@pytest.fixture(scope="module")
def pipe(engine):
    """The section of the examples' design data."""
    return zanto.sections.steel_pipe(0.61, 0.0127, fy=345000, engine=engine)


def test_steel_pipe_at_its_largest_moment_node_by_hand(run3d, pipe):
    checks = run3d.checks
    assert not checks.empty
    code = pipe.results["code"]
    phi_pn_c, phi_pn_t = code["phi_Pn_compression"], code["phi_Pn_tension"]
    phi_mn = pipe.results["axes"]["z"]["design_moment"]
    profiles, heads = run3d.profiles, run3d.pile_heads
    for analysis in ("case 2", "combination 1"):
        rows = profiles[profiles["analysis"] == analysis].copy()
        rows["m"] = (rows["moment_z"] ** 2 + rows["moment_y"] ** 2) ** 0.5
        node = rows.loc[rows["m"].idxmax()]
        # Without axial load variation the head's axial force acts all along
        # the pile: the reaction on the cap, sign turned.
        head = heads[(heads["analysis"] == analysis) & (heads["pile"] == node["pile"])
                     & (heads["coordinates"] == "pile")]
        p, m = -float(head["fx"].iloc[0]), node["m"]
        ratio = abs(p) / (phi_pn_c if p >= 0 else phi_pn_t)
        if ratio >= 0.2:
            expected, rule = ratio + 8 / 9 * m / phi_mn, "H1-1a"
        else:
            expected, rule = ratio / 2 + m / phi_mn, "H1-1b"
        # The checks' depth runs along the pile from its head, as x does.
        along = node["x"] - rows[rows["pile"] == node["pile"]]["x"].min()
        got = checks[(checks["analysis"] == analysis) & (checks["pile"] == node["pile"])
                     & (checks["check"] == "interaction")
                     & ((checks["depth"] - along).abs() < 1e-9)]
        assert len(got) == 1, analysis
        assert got["rule"].iloc[0] == rule
        assert got["utilization"].iloc[0] == pytest.approx(expected, rel=1e-6)


def test_the_envelope_of_each_pile_is_its_largest_value_and_names_the_analysis(run3d):
    checks, envelope = run3d.checks, run3d.check_envelope
    assert set(envelope["check"]) >= {"interaction", "shear", "steel_stress", "axial_compression",
                                      "head_deflection", "cap_settlement"}
    for _, g in envelope.iterrows():
        same = checks[(checks["check"] == g["check"])
                      & (checks["pile"].isna() if pd.isna(g["pile"])
                         else checks["pile"] == g["pile"])]
        largest = same["utilization"].max()
        assert g["utilization"] == largest
        assert g["analysis"] == same.loc[same["utilization"].idxmax(), "analysis"]
    governing = run3d.governing_checks.set_index("check")
    for check, group in envelope.groupby("check"):
        assert governing.loc[check, "utilization"] == group["utilization"].max()
    # Envelope passes are not load states: no row of theirs.
    assert not checks["analysis"].str.contains("envelope").any()


def test_without_design_data_there_are_no_checks(engine, tmp_path):
    run = zanto.run(example("pile_group_3d.dat"), out=tmp_path / "run", engine=engine,
                    design=False)
    assert run.checks.empty and run.design is None
    assert "checks" not in run.to_dict()


def test_the_builder_writes_what_the_command_reads(engine, tmp_path, pipe):
    design = Design(method="resistance_factors", phi_uplift=0.3, head_deflection=1e-4)
    design.add_pile(1, section=pipe, compression_capacity=3000.0)
    assert Design.from_dict(json.loads(design.to_json())).to_dict() == design.to_dict()
    run = zanto.run(example("pile_group_3d.dat"), out=tmp_path / "run", engine=engine,
                    design=design)
    data = run.design
    assert data["axial_method"] == "resistance_factors"
    assert data["factors"] == {"compression": 0.45, "uplift": 0.3, "block": 0.6}
    assert data["properties"][0]["code"] == "AISC 360-16"
    comp = run.checks[run.checks["check"] == "axial_compression"]
    assert comp["capacity"].tolist() == pytest.approx([0.45 * 3000.0] * len(comp))
    assert (run.checks[run.checks["check"] == "head_deflection"]["utilization"] > 1).any()
    assert Design.beside(example("pile_group_3d.dat")).name == "pile_group_3d.design.json"


def test_the_command_prints_the_highest_and_fails_only_when_asked(engine, tmp_path):
    design = tmp_path / "tight.design.json"
    Design(head_deflection=1e-5).save(design)
    model = str(example("pile_group_3d.dat"))
    base = [engine, "run", model, "--out", str(tmp_path / "run"), "--design", str(design),
            "--quiet"]
    done = subprocess.run(base, capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("Design checks ("))
    assert "above 1.0" in lines[start]
    table = lines[start + 2:start + 7]
    assert len(table) == 5 and all(l.startswith("  head_deflection") for l in table)
    assert all(l.endswith("FAILS") for l in table)
    failed = subprocess.run(base + ["--fail-on-check"], capture_output=True, text=True,
                            check=False)
    assert failed.returncode == 51
    bad = tmp_path / "bad.design.json"
    bad.write_text('{"limits": {"head_deflecton": 0.01}}')
    refused = subprocess.run([engine, "run", model, "--out", str(tmp_path / "r2"), "--design",
                              str(bad)], capture_output=True, text=True, check=False)
    assert refused.returncode == 65
    assert "field 'limits.head_deflecton': unknown field" in refused.stderr
    checked = subprocess.run([engine, "check", "-q", model, "--design", str(bad)],
                             capture_output=True, text=True, check=False)
    assert checked.returncode == 2 and "head_deflecton" in checked.stderr


def test_the_report_shows_the_checks(run3d, run2d):
    from zanto.report import check_tables, render
    from zanto.report.units import Units
    units = Units.of(run3d.units, 2)
    section = check_tables.check_section(run3d, units)
    governing, piles = section["tables"]
    assert [r[0].text for r in governing.rows] == [
        check_tables.CHECK_NAMES[c] for c in run3d.governing_checks["check"]]
    # A value above 1 is marked failed, the largest of a column governing.
    for row, (_, g) in zip(governing.rows, run3d.governing_checks.iterrows()):
        assert ("failed" in row[7].cls) == (g["utilization"] > 1.0)
    assert len(piles.rows) == 6
    assert section["figure"].startswith("<svg")
    page = render(run3d)
    assert 'id="design-checks"' in page and "Utilization along the governing piles" in page
    # The two-dimensional example: its rows of piles, resistance factors.
    assert "resistance factors" in check_tables.check_section(run2d, units)["notes"][0]
