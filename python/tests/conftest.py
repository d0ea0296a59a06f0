"""Fixtures of the package's tests: the zanto command of the build (ZANTO_BIN,
which ctest sets, or the package's own search), and runs of the bundled
examples made once per session."""

import os
import sys
from pathlib import Path

import pytest

os.environ.setdefault("MPLBACKEND", "Agg")  # figures render without a display

PYTHON_DIR = Path(__file__).resolve().parent.parent
SOURCE_DIR = PYTHON_DIR.parent
sys.path.insert(0, str(PYTHON_DIR))

import zanto  # noqa: E402


def example(name: str) -> Path:
    return SOURCE_DIR / "examples" / name


def with_printed_py_curves(text: str) -> str:
    """The 3D example with three printed p-y curves: soft clay at 3 m with the
    model's own points, sand at 10 m at five given deflections, and one below
    the pile tip (no curve)."""
    control = "2 3 0 0 0 0 0 1 0 0 0 0 0 0 0 0"
    assert control in text
    text = text.replace(control, "2 3 0 0 0 0 0 1 0 0 1 0 0 0 0 0", 1)
    return text + ("* PRINTED P-Y CURVES\n"
                   "3\n"
                   "1 3.0\n0\n"
                   "5 10.0\n5\n0.001 0.005 0.01 0.02 0.05\n"
                   "3 25.0\n0\n")


@pytest.fixture(scope="session")
def engine() -> str:
    return zanto.find_engine()


@pytest.fixture(scope="session")
def run3d(tmp_path_factory, engine):
    return zanto.run(example("pile_group_3d.dat"), out=tmp_path_factory.mktemp("run3d") / "run",
                     engine=engine)


@pytest.fixture(scope="session")
def run2d(tmp_path_factory, engine):
    return zanto.run(example("pile_group_2d.dat"), out=tmp_path_factory.mktemp("run2d") / "run",
                     engine=engine)


@pytest.fixture(scope="session")
def run2x2(tmp_path_factory, engine):
    return zanto.run(example("pile_group_2x2_sand.dat"),
                     out=tmp_path_factory.mktemp("run2x2") / "run", engine=engine)


@pytest.fixture(scope="session")
def run_py(tmp_path_factory, engine):
    text = with_printed_py_curves(example("pile_group_3d.dat").read_text())
    return zanto.run(text, out=tmp_path_factory.mktemp("runpy") / "run", engine=engine)


@pytest.fixture(scope="session")
def run_embedded(tmp_path_factory, engine):
    return zanto.run(example("pile_group_3d_embedded.dat"),
                     out=tmp_path_factory.mktemp("runembedded") / "run", engine=engine)


@pytest.fixture(scope="session")
def run_flexible(tmp_path_factory, engine):
    return zanto.run(example("pile_group_3d_flexible_cap.dat"),
                     out=tmp_path_factory.mktemp("runflexible") / "run", engine=engine)


@pytest.fixture(scope="session")
def run_overloaded(tmp_path_factory, engine):
    """The 2 x 2 group under 9000 kN: the load steps stop converging (case
    status 2) with warnings of failure in bearing."""
    text = example("pile_group_2x2_sand.dat").read_text()
    assert "\n2000.0 150.0 -300.0 " in text
    text = text.replace("\n2000.0 150.0 -300.0 ", "\n9000.0 150.0 -300.0 ", 1)
    return zanto.run(text, out=tmp_path_factory.mktemp("runoverloaded") / "run", engine=engine)
