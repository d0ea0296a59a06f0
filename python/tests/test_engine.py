"""Finding the engine, running models, and the package's own install."""

import os
import pickle
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import zanto
from zanto import engine as engine_module
from conftest import PYTHON_DIR, SOURCE_DIR, example


def fake_engine(path: Path) -> Path:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("#!/bin/sh\nexit 0\n")
    path.chmod(0o755)
    return path


def test_engine_is_found_in_the_documented_order(tmp_path, monkeypatch):
    given = fake_engine(tmp_path / "given" / "zanto")
    from_env = fake_engine(tmp_path / "env" / "zanto")
    built = fake_engine(tmp_path / "build" / "zanto")
    on_path = fake_engine(tmp_path / "bin" / "zanto")
    monkeypatch.setattr(engine_module, "_build_tree_candidates",
                        lambda: [tmp_path / "missing" / "zanto", built])
    monkeypatch.setenv("PATH", str(on_path.parent))
    monkeypatch.setenv("ZANTO_BIN", str(from_env))
    assert zanto.find_engine(given) == str(given)
    assert zanto.find_engine() == str(from_env)
    monkeypatch.delenv("ZANTO_BIN")
    assert zanto.find_engine() == str(built)
    built.unlink()
    assert zanto.find_engine() == str(on_path)
    on_path.unlink()
    with pytest.raises(zanto.EngineNotFound, match="tried: \\$ZANTO_BIN \\(not set\\)"):
        zanto.find_engine()
    monkeypatch.setenv("ZANTO_BIN", str(tmp_path / "nothing"))
    with pytest.raises(zanto.EngineNotFound, match="names no executable file"):
        zanto.find_engine()


def test_a_model_given_as_text_runs_in_its_folder(engine, tmp_path):
    text = example("pile_group_2d.dat").read_text()
    run = zanto.run(text, out=tmp_path / "run", engine=engine)
    assert run.folder == (tmp_path / "run").resolve()
    assert (run.folder / "model.dat").read_text() == text
    assert (run.folder / "results.json").is_file()
    assert run.to_dict()["run"]["input"] == str(run.folder / "model.dat")
    # Without a folder the run leaves nothing behind.
    quick = zanto.run(example("pile_group_2d.dat"), engine=engine)
    assert quick.folder is None
    assert quick.cap.equals(run.cap)


def test_analyses_that_fail_still_give_their_run(engine):
    run = zanto.run(SOURCE_DIR / "tests/support/models/single_pinned_pile.dat", engine=engine)
    assert run.run_status == 0
    assert list(run.status["status"]) == [7]
    assert run.cap.empty and run.profiles.empty


def test_an_engine_error_raises_with_what_the_run_wrote(engine, tmp_path):
    bad = tmp_path / "bad.dat"
    bad.write_text("BAD MODEL\nTITLE 2\nCONTROL\n1 3 0 0 x\n")
    with pytest.raises(zanto.RunFailed) as caught:
        zanto.run(bad, out=tmp_path / "run", engine=engine)
    error = caught.value
    assert error.status == 42
    assert "input error, line 4" in error.stderr
    assert error.run.run_status == 42 and error.run.analyses == []
    # A pool of runs hands the error back from another process.
    again = pickle.loads(pickle.dumps(error))
    assert (again.status, again.stderr, str(again)) == (error.status, error.stderr, str(error))
    assert again.run.to_dict() == error.run.to_dict()
    with pytest.raises(FileNotFoundError):
        zanto.run(tmp_path / "nowhere.dat", engine=engine)


def test_load_reads_a_run_folder_through_the_engine(run3d, engine):
    again = zanto.load(run3d.folder, engine=engine)
    assert again.to_dict() == run3d.to_dict()
    assert again.folder == run3d.folder


def test_the_version_is_the_engines(engine):
    done = subprocess.run([engine, "--version"], capture_output=True, text=True, check=True)
    assert done.stdout == f"zanto {zanto.__version__}\n"
    expected = os.environ.get("ZANTO_VERSION")
    if expected:
        assert zanto.__version__ == expected


def test_pip_installs_the_package(tmp_path, engine):
    """pip install of a copy of python/ (the sources stay untouched) into a
    virtual environment that sees the system's pandas and matplotlib; no
    network: the system's setuptools builds it."""
    source = tmp_path / "src"
    shutil.copytree(PYTHON_DIR, source, ignore=shutil.ignore_patterns("tests", "__pycache__"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    python = venv / "bin" / "python"
    done = subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation",
                           "--no-deps", "--no-index", "--quiet", str(source)],
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["ZANTO_BIN"] = engine
    report = tmp_path / "report.html"
    check = subprocess.run(
        [str(python), "-c", "import zanto, sys; print(zanto.__file__); "
         "r = zanto.run(sys.argv[1]); print(len(r.profiles)); r.report(html=sys.argv[2])",
         str(example("pile_group_2d.dat")), str(report)],
        capture_output=True, text=True, cwd=tmp_path, env=env)
    assert check.returncode == 0, check.stderr
    installed, rows = check.stdout.split()
    assert str(venv) in installed
    assert int(rows) == 3 * 3 * 61
    # The report's template came with the package.
    assert "zanto-data" in report.read_text()


def test_the_readme_example_runs(run3d, tmp_path, monkeypatch):
    """The three lines of the README, as they stand, from the source tree; the
    run they start is the session's run of the same example (run3d), so that
    the example is not analysed twice."""
    import re
    readme = (SOURCE_DIR / "README.md").read_text()
    block = re.search(r"```python\n(.*?)```", readme, re.S).group(1)
    assert len(block.splitlines()) == 3
    figure = tmp_path / "profiles.png"
    code = block.replace('"profiles.png"', repr(str(figure)))
    assert code != block
    monkeypatch.chdir(SOURCE_DIR)
    asked = []

    def same_run(model, *args, **kwargs):
        asked.append(Path(model).resolve())
        return run3d

    monkeypatch.setattr(zanto, "run", same_run)
    exec(compile(code, "README.md", "exec"), {})
    assert asked == [example("pile_group_3d.dat")]
    assert figure.read_bytes().startswith(b"\x89PNG")
