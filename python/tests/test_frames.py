"""The DataFrames of a run against its JSON (the 3D example)."""

import json
import math

import pandas as pd
import pytest

import zanto
from conftest import example


def test_cap_has_one_row_per_analysis_with_the_json_values(run3d):
    data = run3d.to_dict()
    cap = run3d.cap
    assert list(cap.index) == run3d.analyses
    assert list(cap.columns[3:]) == ["fx", "fy", "fz", "mx", "my", "mz",
                                     "ux", "uy", "uz", "rx", "ry", "rz"]
    for a in data["analyses"]:
        row = cap.loc[a["id"]]
        for key, value in {**a["cap"]["load"], **a["cap"]["displacement"]}.items():
            assert row[key] == value, (a["id"], key)
    assert cap.loc["combination 1", "name"] == "1.2 DEAD + 1.0 LATERAL"


def test_pile_heads_have_both_axes_of_every_pile(run3d):
    heads = run3d.pile_heads
    assert len(heads) == 5 * 6 * 2  # analyses, piles, axes
    row = heads[(heads.analysis == "case 2") & (heads.pile == 6) & (heads.coordinates == "pile")].iloc[0]
    pile = run3d.analysis("case 2")["piles"][5]
    assert pile["group"] == 6
    for key, value in {**pile["head"]["pile"]["displacement"],
                       **pile["head"]["pile"]["force"]}.items():
        assert row[key] == value
    assert row["stress"] == pile["head"]["stress"]


def test_profiles_are_the_node_tables_long(run3d):
    profiles = run3d.profiles
    data = run3d.to_dict()
    # Every node of every pile of every analysis: 73 nodes (72 increments).
    assert len(profiles) == 5 * 6 * 73
    keys = [c["key"] for c in data["columns"]]
    written = [k for k in keys if k in profiles.columns]
    for a in data["analyses"]:
        for pile in a["piles"]:
            rows = profiles[(profiles.analysis == a["id"]) & (profiles.pile == pile["group"])]
            assert list(rows["x"]) == pile["profile"]["x"]
            assert list(rows["node"]) == list(range(1, 74))
            for key in written:
                expected = pile["profile"]["values"].get(key)
                if expected is None:
                    assert rows[key].isna().all(), (a["id"], key)
                else:
                    assert list(rows[key]) == expected, (a["id"], pile["group"], key)
    # The axial columns are not written when the axial load does not vary.
    assert "displacement_x" not in profiles.columns
    # Demand over capacity: a combination only.
    dc = profiles.groupby("analysis")["moment_demand_capacity"].apply(lambda s: s.notna().any())
    assert dc.to_dict() == {"case 1": False, "case 2": False, "case envelope max": False,
                            "case envelope min": False, "combination 1": True}


def test_depth_follows_the_batter_of_the_pile(run3d):
    p = run3d.profiles
    tip = p[(p.analysis == "case 1") & (p.pile == 1)].iloc[-1]
    assert tip["x"] == 18.0
    assert tip["depth"] == pytest.approx(18.0 * math.sin(math.radians(80.0)), rel=1e-12)


def test_extremes_are_taken_over_the_nodes(run3d):
    p, e = run3d.profiles, run3d.extremes
    rows = p[(p.analysis == "combination 1") & (p.pile == 2)]
    got = e[(e.analysis == "combination 1") & (e.pile == 2) & (e.column == "moment_z")].iloc[0]
    assert got["min"] == rows["moment_z"].min()
    assert got["x_min"] == rows.loc[rows["moment_z"].idxmin(), "x"]
    assert got["max"] == rows["moment_z"].max()
    assert got["x_max"] == rows.loc[rows["moment_z"].idxmax(), "x"]


def test_status_units_columns_and_factors(run3d):
    assert run3d.run_status == 0
    assert list(run3d.status["status"]) == [1, 1, 1, 1, 1]
    assert run3d.units["moment"] == "KN-M"
    assert run3d.unit_of("soil_reaction_y") == "KN/M"
    assert run3d.columns.loc["moment_z", "heading"] == "MOMENT z-DIR"
    f = run3d.reduction_factors
    assert set(f["direction"]) == {"Y", "Z", "combined"}
    assert len(f[f.analysis == "case 2"]) == 6
    assert len(run3d.load_settlement_curves) == 19
    assert len(run3d.torque_rotation_curves) == 19
    assert run3d.py_curves.empty


def test_analyses_are_named_by_id_or_case_number(run3d):
    assert run3d.analysis(2)["id"] == "case 2"
    with pytest.raises(KeyError, match="no analysis 'combination 9'"):
        run3d.analysis("combination 9")


