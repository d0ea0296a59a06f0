"""An embedded cap under a lateral load balances: the passive force in front
of the cap and the pile-head forces add up to the applied load, whatever the
cap tolerance, and the soil's share grows with the load until it is used up.

The models are the bundled examples with their caps 1 m below the ground
surface and one lateral load along Y, applied in steps of a quarter, swept
from 0.3 to 2 times the full passive force F of the cap, at a coarse and a
tight cap tolerance."""

import pytest

import zanto
from conftest import example

# F (kN) of each model's cap, as its report prints it under a load beyond F.
FULL_PASSIVE = {"3D": 294.849, "2D": 452.010}
SWEEP = (0.3, 0.6, 0.9, 1.0, 1.1, 1.5, 2.0)
TOLERANCES = ("1.0E-04", "1.0E-09")
BALANCE = 1.0e-4  # of the load; the passive force is printed to 6 digits


def _one_lateral_case(name: str, control: str, load: float, tolerance: str) -> str:
    """The example `name` with `control` as its first control record and one
    load case of `load` (kN) along Y at cap tolerance `tolerance`."""
    lines = example(name).read_text().splitlines()
    cases = next(i for i, l in enumerate(lines) if l.startswith("* LOAD CASES"))
    sets = next(i for i, l in enumerate(lines) if l.startswith("* DISTRIBUTED LOAD SETS"))
    head = lines[:cases + 1]
    head[3] = control
    case = ["1 0 0 1 0", "0 0 0 1 0 100 100", f"{tolerance} 1.0E-08 0.25 0.01", "LATERAL",
            "4 0 0 0 0 0 0", "2 5 1.0 0 1.0E-05 1.0E-05 0 0", "0", "25*1", "1",
            f"0.0 {load!r} 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0", "0",
            "* LOAD COMBINATIONS", "0 0 0 1 0"]
    return head + case, lines[sets:]


def _deck_3d(load: float, tolerance: str) -> str:
    head, rest = _one_lateral_case("pile_group_3d_embedded.dat",
                                   "2 3 1 0 0 0 0 1 0 0 0 0 0 0 0 0", load, tolerance)
    return "\n".join(head + rest) + "\n"


def _deck_2d(load: float, tolerance: str) -> str:
    """The 2D example with its pile heads and its cap bottom 1 m below the
    ground surface (the soil starts 1 m above them)."""
    head, rest = _one_lateral_case("pile_group_2d.dat", "2 2 1 0 0 0 0 1 0 0 0 0 0 0 0 0", load,
                                   tolerance)
    heads = ("0.0 -1.5 0.0 0.0", "0.0 0.0 0.0 0.0", "0.0 1.5 10.0 0.0")
    buried = []
    for line in rest:
        if line.startswith(heads):
            line = " ".join(line.split()[:3] + ["-1.0"])
        elif line.startswith("0.0 5.0 "):
            line = "-1.0 5.0"
        buried.append(line)
    return "\n".join(head + buried) + "\n"


DECKS = {"3D": _deck_3d, "2D": _deck_2d}


def _pile_force(run: zanto.Run) -> float:
    """The pile-head forces along Y on the cap of the one analysis."""
    heads = run.pile_heads[run.pile_heads["coordinates"] == "global"].set_index("pile")
    piles = run.pile_groups["piles"] if "piles" in run.pile_groups else 1
    return -(heads["fy"] * piles).sum()


def _split(run: zanto.Run):
    """The passive force and the pile-head forces along Y of the one analysis."""
    return run.passive_resistance["y"].iloc[0], _pile_force(run)


@pytest.mark.parametrize("model", ["3D", "2D"])
def test_the_cap_balances_the_load_at_every_tolerance(engine, tmp_path, model):
    f = FULL_PASSIVE[model]
    passive = {}
    for tolerance in TOLERANCES:
        for factor in SWEEP:
            load = round(factor * f, 3)
            run = zanto.run(DECKS[model](load, tolerance), out=tmp_path / f"{tolerance}-{factor}",
                            engine=engine)
            assert list(run.status["status"]) == [1], (tolerance, factor)
            soil, piles = _split(run)
            where = f"{model}, {factor} F, cap tolerance {tolerance}: passive {soil}, piles {piles}"
            assert soil + piles == pytest.approx(load, rel=BALANCE), where
            assert soil <= f * (1 + 1e-6), where
            passive[tolerance, factor] = soil
    for factor in SWEEP:
        # The split is the model's, not the tolerance's.
        assert passive[TOLERANCES[0], factor] == pytest.approx(passive[TOLERANCES[1], factor],
                                                               rel=BALANCE)
    for tolerance in TOLERANCES:
        shares = [passive[tolerance, factor] for factor in SWEEP]
        assert shares == sorted(shares), (tolerance, shares)
        # Beyond F the soil gives all it has, and the piles take the rest.
        assert passive[tolerance, 2.0] == pytest.approx(f, rel=1e-5)


def _deck_3d_springs(load: float, tolerance: str) -> str:
    """The 3D model with the cap's passive resistance as equivalent lateral
    springs (10 increments of the cap member) in place of the load."""
    head, rest = _one_lateral_case("pile_group_3d_embedded.dat",
                                   "2 3 2 0 0 0 0 1 0 0 0 0 0 0 0 0", load, tolerance)
    cap = next(i for i, l in enumerate(head) if l.startswith("6.6 4.2 1.2"))
    head.insert(cap + 1, "1 0 10 0 0 0")
    return "\n".join(head + rest) + "\n"


def _last_trace(run: zanto.Run, name: str):
    """The last vector `name` ("FV", "DFV") of the cap trace: of the
    iteration the solver accepted."""
    rows = [l.split() for l in (run.folder / "work" / "cap_trace.out").read_text().splitlines()]
    return [float(v) for v in [r for r in rows if r and r[0] == name][-1][1:]]


def test_the_cap_on_springs_balances_the_load_at_every_tolerance(engine, tmp_path):
    """The springs are part of the cap's tangent, so the Newton iteration
    follows them and needs no balance test of its own. The reports print no
    resultant of the springs, so the balance is the solver's own: the
    unbalanced force left at the accepted iteration, against the load; and
    the piles' share must not depend on the tolerance."""
    f = FULL_PASSIVE["3D"]
    piles = {}
    for tolerance in TOLERANCES:
        for factor in SWEEP:
            load = round(factor * f, 3)
            run = zanto.run(_deck_3d_springs(load, tolerance),
                            out=tmp_path / f"{tolerance}-{factor}", engine=engine)
            assert list(run.status["status"]) == [1], (tolerance, factor)
            assert _last_trace(run, "FV")[1] == pytest.approx(load, rel=1e-4)
            unbalanced = max(abs(v) for v in _last_trace(run, "DFV")[:3])
            where = f"springs, {factor} F, cap tolerance {tolerance}: unbalanced {unbalanced}"
            assert unbalanced <= BALANCE * load, where
            piles[tolerance, factor] = _pile_force(run)
            assert 0.0 < piles[tolerance, factor] < load, where
    for factor in SWEEP:
        assert piles[TOLERANCES[0], factor] == pytest.approx(piles[TOLERANCES[1], factor],
                                                             rel=BALANCE)
    for tolerance in TOLERANCES:
        # The springs' share, load less piles, grows with the load.
        springs = [round(factor * f, 3) - piles[tolerance, factor] for factor in SWEEP]
        assert springs == sorted(springs), (tolerance, springs)

