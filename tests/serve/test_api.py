"""The JSON API of `zanto serve`: checks, runs to completion, progress while
running, a stop, results as `zanto export` writes them, runs side by side,
and the refusals (paths out of the workspace, oversize bodies, malformed
decks), after each of which the server still answers."""

import io
import json
import os
import subprocess
import sys
import time
import zipfile
from pathlib import Path

import pytest

from conftest import SOURCE, start_server

EXAMPLES = SOURCE / "examples"
ENGINE = os.environ.get("ZANTO_BIN")


def example(name: str) -> str:
    return (EXAMPLES / name).read_text(encoding="utf-8")


def edit(text: str, line: int, old: str, new: str) -> str:
    lines = text.split("\n")
    assert old in lines[line - 1], lines[line - 1]
    lines[line - 1] = lines[line - 1].replace(old, new, 1)
    return "\n".join(lines)


def grid_model(n: int) -> str:
    """A grid of n x n piles whose one case goes up in 1 % steps: long enough
    to be watched and stopped."""
    text = subprocess.run([sys.executable, str(SOURCE / "tools" / "grid-model.py"), str(n)],
                          capture_output=True, text=True, check=True).stdout
    lines = text.split("\n")
    at = next(i for i, l in enumerate(lines) if l.startswith("* LOAD CASES"))
    tolerances = lines[at + 3].split()
    assert len(tolerances) == 4, lines[at + 3]
    lines[at + 3] = " ".join(tolerances[:2] + ["0.01", "0.001"])
    return "\n".join(lines)


def engine_export(run_dir: Path, tmp_path: Path) -> dict:
    out = tmp_path / "export.json"
    subprocess.run([ENGINE or "zanto", "export", "--json", str(out), str(run_dir)], check=True,
                   capture_output=True)
    return json.loads(out.read_text(encoding="utf-8"))


# Checks -------------------------------------------------------------------------

def test_check_gives_values_and_diagnostics_by_line(client):
    status, clean, _ = client.post("/api/check", {"text": example("pile_group_2x2_sand.dat")})
    assert status == 200
    assert clean["read"] and clean["error"] is None and clean["warnings"] == []
    length = next(f for f in clean["fields"] if f["field"] == "length")
    assert [length[k] for k in ("line", "column", "text", "unit")] == [41, 4, "15.0", "m"]
    soil = next(f for f in clean["fields"] if f["field"] == "soil model code")
    assert soil["meaning"] == "sand, API criteria"
    assert {"code": 1, "meaning": "soft clay"} in soil["codes"]

    # A thousands separator in a load, and piles below the soil.
    text = edit(example("pile_group_2x2_sand.dat"), 17, "2000.0 150.0", "2,000.0 150.0")
    text = edit(text, 41, "60 15.0 1", "60 25.0 1")
    status, checked, _ = client.post("/api/check", {"text": text})
    assert status == 200 and checked["read"]
    lines = {w["line"]: w["text"] for w in checked["warnings"]}
    assert "read as two values" in lines[17]
    assert "below the bottom of the deepest soil layer" in " ".join(lines.values())

    # A deck the reader refuses is a diagnostic with its line, not a fault.
    status, refused, _ = client.post("/api/check", {"text": edit(
        example("pile_group_2x2_sand.dat"), 41, "60 15.0 1", "60 15,000.0 1")})
    assert status == 200 and not refused["read"]
    assert refused["error"]["line"] == 41 and "pile type" in refused["error"]["text"]
    for garbage in ("", "\x00\xff not a deck at all\n" * 3, "x" * 5000):
        status, answer, _ = client.post("/api/check", {"text": garbage})
        assert status == 200 and answer["read"] is False and answer["error"]["text"]


def test_check_gives_the_builders_default_of_a_field_but_none_of_the_models_data(client):
    def defaults(text):
        _, checked, _ = client.post("/api/check", {"text": text})
        return {f["field"]: f.get("default") for f in checked["fields"]}

    kn = defaults(example("pile_group_2x2_sand.dat"))
    assert kn["load increment factor"] == "0.25"
    assert kn["group reduction option"] == "1"
    assert kn["pile deflection tolerance"] == "1.0E-08"  # metres, as the deck
    # A pile's length, a load, a count are the model's own.
    for data in ("length", "vertical force Fx", "number of pile groups", "title line 1"):
        assert kn[data] is None, data
    # In pounds and inches a value with a unit has no default in metres.
    lb = defaults(edit(example("pile_group_2x2_sand.dat"), 4, "2 3", "1 3"))
    assert lb["load increment factor"] == "0.25" and lb["pile deflection tolerance"] is None


