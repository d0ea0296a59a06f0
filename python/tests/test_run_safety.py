"""The package against a run folder another run holds, results that were cut
or never finished, and files that are no results at all."""

import re
import subprocess
import warnings

import pytest

import zanto
from zanto import run_lock

from conftest import example


def test_a_run_folder_is_held_by_one_run_at_a_time(tmp_path, engine):
    folder = tmp_path / "run"
    with run_lock.acquire(folder) as held:
        assert run_lock.busy(folder)
        with pytest.raises(zanto.RunFolderBusy) as second:
            run_lock.acquire(folder)
        assert str(folder) in str(second.value)
        # zanto.run is refused before it writes anything there.
        with pytest.raises(zanto.RunFolderBusy):
            zanto.run(example("pile_group_2d.dat").read_text(), out=folder, engine=engine)
        assert not (folder / "model.dat").exists()
        # The command line is refused too, naming the folder and the holder.
        done = subprocess.run([engine, "run", str(example("pile_group_2d.dat")), "--out",
                               str(folder)], capture_output=True, text=True)
        assert done.returncode == 73
        assert f"the run folder {folder} is in use by another run" in done.stderr
        # A holder hands its lock to the zanto run it starts.
        done = zanto.call(["run", str(example("pile_group_2d.dat")), "--out", str(folder), "-q"],
                          engine=engine, lock=held)
        assert done.returncode == 0, done.stderr
    assert not run_lock.busy(folder)
    assert zanto.run(example("pile_group_2d.dat"), out=folder, engine=engine).run_status == 0
    assert not run_lock.busy(folder)


def _cut(path, keep):
    text = path.read_bytes()
    path.write_bytes(text[:keep(text)])


