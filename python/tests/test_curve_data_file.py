"""The p-y curves of the curve data file: at every node of every pile group,
or at the depths of list 1, in text and in binary; the same curve as the
printed one at the same depth, multipliers included."""

import pytest

import zanto
from conftest import example, with_printed_py_curves


def _with_curve_output(binary: int, depths=()) -> str:
    """The 3D example with its printed p-y curves and curve output on."""
    text = with_printed_py_curves(example("pile_group_3d.dat").read_text())
    printed = "2 3 0 0 0 0 0 1 0 0 1 0 0 0 0 0"
    text = text.replace(printed, f"2 3 0 0 0 0 0 1 0 0 1 0 0 0 1 {binary}", 1)
    listed = f"0 1 0\n{len(depths)}\n" + "".join(f"{d}\n" for d in depths) if depths else "0 0 0\n"
    return text + "* CURVE OUTPUT\n" + listed


@pytest.fixture(scope="module")
def runs(engine, tmp_path_factory):
    folder = tmp_path_factory.mktemp("curve_file")
    return {
        "text": zanto.run(_with_curve_output(0), out=folder / "text", engine=engine),
        "binary": zanto.run(_with_curve_output(1), out=folder / "binary", engine=engine),
        "listed": zanto.run(_with_curve_output(0, (3.0, 10.0)), out=folder / "listed",
                            engine=engine),
    }


def test_every_node_of_every_group_has_its_curve_in_both_forms(runs):
    text, binary = runs["text"], runs["binary"]
    groups = text.to_dict()["curve_file_py_curves"]
    assert [g["group"] for g in groups] == [1, 2, 3, 4, 5, 6]
    for g in groups:
        # 72 increments of 0.25 m from the head at X 0: 73 nodes.
        assert len(g["curves"]) == 73
        assert g["curves"][12]["depth"] == pytest.approx(3.0)
    # The heads lie at the ground surface, where the soil gives no curve;
    # every node below has one of the model's own 17 points.
    for g in groups:
        assert len(g["curves"][0]["y"]) == 0
        assert {len(c["y"]) for c in g["curves"][1:]} == {17}
    # Binary records hold the doubles themselves, text 8 significant digits.
    frame_text = text.curve_file_py_curves
    frame_binary = binary.curve_file_py_curves
    assert len(frame_text) == len(frame_binary) == 6 * 72 * 17
    assert frame_binary["p"].to_numpy() == pytest.approx(frame_text["p"].to_numpy(), rel=1e-7)
    assert frame_binary["y"].to_numpy() == pytest.approx(frame_text["y"].to_numpy(), rel=1e-7)


def test_a_listed_depth_gives_the_printed_curve_there(runs):
    run = runs["listed"]
    printed = run.to_dict()["py_curves"][0]  # group 1 at 3 m, the model's own points
    assert printed["group"] == 1 and printed["depth"] == pytest.approx(3.0)
    group1 = run.to_dict()["curve_file_py_curves"][0]
    assert [c["depth"] for c in group1["curves"]] == pytest.approx([3.0, 10.0])
    assert group1["curves"][0]["y"] == pytest.approx(printed["y"], rel=1e-6)
    assert group1["curves"][0]["p"] == pytest.approx(printed["p"], rel=1e-6)
    # The printed curve names the group p-multiplier it carries.
    assert printed["p_multiplier"] == group1["p_multiplier"]
    assert 0.0 < printed["p_multiplier"] <= 1.0


def test_printed_curves_name_their_multiplier_without_the_curve_file(runs, run_py):
    """Without curve output the factor comes from the last analysis's summary
    table, which prints it to 4 decimals; it must be the one the engine used,
    as the curve data file of the same model states it. The groups of this
    model carry different factors, so a wrong group or analysis shows."""
    stated = {g["group"]: g["p_multiplier"]
              for g in runs["text"].to_dict()["curve_file_py_curves"]}
    assert len(set(round(v, 4) for v in stated.values())) > 1
    printed = run_py.to_dict()["py_curves"]
    assert printed
    for c in printed:
        assert c["p_multiplier"] == pytest.approx(stated[c["group"]], abs=5e-5)


def test_py_curves_come_from_the_curve_file_without_printed_curves(engine, tmp_path):
    text = example("pile_group_3d.dat").read_text()
    text = text.replace("2 3 0 0 0 0 0 1 0 0 0 0 0 0 0 0", "2 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0", 1)
    run = zanto.run(text + "* CURVE OUTPUT\n0 1 0\n1\n3.0\n", out=tmp_path / "run", engine=engine)
    assert run.to_dict()["py_curves"] == []
    curves = run.py_curves
    assert sorted(curves["pile"].unique()) == [1, 2, 3, 4, 5, 6]
    assert set(curves["depth"]) == {3.0}
    assert (curves.groupby("curve").size() == 17).all()
