"""The figures for a user who does not script: python3 -m zanto plot RUNDIR
and zanto run --plot."""

import os
import subprocess
import sys

from conftest import PYTHON_DIR, example


def environment(**extra):
    env = dict(os.environ)
    env["PYTHONPATH"] = str(PYTHON_DIR) + os.pathsep + env.get("PYTHONPATH", "")
    env.update(extra)
    return env


def test_plot_command_writes_the_figures_of_a_run_folder(run2d, engine, tmp_path):
    plots = run2d.folder / "plots"
    plots.mkdir(exist_ok=True)
    (plots / "profiles_case_9.png").write_bytes(b"stale")  # an earlier run's
    (plots / "sketch.png").write_bytes(b"the user's")
    done = subprocess.run([sys.executable, "-m", "zanto", "plot", str(run2d.folder), "--svg"],
                          env=environment(ZANTO_BIN=engine), capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    names = sorted(p.name for p in plots.iterdir())
    expected = [f"{kind}_{a}.{ext}" for kind in ("layout", "profiles")
                for a in ("case_1", "case_2", "combination_1") for ext in ("png", "svg")]
    assert names == sorted(expected + ["sketch.png"])
    assert done.stdout.splitlines()[0] == str(plots / "profiles_case_1.png")


def test_plot_command_says_what_went_wrong(tmp_path, engine):
    done = subprocess.run([sys.executable, "-m", "zanto", "plot", str(tmp_path / "none")],
                          env=environment(ZANTO_BIN=engine), capture_output=True, text=True)
    assert done.returncode == 1
    assert done.stderr.startswith("python3 -m zanto plot: ")
    assert "no results at" in done.stderr


def test_zanto_run_plot_draws_through_the_package(engine, tmp_path):
    out = tmp_path / "run"
    done = subprocess.run([engine, "run", str(example("pile_group_2d.dat")), "--out", str(out),
                           "--plot", "-q", "--summary", "none"],
                          env=environment(ZANTO_PYTHON=sys.executable),
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert (out / "plots" / "profiles_combination_1.png").is_file()
    assert done.stdout == ""  # --quiet plotting lists no files


def test_zanto_run_plot_without_the_package_exits_74(engine, tmp_path):
    done = subprocess.run([engine, "run", str(example("pile_group_2d.dat")), "--out",
                           str(tmp_path / "run"), "--plot", "-q", "--summary", "none"],
                          env=environment(ZANTO_PYTHON="/bin/false"),
                          capture_output=True, text=True)
    assert done.returncode == 74
    assert "no Python with the package zanto" in done.stderr
    assert (tmp_path / "run" / "results.out").is_file()  # the run itself completed


def test_zanto_run_plot_passes_over_a_python_without_pandas(engine, tmp_path):
    # The package imports pandas only where tables are made, so importing it
    # proves nothing: the first python3 on the PATH lacks pandas here, and
    # Debian's interpreter, which has it, must be the one chosen.
    blocked = tmp_path / "blocked"
    blocked.mkdir()
    (blocked / "pandas.py").write_text("raise ImportError(\"No module named 'pandas'\")\n")
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    python = bin_dir / "python3"
    python.write_text(f'#!/bin/sh\nexport PYTHONPATH="{blocked}:$PYTHONPATH"\n'
                      f'exec "{sys.executable}" "$@"\n')
    python.chmod(0o755)
    env = environment(PATH=str(bin_dir) + os.pathsep + os.environ.get("PATH", ""))
    env.pop("ZANTO_PYTHON", None)
    out = tmp_path / "run"
    done = subprocess.run([engine, "run", str(example("pile_group_2d.dat")), "--out", str(out),
                           "--plot", "-q", "--summary", "none"],
                          env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert (out / "plots" / "profiles_combination_1.png").is_file()
