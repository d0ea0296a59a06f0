"""The warning that user p-y curves stop short of the pile is news once per
pile group and analysis, not at every walk of the curves along every pile."""

import re
from pathlib import Path

import pytest

import zanto

# Two pile groups on one user curve set whose only curve lies at the pile
# heads; one load case, then a combination (the flexible cap of the model
# analyses both).
MODEL = Path(__file__).resolve().parents[2] / "fuzz" / "seeds" / "full_model_3d.dat"
WARNING = "P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE"


def test_each_group_warns_once_in_each_analysis(engine, tmp_path):
    # Its combination reaches only part of its load.
    with pytest.warns(zanto.IncompleteAnalyses):
        zanto.run(MODEL, out=tmp_path / "run", engine=engine)
    report = (tmp_path / "run" / "report.out").read_text(errors="replace")
    # The report's analyses, after its input echo (which names the
    # combination first).
    starts = [m.start() for m in re.finditer(r"^     LOAD (CASE|COMB\.) :     1$", report, re.M)]
    assert len(starts) == 2
    analyses = [report[starts[0]:starts[1]], report[starts[1]:]]
    assert [a.count(WARNING) for a in analyses] == [2, 2]
    assert report.count(WARNING) == 4