@pytest.mark.parametrize("body, status", [
    (b"not json", 400), (b"[1, 2]", 400), (b'{"text": 12}', 400), (b'{"path": "missing.dat"}', 404),
])
def test_malformed_requests_are_refused(client, body, status):
    got, answer, _ = client.request("POST", "/api/check", raw=body)
    assert got == status and answer["error"]


def test_requests_another_site_could_send_are_refused(client):
    """A plain-text body (which a page of another site may post without the
    server's consent) and a Host that is not this machine (a name rebound
    to 127.0.0.1)."""
    import urllib.error
    import urllib.request
    cases = [({"Content-Type": "text/plain"}, b'{"text": "x"}', 415),
             ({"Content-Type": "application/x-www-form-urlencoded"}, b"text=x", 415),
             ({"Content-Type": "application/json", "Host": "evil.example:8040"},
              b'{"text": "x"}', 403)]
    for headers, body, status in cases:
        req = urllib.request.Request(client.url + "/api/runs", data=body, method="POST",
                                     headers=headers)
        with pytest.raises(urllib.error.HTTPError) as refused:
            urllib.request.urlopen(req, timeout=60)
        assert refused.value.code == status, headers
    req = urllib.request.Request(client.url + "/api/models", headers={"Host": "localhost:1"})
    with urllib.request.urlopen(req, timeout=60) as answer:
        assert answer.status == 200


def test_wizard_builds_a_deck_the_engine_reads(client):
    status, built, _ = client.post("/api/wizard", {"rows": 2, "columns": 3, "pile_length": 12})
    assert status == 200
    _, checked, _ = client.post("/api/check", {"text": built["text"]})
    assert checked["read"] and checked["warnings"] == []
    count = [f for f in checked["fields"]
             if f["section"] == "PILE GROUPS" and f["kind"] == "integer"]
    assert count[0]["text"] == "6"
    for values in ({"rows": 0}, {"spacing": "wide"}, {"layers": []},
                   {"layers": [{"soil": "peat", "thickness": 3}]}):
        status, answer, _ = client.post("/api/wizard", values)
        assert status == 400 and answer["error"], values


def test_preview_is_the_model_of_the_3d_view(client):
    _, preview, _ = client.post("/api/preview", {"text": example("pile_group_3d.dat")})
    view = preview["view"]
    assert len(view["piles"]) == 6 if "piles" in view else view["analyses"]
    assert [a["id"] for a in view["analyses"]][:1] == ["case 1"]
    _, broken, _ = client.post("/api/preview", {"text": "nothing"})
    assert broken["error"]


# Decks of the workspace ---------------------------------------------------------

def test_models_are_saved_without_overwriting_a_changed_file(client, workspace):
    text = example("pile_group_2x2_sand.dat")
    status, saved, _ = client.put("/api/models/decks/a.dat", {"text": text, "version": None})
    assert status == 200 and (workspace / "decks" / "a.dat").read_text() == text
    status, listed, _ = client.get("/api/models")
    assert "decks/a.dat" in [m["path"] for m in listed["models"]]
    _, opened, _ = client.get("/api/models/decks/a.dat")
    assert opened["text"] == text and opened["version"] == saved["version"]

    _, stat, _ = client.get("/api/models/decks/a.dat?stat=1")
    assert (stat["exists"], stat["version"]) == (True, saved["version"])
    _, stat, _ = client.get("/api/models/decks/new.dat?stat=1")
    assert (stat["exists"], stat["version"]) == (False, None)

    # A new file over an existing one, and a save over a file changed on disk.
    status, _, _ = client.put("/api/models/decks/a.dat", {"text": "x", "version": None})
    assert status == 409
    (workspace / "decks" / "a.dat").write_text(text + "\n")
    status, conflict, _ = client.put("/api/models/decks/a.dat",
                                     {"text": text + "* edited\n", "version": opened["version"]})
    assert status == 409 and conflict["conflict"]
    assert (workspace / "decks" / "a.dat").read_text() == text + "\n"
    status, _, _ = client.put("/api/models/decks/a.dat",
                              {"text": text + "* edited\n", "version": None, "overwrite": True})
    assert status == 200 and (workspace / "decks" / "a.dat").read_text().endswith("* edited\n")
    status, _, _ = client.put("/api/models/decks/a.txt", {"text": text, "version": None})
    assert status == 400


