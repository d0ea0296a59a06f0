"""The progress file as the engine writes it, read into the record the API
gives, and the share of the run done that the bar shows."""

import pytest

from conftest import PYTHON  # noqa: F401  (puts the package on the path)
from zanto.serve.progress import fraction_done, parse_progress

CASES = [
    (" - ANALYSIS STARTED\n", {"kind": "run started"}),
    (" - ANALYSIS FOR LOAD CASE   2/  3 STARTED\n\n\n",
     {"kind": "analysis started", "combination": False, "number": 2, "total": 3}),
    (" - ANALYSIS FOR LOAD COMB.   1/  2 FINISHED\n\n\n",
     {"kind": "analysis finished", "combination": True, "number": 1, "total": 2}),
    (" - ANALYSIS FOR LOAD CASE   1/  3\n STEP:    4 TCUR:    0.7500 ITERATION:   12\n\n",
     {"kind": "iteration", "combination": False, "number": 1, "total": 3, "step": 4,
      "tcur": 0.75, "iteration": 12}),
    (" - ANALYSIS FOR LOAD COMB   2/  2\n DOF:  3/  6 STEP:    1 TCUR:    1.000 ITERATION:    2\n",
     {"kind": "iteration", "combination": True, "number": 2, "total": 2, "step": 1, "tcur": 1.0,
      "iteration": 2, "estimation": {"kind": "DOF", "index": 3, "count": 6}}),
    # Partly written: the second line not there yet; empty.
    (" - ANALYSIS FOR LOAD CASE   1/  3\n STEP:", None),
    ("", None),
]


@pytest.mark.parametrize("text, record", CASES)
def test_progress_messages(text, record):
    assert parse_progress(text) == record


def test_fraction_over_the_analyses():
    case = lambda n, kind="analysis started", **k: {"kind": kind, "combination": False,
                                                   "number": n, "total": 3, **k}
    comb = {"kind": "iteration", "combination": True, "number": 2, "total": 2, "tcur": 0.5}
    # Three load cases and two combinations: five analyses.
    assert fraction_done({"kind": "run started"}, 3, 2) == 0.0
    assert fraction_done(case(1), 3, 2) == 0.0
    assert fraction_done(case(2, "iteration", tcur=0.5), 3, 2) == pytest.approx(1.5 / 5)
    assert fraction_done(case(3, "analysis finished"), 3, 2) == pytest.approx(3 / 5)
    assert fraction_done(comb, 3, 2) == pytest.approx(4.5 / 5)
    assert fraction_done(None, 0, 0) is None