@pytest.mark.parametrize("name, cut, says", [
    ("results.out", lambda t: t.rindex(b"\n", 0, len(t) // 2) + 1, "results.out, line"),
    ("results.out", lambda t: 0, "the file ends without the results of"),
    ("case_status.out", lambda t: len(t) - 3, "case_status.out, line"),
    ("summary.out", lambda t: len(t) // 2, "summary.out, line"),
    ("runtime.log", lambda t: len(t) // 2, "the run did not end"),
])
def test_load_refuses_results_that_were_cut(tmp_path, engine, name, cut, says):
    folder = tmp_path / "run"
    zanto.run(example("pile_group_3d.dat"), out=folder, engine=engine)
    _cut(folder / name, cut)
    with pytest.raises(zanto.ZantoError) as refused:
        zanto.load(folder, engine=engine)
    assert says in str(refused.value)
    done = subprocess.run([engine, "export", str(folder), "--json", "-"], capture_output=True,
                          text=True)
    assert done.returncode == 65 and done.stdout == ""


def test_load_of_a_file_that_is_no_run_says_so(tmp_path):
    for text in ['{"a": 1}', "[1, 2]", "not json at all", '{"schema_version": 1}']:
        path = tmp_path / "other.json"
        path.write_text(text)
        with pytest.raises(zanto.ZantoError) as refused:
            zanto.load(path)
        assert f"{path} is not the results JSON of a run" in str(refused.value)


def test_run_failed_shows_the_located_message(tmp_path, engine):
    bad = tmp_path / "bad.dat"
    bad.write_text("BAD MODEL\nTITLE 2\nCONTROL\n1 3 0 0 x\n")
    with pytest.raises(zanto.RunFailed) as caught:
        zanto.run(bad, out=tmp_path / "run", engine=engine)
    assert "line 4" in str(caught.value)
    assert "status 42" in str(caught.value)


def test_the_reader_keeps_to_the_engines_bounds(tmp_path):
    zeros = tmp_path / "zeros.dat"
    with open(zeros, "wb") as f:
        f.truncate(1 << 30)  # sparse: one endless line of NUL bytes
    with pytest.raises(zanto.DeckError) as refused:
        zanto.Model.from_deck(zeros)
    assert f"{zeros}: the file is longer than 134217728 characters" in str(refused.value)
    text = example("pile_group_2d.dat").read_text()
    long_title = "X" * 65537 + "\n" + text.split("\n", 1)[1]
    with pytest.raises(zanto.DeckError) as refused:
        zanto.Model.from_deck("long.dat", text=long_title)
    assert "long.dat, line 1: the line is longer than 65536 characters" in str(refused.value)
    assert zanto.Model.from_deck("ok.dat", text=text)


def test_the_builder_takes_what_the_engine_takes(tmp_path, engine):
    # The engine's bounds: 1000 increments along a pile and of the cap
    # member, magnitudes of reals up to 1E+30 and down to 1E-300.
    model = zanto.Model.from_deck(example("pile_group_3d.dat"))
    prop = model.pile_properties[0]
    prop.number_of_increments = 1000
    path = tmp_path / "fine.dat"
    model.save(path)
    done = subprocess.run([engine, "check", "-q", str(path)], capture_output=True, text=True)
    assert done.returncode in (0, 1), done.stderr
    assert zanto.PassiveResistance(lateral_resistance_mode=1, number_of_increments=500)
    for set_value, says in [
        (lambda: zanto.Section.steel_pipe(1e200, 0.01), "beyond the largest magnitude 1e+30"),
        (lambda: setattr(prop, "length", 1e31), "beyond the largest magnitude 1e+30"),
        (lambda: setattr(prop, "length", 1e-320), "below the smallest magnitude 1e-300"),
    ]:
        with pytest.raises(zanto.ModelError, match=re.escape(says)):
            set_value()


def test_a_misspelled_field_is_an_error():
    case = zanto.Model.from_deck(example("pile_group_3d.dat")).load_cases[0]
    with pytest.raises(AttributeError, match="LoadCase has no field 'increment_factor'"):
        case.increment_factor = 0.5


# Deck changes of pile_group_2d.dat (line number, text replaced, replacement)
# on which the audit found the builder and the engine's reader disagreeing.
SAME_VERDICT = [
    ("500 increments", 59, "60 15.0", "500 15.0"),
    ("1000 increments", 59, "60 15.0", "1000 15.0"),
    ("1001 increments", 59, "60 15.0", "1001 15.0"),
    ("soil code 12", 69, "1 3 ", "1 12"),
    ("soil code 99", 69, "1 3 ", "1 99"),
    ("zero cap tolerance", 10, "1.0E-04 1.0E-08", "0.0 1.0E-08"),
    ("zero pile tolerance", 10, "1.0E-04 1.0E-08", "1.0E-04 0.0"),
    ("load 1E+30", 17, "3600.0", "1.0E+30"),
    ("load above 1E+30", 17, "3600.0", "1.1E+30"),
    ("load 1E+200", 17, "3600.0", "1E+200"),
    ("load 1E-320", 17, "3600.0", "1E-320"),
    ("record over 65,536 characters", 2, "BUNDLED", "X" * 65537),
]


@pytest.mark.parametrize("what, line, old, new", SAME_VERDICT, ids=[c[0] for c in SAME_VERDICT])
def test_the_builder_and_the_engine_give_the_same_verdict(tmp_path, engine, what, line,
                                                          old, new):
    lines = example("pile_group_2d.dat").read_text().split("\n")
    assert old in lines[line - 1]
    lines[line - 1] = lines[line - 1].replace(old, new, 1)
    path = tmp_path / "changed.dat"
    path.write_text("\n".join(lines))
    done = subprocess.run([engine, "check", "-q", str(path)], capture_output=True, text=True)
    assert done.returncode in (0, 1, 2), done.stderr  # 1: warnings only; 2: refused
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            zanto.Model.from_deck(path).check()
        builder = "accepted"
    except zanto.ModelError as refused:
        builder = f"refused: {refused}"
    engine_says = "refused" if done.returncode == 2 else "accepted"
    assert builder.split(":")[0] == engine_says, (builder, done.stderr)


def test_a_soil_code_beyond_the_table_is_soft_clay_with_a_warning():
    with pytest.warns(UserWarning, match="soil_model is 12, outside its documented values "
                      "1 to 11: it is taken as 1, soft clay"):
        layer = zanto.SoilLayer(soil_model=12, top=0.0, bottom=5.0)
    assert layer.soil_model == 1
    with pytest.raises(zanto.ModelError, match="soil_model is 'loam'"):
        zanto.SoilLayer(soil_model="loam", top=0.0, bottom=5.0)