def test_printed_py_curves(run_py):
    c = run_py.py_curves
    assert sorted(c["curve"].unique()) == [1, 2]  # request 3 lies below the tip
    assert (c[c.curve == 1]["point"].max(), c[c.curve == 2]["point"].max()) == (17, 5)
    assert list(c[c.curve == 2]["y"]) == [0.001, 0.005, 0.01, 0.02, 0.05]
    data = run_py.to_dict()["py_curves"]
    assert data[2] == {"request": 3, "group": 3, "depth": None, "p_multiplier": 0.7727, "y": [],
                       "p": []}


def test_summary_names_the_largest_head_forces(run3d):
    text = run3d.summary()
    assert "combination 1: 1.2 DEAD + 1.0 LATERAL (status 1 ANALYSIS COMPLETED)" in text
    heads = run3d.pile_heads
    comb = heads[(heads.analysis == "combination 1") & (heads.coordinates == "pile")]
    largest = comb.loc[comb["fx"].abs().idxmax()]
    # Compression positive, where the force on the cap is negative.
    assert largest["fx"] < 0 and largest["axial_force"] == -largest["fx"]
    assert (f"largest axial force: {largest['axial_force']:.5g} KN (pile group {largest['pile']})"
            in text)


def test_to_dict_and_from_json_round_trip(run3d, tmp_path):
    import json
    path = tmp_path / "r.json"
    path.write_text(json.dumps(run3d.to_dict()))
    again = zanto.load(path)
    pd.testing.assert_frame_equal(again.profiles, run3d.profiles)
    with pytest.raises(ValueError, match="schema version 99"):
        zanto.Run({**run3d.to_dict(), "schema_version": 99})


def test_stiffness_matrices_of_the_estimations(run2d):
    """Estimation records as the JSON holds them (the bundled models ask
    for none): a cap stiffness level and a failed and a converged foundation
    point."""
    data = json.loads(json.dumps(run2d.to_dict()))
    data["analyses"][1]["estimation"] = {
        "cap_stiffness": [{"level": 1, "factor": 0.5, "failed": False,
                           "stiffness": [[1.0, 2.0, 3.0], [4.0, 5.0, 6.0], [7.0, 8.0, 9.0]]}],
        "foundation_stiffness": [
            {"point": 1, "factor": 0.5, "failed": True, "stiffness": []},
            {"point": 2, "factor": 1.0, "failed": False,
             "stiffness": [[10.0, 0.0, 0.0], [0.0, 20.0, 0.0], [0.0, 0.0, 30.0]]}]}
    k = zanto.Run(data).stiffness
    assert list(k.columns) == ["analysis", "estimation", "index", "factor", "row", "k1", "k2", "k3"]
    assert len(k) == 6
    cap = k[k.estimation == "cap"]
    assert list(cap["k3"]) == [3.0, 6.0, 9.0]
    found = k[k.estimation == "foundation"]
    assert set(found["index"]) == {2}
    assert list(found["k2"]) == [0.0, 20.0, 0.0]
    assert set(k["analysis"]) == {"case 2"}
    assert run2d.stiffness.empty


def test_settlement_frames_with_the_axial_interaction(tmp_path, engine, run3d):
    assert run3d.settlement.empty and run3d.group_settlement.empty
    model = zanto.Model.from_deck(example("pile_group_3d.dat")).axial_interaction(rho=1.0, nu=0.3)
    run = zanto.run(model, out=tmp_path / "run", engine=engine)
    s = run.settlement
    # Every case and combination solved; envelopes have no cap solution of their own.
    solved = [a for a in run.analyses if "envelope" not in a]
    assert sorted(set(s.analysis)) == sorted(solved) and len(s) == 6 * len(solved)
    assert (abs(s.own + s.interaction - s.total) < 1e-9).all()
    case1 = s[s.analysis == "case 1"].set_index("pile")
    # Under the vertical load the piles settle about twice as much with
    # their neighbours as on their own.
    assert (case1.interaction > 0.5 * case1.own).all()
    g = run.group_settlement.loc["case 1"]
    assert g.ratio == pytest.approx(g.group / g.single_pile, rel=1e-6) and g.ratio > 1.5
    assert g.group > run3d.cap.loc["case 1", "ux"]
    f = run.interaction_factors
    assert f.shape == (6, 6) and (f.values.diagonal() == 0).all()
    assert (abs(f.values - f.values.T) < 1e-12).all()  # identical piles
