"""The calculation report: its numbers, its data for the browser views, its
tables and the commands that write it. The page in a browser and the PDF are
checked by tests/browser."""

import json
import os
import re
import subprocess
import sys
from html.parser import HTMLParser

import pytest

import zanto
from zanto import report, run_files
from zanto.report import assets, numbers
from zanto.report.data import PileQuantity, model_view_data, view_data

from conftest import PYTHON_DIR, SOURCE_DIR, example


def environment(**extra):
    env = dict(os.environ)
    env["PYTHONPATH"] = str(PYTHON_DIR) + os.pathsep + env.get("PYTHONPATH", "")
    env.update(extra)
    return env


class _Page(HTMLParser):
    """The text of the elements with an id, and every URL the page names."""

    def __init__(self):
        super().__init__()
        self.ids, self.urls, self.open = {}, [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for key in ("src", "href"):
            if attrs.get(key):
                self.urls.append(attrs[key])
        if attrs.get("id"):
            self.ids.setdefault(attrs["id"], "")
        self.open.append(attrs.get("id"))

    def handle_endtag(self, tag):
        if self.open:
            self.open.pop()

    def handle_data(self, data):
        for i in self.open:
            if i:
                self.ids[i] += data


def page_of(html):
    p = _Page()
    p.feed(html)
    return p


def test_numbers_agree_with_the_browser_table():
    cases = json.loads((SOURCE_DIR / "web" / "test" / "format-cases.json").read_text())
    for c in cases["numbers"]:
        assert numbers.text(c["value"], c["floor"]) == c["text"], c
    for c in cases["floors"]:
        assert numbers.floor_of(c["values"]) == c["floor"]
    assert numbers.html(1.49358094e-05) == "14.936×10<sup>-6</sup>"
    assert numbers.given(-2.4) == "-2.4" and numbers.given(2.0e8) == "200×10<sup>6</sup>"


def test_view_data_of_a_rigid_cap(run3d):
    data = view_data(run3d, zanto.Model.from_deck(example("pile_group_3d.dat")))
    assert data["format"] == 1 and data["dimensions"] == 3
    assert data["units"]["force"] == "kN" and data["units"]["moment"] == "kN·m"
    # The example has design data: its piles can be coloured by utilization.
    assert [q["key"] for q in data["quantities"]] == ["utilization", "axial_force",
                                                       "lateral_force",
                                                       "moment_max", "deflection_max",
                                                       "moment_demand_capacity",
                                                       "shear_demand_capacity"]
    assert [layer["name"] for layer in data["soil"]] == ["soft clay", "sand"]
    assert data["cap"]["kind"] == "rigid" and data["cap"]["bottom"] == 0.0
    first = data["analyses"][0]
    assert first["id"] == "case 1"
    assert first["envelopes"] == ["case envelope min", "case envelope max"]
    assert data["analyses"][-1]["envelopes"] == []  # no combination envelopes
    checks = run3d.checks
    for entry in data["analyses"][1]["piles"]:
        mine = checks[(checks["analysis"] == "case 2") & (checks["pile"] == entry["group"])]
        assert entry["values"]["utilization"] == mine["utilization"].max()
    for entry, pile in zip(data["analyses"][1]["piles"], run3d.analysis("case 2")["piles"]):
        # Forces on the pile head: the opposite of the reactions, compression positive.
        assert entry["values"]["axial_force"] == -pile["head"]["pile"]["force"]["fx"]
        assert entry["head"]["pile"]["fx"] == -pile["head"]["pile"]["force"]["fx"]
        assert entry["values"]["moment_max"] == max(abs(v) for v in
                                                    pile["profile"]["values"]["moment_yz"])
        profile = entry["profile"]
        n = len(pile["profile"]["x"])
        assert len(profile["depth"]) == n and len(profile["shape"]["dx"]) == n
        # The head moves with the cap; global and pile axes agree there.
        head = pile["head"]["global"]["displacement"]
        assert profile["shape"]["dy"][0] == pytest.approx(head["uy"], rel=1e-6, abs=1e-12)
        # Without the axial load variation: the head's axial force all along (the
        # charts' series to seven digits).
        assert profile["series"]["axial_force"] == pytest.approx([entry["head"]["pile"]["fx"]] * n,
                                                                 rel=1e-6)
    assert data["default"] == {"analysis": "case 1", "quantity": "utilization",
                               "pile": data["default"]["pile"]}
    json.dumps(data, allow_nan=False)  # nothing a browser cannot read


@pytest.mark.parametrize("name", ["pile_group_3d", "pile_group_2d"])
def test_a_model_before_any_run(name, run3d, run2d):
    """The preview of a model has its geometry and the loads at the origin
    that the engine balances, and no results."""
    run = run3d if name == "pile_group_3d" else run2d
    data = model_view_data(zanto.Model.from_deck(example(f"{name}.dat")))
    ran = view_data(run, zanto.Model.from_deck(example(f"{name}.dat")))
    for key in ("dimensions", "units", "soil", "ground", "cap"):
        assert data[key] == ran[key], key
    for mine, theirs in zip(data["piles"], ran["piles"]):
        assert mine["group"] == theirs["group"] and mine["diameter"] == theirs["diameter"]
        for end in ("head", "tip"):
            assert mine[end] == pytest.approx(theirs[end], abs=1e-9)
    analyses = {a["id"]: a for a in ran["analyses"]}
    assert [a["id"] for a in data["analyses"]] == [i for i in analyses if "envelope" not in i]
    for a in data["analyses"]:
        assert a["piles"] == [] and a["displacement"] is None
        assert a["load"] == pytest.approx(analyses[a["id"]]["load"], abs=1e-9)
    assert data["quantities"] == []


def test_a_colouring_quantity_is_added_by_data(run2d):
    ratio = PileQuantity("utilization", "Largest utilization", "ratio", "ratio",
                         lambda p: abs(p["head"]["pile"]["fx"]) / 1000.0)
    nothing = PileQuantity("nothing", "Known for no pile", "force", "sequential", lambda p: None)
    data = view_data(run2d, None, quantities=[ratio, nothing])
    assert data["quantities"] == [{"key": "utilization", "label": "Largest utilization",
                                   "unit": "", "scale": "ratio"}]
    for a in data["analyses"]:
        for p in a["piles"]:
            assert p["values"] == {"utilization": abs(p["head"]["pile"]["fx"]) / 1000.0}
    page = report.render(run2d, quantities=[ratio])
    embedded = re.search(r'id="zanto-data">(.*?)</script>', page, re.S).group(1)
    assert json.loads(embedded)["quantities"][0]["key"] == "utilization"


def test_the_page_holds_everything_and_loads_nothing(run3d):
    page = report.render(run3d, written="December 1, 2026, 10:00")
    parsed = page_of(page)
    assert [u for u in parsed.urls if not u.startswith("#")] == []
    assert not re.search(r"url\(\s*['\"]?https?:", page)
    assert "Content-Security-Policy" in page and "default-src 'none'" in page
    assert page.count("<script") == 2  # the data and the bundle, both inline
    order = [page.index(f'id="{i}"') for i in ("title-block", "model", "view3d", "results",
                                                "profiles", "stiffness", "verification")]
    assert order == sorted(order)
    # The cap displacement and the axial forces of the first analysis.
    text = parsed.ids["analysis-case-1"]
    d = run3d.analysis("case 1")["cap"]["displacement"]
    floor = numbers.floor_of([d["ux"], d["uy"], d["uz"]])
    for k in ("ux", "uy", "uz"):
        assert numbers.text(d[k], floor) in text
    assert numbers.text(d["uz"], floor) == "0"  # 3E-19 m of noise
    for p in run3d.analysis("case 1")["piles"]:
        assert numbers.text(-p["head"]["pile"]["force"]["fx"]) in text
    assert "The verification manual reruns 18 reference cases" in parsed.ids[
        "verification-statement"]
    assert parsed.ids["run-status"].strip() == "0: ANALYSIS COMPLETED"


def test_failed_analyses_and_warnings_stand_out(run_overloaded):
    page = report.render(run_overloaded)
    parsed = page_of(page)
    assert "1 of 1 analyses did not complete: case 1" in parsed.ids["run-status"]
    assert 'class="status-failed" id="run-status"' in page
    status = re.search(r'<table id="status-table">.*?</table>', page, re.S).group(0)
    assert '<td class="num failed">2</td>' in status
    assert "APPARENT FAILURE IN BEARING" in page
    assert "A solution for part of the load only" in page
    assert list(run_overloaded.warnings["analysis"].unique()) == ["case 1"]


def test_embedded_cap_passive_resistance(run_embedded):
    passive = run_embedded.passive_resistance.set_index("analysis")
    assert list(passive.index) == ["case 1", "case 2", "combination 1"]
    data = view_data(run_embedded, zanto.Model.from_deck(example("pile_group_3d_embedded.dat")))
    assert data["cap"]["kind"] == "embedded"
    case2 = next(a for a in data["analyses"] if a["id"] == "case 2")
    assert case2["passive"]["y"] == passive.loc["case 2", "y"]
    page = report.render(run_embedded)
    table = page_of(page).ids["passive-case-2"]
    assert numbers.text(passive.loc["case 2", "y"], 0.0) in table
    # Load = piles + passive: the table's balance is that of the engine.
    piles_y = sum(-p["head"]["global"]["force"]["fy"]
                  for p in run_embedded.analysis("case 2")["piles"])
    assert 360.0 - piles_y - passive.loc["case 2", "y"] == pytest.approx(0.0, abs=0.5)


def test_flexible_cap_plate(run_flexible):
    plate = run_flexible.plate("case 2")
    assert len(plate["nodes"]["y"]) == 93 and len(plate["elements"]) == 24
    assert all(len(e) == 8 for e in plate["elements"])
    assert plate["load_fraction"] == 1.0
    assert min(plate["nodes"]["y"]) == -3.3 and max(plate["nodes"]["z"]) == 2.1
    assert len(plate["pile_heads"]) == 6
    # The forces the piles exert on the plate balance the applied load.
    for k in ("fx", "fy", "fz"):
        total = sum(h["force"][k] for h in plate["pile_heads"])
        assert total == pytest.approx(-plate["applied_load"][k], abs=1e-3 * 360.0)
    assert run_flexible.plate("case 1")["displacement"]["ux"][46] > 0.0  # settles
    data = view_data(run_flexible, zanto.Model.from_deck(example(
        "pile_group_3d_flexible_cap.dat")))
    assert data["cap"]["kind"] == "flexible"
    a = data["analyses"][1]
    assert a["plate"]["elements"] == plate["elements"]
    assert len(a["piles"]) == 6 and all(p["profile"] is None for p in a["piles"])
    assert a["displacement"] == plate["origin"]
    page = report.render(run_flexible)
    text = page_of(page).ids["analysis-case-2"]
    floor = numbers.floor_of([plate["origin"][k] for k in ("ux", "uy", "uz")])
    assert numbers.text(plate["origin"]["uy"], floor) in text
    assert "Stress resultants of the plate" in page


def test_two_dimensional_rows(run2d):
    data = view_data(run2d, None)
    assert data["dimensions"] == 2 and [p["piles"] for p in data["piles"]] == [3, 3, 3]
    assert {k for k in data["analyses"][0]["piles"][0]["profile"]["series"]} == {
        "deflection.y", "moment.y", "shear.y", "soil_reaction.y", "slope.y", "axial_force"}
    page = report.render(run2d)
    text = page_of(page).ids["analysis-combination-1"]
    assert "Sum, moved to the origin" in text  # three piles per row counted
    load = run2d.analysis("combination 1")["cap"]["load"]
    assert numbers.text(load["fx"], numbers.floor_of(load.values())) in text


def test_stiffness_estimations(engine, tmp_path):
    deck = SOURCE_DIR / "examples" / "verification" / "14_stiffness_matrices.dat"
    run = zanto.run(deck, out=tmp_path / "run", engine=engine)
    page = report.render(run)
    parsed = page_of(page)
    assert "Cap flexibility: force x" in page
    assert "Cap stiffness matrix, level 1" in page and "Foundation stiffness matrix, point 1" in page
    k = run.analysis("case 2")["estimation"]["foundation_stiffness"][0]["stiffness"]
    text = parsed.ids["stiffness"]
    assert numbers.text(k[0][0]) in text and numbers.text(k[5][5]) in text


def test_report_commands(run2d, engine, tmp_path):
    out = tmp_path / "html" / "r.html"
    done = subprocess.run([sys.executable, "-m", "zanto", "report", str(run2d.folder), "--html",
                           str(out)], env=environment(ZANTO_BIN=engine), capture_output=True,
                          text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == str(out) and out.read_text().startswith("<!DOCTYPE html>")

    run = tmp_path / "run"
    done = subprocess.run([engine, "run", str(example("pile_group_2d.dat")), "--out", str(run),
                           "--report"], env=environment(ZANTO_PYTHON=sys.executable),
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert f"  Report HTML : {run / 'report.html'}\n" in done.stdout
    assert "zanto-data" in (run / "report.html").read_text()

    # zanto report: the same, through the package.
    done = subprocess.run([engine, "report", str(run), "--html", str(tmp_path / "c.html")],
                          env=environment(ZANTO_PYTHON=sys.executable), capture_output=True,
                          text=True)
    assert done.returncode == 0, done.stderr
    assert (tmp_path / "c.html").is_file()
    done = subprocess.run([engine, "report", str(run)],
                          env=environment(ZANTO_PYTHON="/bin/false"), capture_output=True,
                          text=True)
    assert done.returncode == 74
    assert "no Python with the package zanto" in done.stderr


def test_a_model_gone_since_the_run_leaves_its_tables_out(run2d, tmp_path):
    data = dict(run2d.to_dict())
    data["run"] = dict(data["run"], input=str(tmp_path / "gone.dat"))
    moved = zanto.Run(data, run2d.folder)
    page = report.render(moved)
    assert "could not be read again for this report" in page
    assert "gone.dat is no longer there" in page
    assert page_of(page).ids["analysis-case-1"]  # the results stand


def test_a_run_that_ended_in_error_has_a_report(engine, tmp_path):
    deck = tmp_path / "bad.dat"
    deck.write_text("A MODEL CUT SHORT\nLINE 2\n* CONTROL\n2 3 0 0 0\n")
    with pytest.raises(zanto.RunFailed) as failed:
        zanto.run(deck, out=tmp_path / "run", engine=engine)
    assert failed.value.status == 42
    run = zanto.load(tmp_path / "run", engine=engine)
    page = report.render(run)
    parsed = page_of(page)
    assert parsed.ids["run-status"].startswith("42: ERROR IN ANALYSIS")
    assert "expected an integer" in parsed.ids["log-tail"]
    assert "could not be read again for this report" in page


def test_missing_bundle_is_named(run2d, monkeypatch, tmp_path):
    monkeypatch.setattr(assets, "_candidates", lambda engine: [tmp_path])
    with pytest.raises(report.ReportError, match="browser bundle \\(zanto-report.js\\) was not "
                                                 "found"):
        report.render(run2d)


def test_run_files_read_nothing_from_an_empty_folder(tmp_path):
    assert run_files.read_plate(tmp_path) == {}
    assert run_files.read_passive(tmp_path) == {}
    assert run_files.read_warnings(tmp_path) == []
    assert run_files.read_analysis_date(tmp_path) is None
    # A line of a megabyte is cut, not held.
    (tmp_path / "runtime.log").write_text("x" * (1 << 20) + "\n** WARNING ** ONE\n")
    assert run_files.read_warnings(tmp_path) == [{"analysis": None, "text": "WARNING: ONE"}]


def test_settlement_with_the_axial_interaction(engine, tmp_path, run2d):
    model = zanto.Model.from_deck(example("pile_group_2d.dat")).axial_interaction()
    run = zanto.run(model, out=tmp_path / "run", engine=engine)
    page = report.render(run)
    table = page_of(page).ids["settlement-case-1"]
    s = run.settlement[run.settlement.analysis == "case 1"]
    assert len(s) == 3
    floor = numbers.floor_of(list(s.own) + list(s.interaction) + list(s.total))
    assert numbers.text(s.total.iloc[0], floor) in table
    ratio = run.group_settlement.loc["case 1", "ratio"]
    assert f"group settlement ratio {ratio:.3g}" in page and ratio > 1.0
    # The 3D view colours the rows by their settlement.
    data = view_data(run, model)
    assert {"settlement", "interaction_settlement"} <= {q["key"] for q in data["quantities"]}
    case1 = next(a for a in data["analyses"] if a["id"] == "case 1")
    assert [p["values"]["settlement"] for p in case1["piles"]] == pytest.approx(list(s.total))
    assert "settlement" not in {q["key"] for q in view_data(run2d, None)["quantities"]}
