"""Building and running a model need neither pandas nor matplotlib; asking
for a table or a figure without them says what is missing."""

import os
import subprocess
import sys
from pathlib import Path

PACKAGE = Path(__file__).resolve().parents[1]

# Each script runs in a fresh interpreter where the blocked modules cannot
# be imported (a None entry in sys.modules makes their import fail).
BLOCK = "import sys\nfor m in {blocked!r}: sys.modules[m] = None\n"


def _python(script: str, blocked) -> subprocess.CompletedProcess:
    env = dict(os.environ, PYTHONPATH=str(PACKAGE), PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, "-c", BLOCK.format(blocked=list(blocked)) + script],
                          env=env, capture_output=True, text=True, timeout=120)


def test_model_is_built_and_written_without_pandas_or_matplotlib():
    script = (
        "import zanto\n"
        f"m = zanto.Model.from_deck({str(PACKAGE.parent / 'examples' / 'pile_group_3d.dat')!r})\n"
        "assert 'pandas' not in [k for k, v in sys.modules.items() if v is not None]\n"
        "print(len(m.to_deck()) > 0)\n")
    done = _python(script, ["pandas", "matplotlib"])
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == "True"


def test_tables_and_figures_name_the_missing_package():
    cases = [
        ("pandas", "run.columns", "pandas for the result tables"),
        ("matplotlib", "run.plot_layout()", "matplotlib for the figures"),
    ]
    for blocked, call, said in cases:
        script = ("import zanto\n"
                  "run = zanto.Run({'schema_version': 1, 'run': {}, 'columns': [], 'analyses': []})\n"
                  "try:\n"
                  f"    {call}\n"
                  "except ImportError as e:\n"
                  "    print(e)\n")
        done = _python(script, [blocked])
        assert done.returncode == 0, done.stderr
        assert said in done.stdout, (blocked, done.stdout)
        assert "apt-get install python3-" + blocked in done.stdout
