"""The equivalent depths of the sand under the soft clay depend on the
loading: a cyclic analysis gets the same results whether the analysis before
it was static or cyclic."""

import pytest

import zanto
from conftest import example, with_printed_py_curves

STATIC = "0 0 0 1 0 100 100"
CYCLIC = "0 0 0 0 10 100 100"  # cyclic, 10 cycles


def test_a_cyclic_case_does_not_inherit_the_depths_of_a_static_one(engine, tmp_path):
    lines = example("pile_group_3d.dat").read_text().splitlines()
    controls = [i for i, l in enumerate(lines) if l.startswith(STATIC)]
    assert len(controls) == 3  # case 1, case 2, the combination
    caps = {}
    for first in (STATIC, CYCLIC):
        text = list(lines)
        text[controls[0]] = text[controls[0]].replace(STATIC, first, 1)
        text[controls[1]] = text[controls[1]].replace(STATIC, CYCLIC, 1)
        run = zanto.run("\n".join(text) + "\n", out=tmp_path / first[6:7], engine=engine)
        caps[first] = run.cap.loc["case 2"][["ux", "uy", "uz", "rx", "ry", "rz"]].tolist()
    assert caps[STATIC] == caps[CYCLIC]


def test_printed_curves_take_the_depths_of_their_own_loading(engine, tmp_path):
    """The printed curves are those of the first analysis's loading (static
    here); a cyclic last analysis must not lend them its depths: the curve
    in the sand at 10 m is the same as when every analysis is static."""
    lines = with_printed_py_curves(example("pile_group_3d.dat").read_text()).splitlines()
    controls = [i for i, l in enumerate(lines) if l.startswith(STATIC)]
    curves = {}
    for later in (STATIC, CYCLIC):
        text = list(lines)
        for i in controls[1:]:
            text[i] = text[i].replace(STATIC, later, 1)
        run = zanto.run("\n".join(text) + "\n", out=tmp_path / later[6:7], engine=engine)
        curves[later] = [c for c in run.to_dict()["py_curves"] if c["depth"] == 10.0]
    static, cyclic = curves[STATIC][0], curves[CYCLIC][0]
    assert static["p"] and static["y"] == cyclic["y"]
    # The group multiplier follows the direction in which the last analysis
    # moved the cap, which differs in its last digits; the depths of the
    # cyclic loading would take 5 % off.
    assert cyclic["p"] == pytest.approx(static["p"], rel=1e-4)
