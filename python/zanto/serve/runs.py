"""The runs of the server. Each run has a fresh folder of its own under the
workspace's run folder, ``.zanto-runs/<id>/``: the deck as it was when the
run started (``model.dat``), the run folder that ``zanto run`` fills
(``run/``), the results as JSON (``results.json``) and the run's record
(``state.json``), so that a run outlives the page that started it and the
server itself. The engine runs as a subprocess (``zanto run``), never
through a shell; the progress is read from the files the engine keeps for
its front end, and a stop is a stop request written into its stop file."""

from __future__ import annotations

import asyncio
import datetime
import io
import json
import os
import secrets
import shutil
import sys
import time
import zipfile
from pathlib import Path
from typing import Dict, List, Optional

from .. import run_files
from ..engine import EXIT_ANALYSES_FAILED, EXIT_OK
from .progress import fraction_done, parse_progress

# Exit status of zanto run after a stop request (the engine's run status).
EXIT_STOPPED = 4
POLL_SECONDS = 0.25
WARNINGS_SECONDS = 2.0
# What is kept of the engine's messages on stderr for the run's record.
STDERR_KEPT = 16 * 1024

STATES = ("running", "completed", "stopped", "failed")


def _now() -> str:
    return datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds")


def _counts(deck: Path):
    """The numbers of load cases and combinations of a deck, for the progress
    bar; (0, 0) when the deck does not read (the run will say why)."""
    try:
        from ..model import Model
        model = Model.from_deck(deck)
        return len(model.load_cases), len(model.combinations)
    except Exception:  # any fault of the deck is the run's to report
        return 0, 0


class Run:
    def __init__(self, folder: Path, source: str):
        self.id = folder.name
        self.folder = folder
        self.source = source
        self.state = "running"
        self.exit_status: Optional[int] = None
        self.started = _now()
        self.ended: Optional[str] = None
        self.cases = 0
        self.combinations = 0
        self.progress: Optional[dict] = None
        self.warnings: List[dict] = []
        self.analyses: List[dict] = []
        self.message = ""
        self.stop_requested = False
        self.process: Optional[asyncio.subprocess.Process] = None
        self.lock = asyncio.Lock()  # one writer of the report at a time
        self._log_size = -1
        self._log_read = 0.0

    @property
    def deck(self) -> Path:
        return self.folder / "model.dat"

    @property
    def run_dir(self) -> Path:
        return self.folder / "run"

    @property
    def results(self) -> Path:
        return self.folder / "results.json"

    def to_dict(self) -> dict:
        return {"id": self.id, "source": self.source, "state": self.state,
                "exit_status": self.exit_status, "started": self.started, "ended": self.ended,
                "analyses_total": self.cases + self.combinations, "load_cases": self.cases,
                "combinations": self.combinations, "progress": self.progress,
                "fraction": fraction_done(self.progress, self.cases, self.combinations)
                if self.state == "running" else (1.0 if self.state == "completed" else None),
                "stop_requested": self.stop_requested, "warnings": self.warnings,
                "analyses": self.analyses, "message": self.message}

    def save(self) -> None:
        record = self.to_dict()
        scratch = self.folder / "state.json.tmp"
        scratch.write_text(json.dumps(record, indent=1), encoding="utf-8")
        os.replace(scratch, self.folder / "state.json")

    @classmethod
    def load(cls, folder: Path) -> Optional["Run"]:
        try:
            record = json.loads((folder / "state.json").read_text(encoding="utf-8"))
        except (OSError, ValueError):
            return None
        run = cls(folder, record.get("source", ""))
        for key in ("state", "exit_status", "started", "ended", "warnings", "analyses",
                    "message", "progress", "stop_requested"):
            if key in record:
                setattr(run, key, record[key])
        run.cases, run.combinations = record.get("load_cases", 0), record.get("combinations", 0)
        if run.state == "running":  # the server ended while it ran
            run.state, run.message = "failed", "the server ended during the run"
        return run

    def poll(self, final: bool = False) -> None:
        """Reads what the engine wrote since the last poll; ``final`` once it
        has ended."""
        work = self.run_dir / "work"
        if self.stop_requested:
            # zanto run clears its run folder before the engine starts (and
            # the engine's first poll makes an empty file): a request written
            # before then is written again.
            try:
                asked = (work / "stop.txt").read_text(encoding="ascii").strip() == "1"
            except (OSError, UnicodeDecodeError):
                asked = False
            if not asked:
                self._write_stop()
        try:
            record = parse_progress((work / "progress.txt").read_text(encoding="latin-1"))
        except OSError:
            record = None
        if record is not None:
            self.progress = record
        try:
            size = (self.run_dir / run_files.RUNTIME_LOG).stat().st_size
        except OSError:
            size = -1
        # The log grows at every iteration; its warnings are read again now
        # and then, not at every poll.
        now = time.monotonic()
        if size != self._log_size and (final or now - self._log_read >= WARNINGS_SECONDS):
            self._log_size, self._log_read = size, now
            self.warnings = run_files.read_warnings(self.run_dir)

    def request_stop(self) -> bool:
        """Writes the stop request the engine polls; False when the run is over."""
        if self.state != "running":
            return False
        self._write_stop()
        self.stop_requested = True
        return True

    def _write_stop(self) -> None:
        work = self.run_dir / "work"
        work.mkdir(parents=True, exist_ok=True)
        (work / "stop.txt").write_text("1\n", encoding="ascii")


