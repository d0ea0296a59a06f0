"""The equivalent depths of the sand under the soft clay depend on the
loading: a cyclic analysis gets the same results whether the analysis before
it was static or cyclic."""

import zanto
from conftest import example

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
