"""Finding and running the ``zanto`` command.

The engine is found, in this order, through:

1. the ``engine`` argument of the call;
2. the ``ZANTO_BIN`` environment variable;
3. the build tree of the source checkout this package lives in
   (``build/release/frontend/zanto``, then ``build/asan/frontend/zanto``);
4. ``zanto`` on the ``PATH``.
"""

from __future__ import annotations

import os
import re
import shutil
import subprocess
from pathlib import Path
from typing import Optional, Sequence, Union

PathLike = Union[str, "os.PathLike[str]"]

ENV_VARIABLE = "ZANTO_BIN"

# Exit statuses of ``zanto run``: every analysis completed, or the run
# completed with some analyses that did not (their case status says why).
EXIT_OK = 0
EXIT_ANALYSES_FAILED = 50


_LOCATED = re.compile(r"\bline \d+")


class ZantoError(Exception):
    """The engine could not be found, or a command of it failed."""


class EngineNotFound(ZantoError):
    """No ``zanto`` command in any of the places searched."""


class RunFailed(ZantoError):
    """A run ended with an error status.

    ``status`` is the exit status of ``zanto`` (the engine's run status for
    errors of the engine, 4 after a stop request), ``stderr`` what it said,
    and ``run`` the results it wrote before it ended (a :class:`Run`), or
    None when it wrote none.
    """

    def __init__(self, status: int, stderr: str, run=None):
        lines = [line.strip() for line in stderr.splitlines() if line.strip()]
        detail = lines[-1] if lines else "no message"
        # The message that names the file, line and field comes before the
        # run status line; it is the one a user needs.
        located = [line for line in lines if _LOCATED.search(line)]
        if located and located[0] != detail:
            detail = f"{located[0]} ({detail})"
        super().__init__(f"zanto exited with status {status}: {detail}")
        self.status = status
        self.stderr = stderr
        self.run = run

    def __reduce__(self):
        # Crosses process boundaries (a pool of runs) with all it holds.
        return (type(self), (self.status, self.stderr, self.run))


def _build_tree_candidates() -> list:
    # The package sits in <checkout>/python/zanto when used from the sources.
    checkout = Path(__file__).resolve().parent.parent.parent
    return [checkout / "build" / kind / "frontend" / "zanto" for kind in ("release", "asan")]


def find_engine(engine: Optional[PathLike] = None) -> str:
    """The absolute path of the ``zanto`` command to run (see the module's
    order); a relative path given is taken from the current folder."""
    tried = []
    if engine is not None:
        path = Path(engine)
        if path.is_file() and os.access(path, os.X_OK):
            return os.path.abspath(path)
        raise EngineNotFound(f"the engine given is not an executable file: {engine}")
    from_env = os.environ.get(ENV_VARIABLE)
    if from_env:
        if Path(from_env).is_file() and os.access(from_env, os.X_OK):
            return os.path.abspath(from_env)
        raise EngineNotFound(f"${ENV_VARIABLE} names no executable file: {from_env}")
    tried.append(f"${ENV_VARIABLE} (not set)")
    for candidate in _build_tree_candidates():
        if candidate.is_file() and os.access(candidate, os.X_OK):
            return str(candidate)
        tried.append(str(candidate))
    on_path = shutil.which("zanto")
    if on_path:
        return on_path
    tried.append("zanto on the PATH")
    raise EngineNotFound("the zanto command was not found; tried: " + ", ".join(tried))


def call(args: Sequence[str], engine: Optional[PathLike] = None,
         timeout: Optional[float] = None, lock=None) -> subprocess.CompletedProcess:
    """Runs ``zanto ARGS`` and returns the finished process (text output).
    ``lock``, a held :class:`zanto.run_lock.RunLock`, is handed over to it."""
    command = [find_engine(engine), *[str(a) for a in args]]
    if lock is None:
        return subprocess.run(command, capture_output=True, text=True, timeout=timeout,
                              check=False)
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, check=False,
                          env=lock.child_env(), pass_fds=lock.pass_fds())
