"""The server of `zanto serve` started on a free port of 127.0.0.1 over a
scratch workspace, with the zanto of the build (ZANTO_BIN, set by ctest),
and a small client of its JSON API."""

import json
import os
import subprocess
import sys
import time
import urllib.error
import urllib.request
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parents[2]
PYTHON = SOURCE / "python"
sys.path.insert(0, str(PYTHON))


class Client:
    def __init__(self, url: str):
        self.url = url.rstrip("/")

    def request(self, method: str, path: str, body=None, raw: bytes = None, timeout=120):
        """(status, parsed JSON or bytes, headers)."""
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        req = urllib.request.Request(self.url + path, data=data, method=method)
        if data is not None:
            req.add_header("Content-Type", "application/json")
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                status, payload, headers = r.status, r.read(), r.headers
        except urllib.error.HTTPError as e:
            status, payload, headers = e.code, e.read(), e.headers
        if headers.get_content_type() == "application/json":
            payload = json.loads(payload)
        return status, payload, headers

    def get(self, path, **kw):
        return self.request("GET", path, **kw)

    def post(self, path, body=None, **kw):
        return self.request("POST", path, body if body is not None else {}, **kw)

    def put(self, path, body, **kw):
        return self.request("PUT", path, body, **kw)

    def wait(self, run_id: str, timeout=600):
        """The run's record once it has ended."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            _, record, _ = self.get(f"/api/runs/{run_id}")
            if record["state"] != "running":
                return record
            time.sleep(0.2)
        raise AssertionError(f"run {run_id} still going after {timeout} s")


def start_server(workspace: Path, *extra):
    env = dict(os.environ, PYTHONPATH=str(PYTHON), PYTHONDONTWRITEBYTECODE="1")
    process = subprocess.Popen(
        [sys.executable, "-m", "zanto", "serve", "--port", "0", "--workspace", str(workspace),
         *extra], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    line = process.stdout.readline()
    if not line.startswith("zanto serve: http://"):
        process.kill()
        raise AssertionError(f"the server did not start: {line}{process.stderr.read()}")
    return process, line.split()[2]


@pytest.fixture(scope="session")
def workspace(tmp_path_factory):
    return tmp_path_factory.mktemp("workspace")


@pytest.fixture(scope="session")
def server(workspace):
    process, url = start_server(workspace)
    yield Client(url), process
    process.terminate()
    process.wait(timeout=60)


@pytest.fixture
def client(server):
    """The client; after the test, the server still answers."""
    c, process = server
    yield c
    assert process.poll() is None, "the server ended"
    status, body, _ = c.get("/api/models")
    assert status == 200 and "models" in body