def test_paths_out_of_the_workspace_are_refused(client, workspace, tmp_path):
    outside = tmp_path / "secret.dat"
    outside.write_text("secret")
    (workspace / "link.dat").symlink_to(outside)
    (workspace / "linked").symlink_to(tmp_path, target_is_directory=True)
    cases = [
        ("GET", "/api/models/..%2F..%2Fsecret.dat", 400),
        ("GET", "/api/models/decks/..%2F..%2Fsecret.dat", 400),
        ("GET", "/api/models/%2Fetc%2Fpasswd", 400),
        ("GET", "/api/models/link.dat", 403),
        ("GET", "/api/models/link.dat?stat=1", 403),
        ("GET", "/api/models/linked/secret.dat", 403),
        ("PUT", "/api/models/linked/new.dat", 403),
        ("PUT", "/api/models/..%2Fescape.dat", 400),
        ("GET", "/api/models/.zanto-runs%2Fx.dat", 403),
    ]
    for method, path, status in cases:
        got, answer, _ = client.request(method, path, {"text": "x", "version": None}
                                        if method == "PUT" else None)
        assert got == status and answer["error"], (method, path, got)
    got, _, _ = client.post("/api/runs", {"path": "../secret.dat"})
    assert got == 400
    got, _, _ = client.post("/api/runs", {"path": "link.dat"})
    assert got == 403
    assert not (tmp_path / "new.dat").exists() and not (workspace.parent / "escape.dat").exists()
    _, listed, _ = client.get("/api/models")
    assert "link.dat" not in [m["path"] for m in listed["models"]]


def test_oversize_bodies_are_refused(client):
    big = b'{"text": "' + b"1" * (6 * 1024 * 1024) + b'"}'
    for method, path in (("POST", "/api/check"), ("POST", "/api/runs"),
                         ("PUT", "/api/models/big.dat")):
        status, _, _ = client.request(method, path, raw=big)
        assert status == 413, path


# Runs -------------------------------------------------------------------------------

def test_a_run_completes_with_the_results_of_zanto_export(client, workspace, tmp_path):
    client.put("/api/models/two.dat", {"text": example("pile_group_2x2_sand.dat"),
                                       "version": None, "overwrite": True})
    status, started, _ = client.post("/api/runs", {"path": "two.dat"})
    assert status == 201
    record = client.wait(started["id"])
    assert (record["state"], record["exit_status"]) == ("completed", 0)
    assert record["source"] == "two.dat" and record["fraction"] == 1.0
    assert [(a["id"], a["status"]) for a in record["analyses"]] == [("case 1", 1)]

    folder = workspace / ".zanto-runs" / started["id"]
    _, results, _ = client.get(f"/api/runs/{started['id']}/results")
    assert results == engine_export(folder / "run", tmp_path)

    status, html, headers = client.get(f"/api/runs/{started['id']}/report")
    assert status == 200 and headers.get_content_type() == "text/html"
    assert b"<html" in html[:500].lower() and b"zanto-data" in html
    status, printed, headers = client.get(f"/api/runs/{started['id']}/report.pdf")
    assert status == 200 and printed.startswith(b"%PDF")
    assert "attachment" in headers["Content-Disposition"]
    status, deck, _ = client.get(f"/api/runs/{started['id']}/deck")
    assert status == 200 and deck.decode() == example("pile_group_2x2_sand.dat")
    status, archive, _ = client.get(f"/api/runs/{started['id']}/csv.zip")
    names = zipfile.ZipFile(io.BytesIO(archive)).namelist()
    assert status == 200 and any(n.endswith(".csv") for n in names)

    # The record outlives the server: another one over the workspace lists it.
    process, url = start_server(workspace)
    try:
        from conftest import Client
        _, again, _ = Client(url).get(f"/api/runs/{started['id']}")
        assert (again["state"], again["exit_status"]) == ("completed", 0)
    finally:
        process.terminate()
        process.wait(timeout=60)


def test_progress_is_seen_and_a_stop_ends_the_run_with_status_4(client):
    status, started, _ = client.post("/api/runs", {"text": grid_model(12), "name": "grid"})
    assert status == 201
    run_id = started["id"]
    seen = None
    end = time.monotonic() + 300
    while seen is None and time.monotonic() < end:
        _, record, _ = client.get(f"/api/runs/{run_id}")
        assert record["state"] == "running", record
        p = record["progress"]
        if p and p["kind"] == "iteration":
            seen = record
        time.sleep(0.05)
    assert seen, "no iteration seen in the progress"
    p = seen["progress"]
    assert (p["combination"], p["number"], p["total"]) == (False, 1, 1)
    assert p["step"] >= 1 and 0 < p["tcur"] <= 1 and p["iteration"] >= 1
    assert 0 <= seen["fraction"] < 1 and seen["analyses_total"] == 1

    status, _, _ = client.post(f"/api/runs/{run_id}/stop")
    assert status == 200
    record = client.wait(run_id)
    assert (record["state"], record["exit_status"]) == ("stopped", 4)
    status, _, _ = client.post(f"/api/runs/{run_id}/stop")
    assert status == 409
    status, html, _ = client.get(f"/api/runs/{run_id}/report")
    assert status == 200 and b"zanto-data" in html


