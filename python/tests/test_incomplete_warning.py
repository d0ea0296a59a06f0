"""zanto.run warns, with Python's warnings, of analyses that did not complete,
and stays silent when every analysis did."""

import warnings
from pathlib import Path

import pytest

import zanto
from conftest import example

PARTIAL = Path(__file__).resolve().parents[2] / "tests/support/models/linear_four_piles.dat"


def test_an_analysis_at_part_of_the_load_is_named_in_a_warning(engine, tmp_path):
    with pytest.warns(zanto.IncompleteAnalyses) as caught:
        run = zanto.run(PARTIAL, out=tmp_path / "partial", engine=engine)
    text = str(caught[0].message)
    assert "1 analyses did not complete" in text
    assert "case 2 (LOAD BEYOND THE AXIAL CURVES): case status 2" in text
    assert text.count("case status") == 1  # the completed case is not named
    assert list(run.status["status"]) == [1, 2]


def test_a_complete_run_warns_of_nothing(engine, tmp_path):
    with warnings.catch_warnings():
        warnings.simplefilter("error", zanto.IncompleteAnalyses)
        zanto.run(example("pile_group_2d.dat"), out=tmp_path / "complete", engine=engine)