class Runs:
    """Every run of the workspace, by id."""

    def __init__(self, root: Path, engine: str):
        self.root = root
        self.engine = engine
        self.runs: Dict[str, Run] = {}
        self.tasks = set()
        if root.is_dir():
            for folder in sorted(root.iterdir()):
                run = Run.load(folder) if folder.is_dir() else None
                if run is not None:
                    self.runs[run.id] = run

    def get(self, run_id: str) -> Optional[Run]:
        return self.runs.get(run_id)

    def _fresh_folder(self) -> Path:
        self.root.mkdir(parents=True, exist_ok=True)
        while True:
            stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
            folder = self.root / f"{stamp}-{secrets.token_hex(3)}"
            try:
                folder.mkdir()  # fails rather than share a folder with another run
                return folder
            except FileExistsError:
                continue

    async def start(self, deck: bytes, source: str) -> Run:
        folder = self._fresh_folder()
        run = Run(folder, source)
        run.deck.write_bytes(deck)
        run.cases, run.combinations = await asyncio.to_thread(_counts, run.deck)
        run.save()
        self.runs[run.id] = run
        task = asyncio.ensure_future(self._follow(run))
        self.tasks.add(task)
        task.add_done_callback(self.tasks.discard)
        return run

    async def _follow(self, run: Run) -> None:
        try:
            run.process = await asyncio.create_subprocess_exec(
                self.engine, "run", "--quiet", "--summary", "none", "--out", str(run.run_dir),
                "--json", str(run.results), str(run.deck),
                stdin=asyncio.subprocess.DEVNULL, stdout=asyncio.subprocess.DEVNULL,
                stderr=asyncio.subprocess.PIPE, cwd=str(run.folder))
        except OSError as error:
            run.state, run.ended = "failed", _now()
            run.message = f"the engine did not start: {error}"
            run.save()
            return
        stderr = asyncio.ensure_future(run.process.stderr.read())
        ended = asyncio.ensure_future(run.process.wait())
        while not ended.done():
            await asyncio.wait({ended}, timeout=POLL_SECONDS)
            run.poll()
        run.poll(final=True)
        said = (await stderr)[-STDERR_KEPT:].decode("utf-8", "replace")
        run.exit_status = run.process.returncode
        run.process = None
        run.analyses = await asyncio.to_thread(self._analyses, run)
        if run.exit_status in (EXIT_OK, EXIT_ANALYSES_FAILED):
            run.state = "completed"
        elif run.exit_status == EXIT_STOPPED:
            run.state = "stopped"
        else:
            run.state = "failed"
        lines = [line for line in said.splitlines() if line.strip()]
        run.message = lines[-1] if lines and run.state != "completed" else ""
        run.ended = _now()
        run.save()

    def _analyses(self, run: Run) -> List[dict]:
        """The case statuses of the results; the results are exported again
        when the run wrote none (a stopped run)."""
        if not run.results.is_file() and (run.run_dir / "work" / "Names.dat").is_file():
            self.export(run, ["--json", str(run.results)])
        try:
            data = json.loads(run.results.read_text(encoding="utf-8"))
        except (OSError, ValueError):
            return []
        return [{"id": a.get("id"), "name": (a.get("name") or "").strip(),
                 "status": (a.get("status") or {}).get("code"),
                 "text": (a.get("status") or {}).get("text")} for a in data.get("analyses", [])]

    def export(self, run: Run, options: List[str]) -> bool:
        import subprocess
        done = subprocess.run([self.engine, "export", *options, str(run.run_dir)],
                              stdin=subprocess.DEVNULL, capture_output=True, check=False)
        return done.returncode == 0

    def csv_zip(self, run: Run) -> Optional[bytes]:
        folder = run.folder / "csv"
        if folder.is_dir():
            shutil.rmtree(folder)
        if not self.export(run, ["--csv", str(folder)]):
            return None
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
            for path in sorted(folder.rglob("*.csv")):
                z.write(path, path.relative_to(folder).as_posix())
        return out.getvalue()

    async def report(self, run: Run, pdf: bool) -> Path:
        """The run's report, written on first request (HTML, or PDF)."""
        target = run.run_dir / ("report.pdf" if pdf else "report.html")
        async with run.lock:
            if target.is_file():
                return target
            args = [sys.executable, "-m", "zanto", "report", str(run.run_dir), "--quiet"]
            if run.results.is_file():
                args += ["--json", str(run.results)]
            args += ["--pdf", str(target)] if pdf else ["--html", str(target)]
            env = dict(os.environ, ZANTO_BIN=self.engine)
            package = str(Path(__file__).resolve().parents[2])
            env["PYTHONPATH"] = os.pathsep.join(p for p in (package, env.get("PYTHONPATH")) if p)
            process = await asyncio.create_subprocess_exec(
                *args, stdin=asyncio.subprocess.DEVNULL, stdout=asyncio.subprocess.DEVNULL,
                stderr=asyncio.subprocess.PIPE, env=env, cwd=str(run.folder))
            _, said = await process.communicate()
            if process.returncode != 0 or not target.is_file():
                lines = said.decode("utf-8", "replace").strip().splitlines()
                raise RuntimeError(lines[-1] if lines else "the report could not be written")
            return target

    async def close(self) -> None:
        """Stops the runs still going (the server is ending) and waits for them."""
        for run in self.runs.values():
            run.request_stop()
        if self.tasks:
            await asyncio.wait(self.tasks, timeout=30)