def test_two_runs_at_once_keep_their_own_folders_and_results(client, workspace, tmp_path):
    ids = []
    for name in ("pile_group_3d.dat", "pile_group_2d.dat"):
        status, started, _ = client.post("/api/runs", {"text": example(name), "name": name})
        assert status == 201
        ids.append(started["id"])
    assert len(set(ids)) == 2
    records = [client.wait(i) for i in ids]
    assert [r["state"] for r in records] == ["completed", "completed"]
    for run_id, name in zip(ids, ("pile_group_3d", "pile_group_2d")):
        _, results, _ = client.get(f"/api/runs/{run_id}/results")
        assert results["model"]["title"][0] == example(name + ".dat").split("\n")[0][:80].strip()
        assert results == engine_export(workspace / ".zanto-runs" / run_id / "run", tmp_path)
    _, listed, _ = client.get("/api/runs")
    assert set(ids) <= {r["id"] for r in listed["runs"]}


def test_a_case_short_of_its_load_is_told_with_its_warnings(client):
    """A lateral load the piles cannot carry: the run completes (status 50)
    with the case's status and the warnings of the runtime log."""
    text = edit(example("pile_group_2x2_sand.dat"), 17, "2000.0 150.0", "2000.0 15000.0")
    _, started, _ = client.post("/api/runs", {"text": text})
    record = client.wait(started["id"])
    assert (record["state"], record["exit_status"]) == ("completed", 50)
    (case,) = record["analyses"]
    assert case["status"] == 2 and "OF THE TOTAL LOAD" in case["text"]
    texts = [w["text"] for w in record["warnings"]]
    assert any("APPARENT FAILURE" in t for t in texts)
    assert all(w["analysis"] == "case 1" for w in record["warnings"])
    assert len(texts) == len(set(texts))


def test_a_failing_run_is_a_state_not_a_fault(client):
    text = edit(example("pile_group_2x2_sand.dat"), 52, "0.0 20.0", "0.0 12.0")
    status, started, _ = client.post("/api/runs", {"text": text})
    assert status == 201
    record = client.wait(started["id"])
    assert record["state"] == "failed" and record["exit_status"] not in (0, 4, 50)
    assert record["message"]
    status, answer, _ = client.post("/api/runs", {"text": "not a deck"})
    record = client.wait(answer["id"])
    assert record["state"] == "failed"
    for path in ("/api/runs/nothing", "/api/runs/nothing/results", "/api/runs/nothing/report"):
        status, _, _ = client.get(path)
        assert status == 404


def test_the_server_listens_on_loopback_unless_told(workspace):
    process, url = start_server(workspace)
    process.terminate()
    process.wait(timeout=60)
    assert url.startswith("http://127.0.0.1:")
    process, url = start_server(workspace, "--host", "127.0.0.2")
    process.terminate()
    _, said = process.communicate(timeout=60)
    assert url.startswith("http://127.0.0.2:") and "warning: listening on 127.0.0.2" in said


def test_zanto_serve_ends_on_a_kill_with_its_runs_stopped(tmp_path):
    """The zanto command runs the server, hands it the kill, and the server
    stops the run still going before it ends."""
    from conftest import PYTHON, Client
    env = dict(os.environ, PYTHONPATH=str(PYTHON), ZANTO_PYTHON=sys.executable)
    process = subprocess.Popen([ENGINE or "zanto", "serve", "--port", "0", "--workspace",
                                str(tmp_path)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, env=env)
    line = process.stdout.readline()
    assert line.startswith("zanto serve: http://127.0.0.1:"), line + process.stderr.read()
    client = Client(line.split()[2])
    _, started, _ = client.post("/api/runs", {"text": grid_model(12)})
    end = time.monotonic() + 300
    progress = lambda: client.get(f"/api/runs/{started['id']}")[1]["progress"] or {}
    while progress().get("kind") != "iteration":
        assert time.monotonic() < end
        time.sleep(0.05)
    process.terminate()
    assert process.wait(timeout=120) == 0
    record = json.loads((tmp_path / ".zanto-runs" / started["id"] / "state.json").read_text())
    assert (record["state"], record["exit_status"]) == ("stopped", 4)
