"""One run at a time in a run folder.

Whoever writes into a run folder (``zanto run``, this package, a server)
first holds an exclusive ``flock`` on the file ``.zanto.lock`` in it and keeps
it until every file of the run is written. The file is never removed; it
holds the process id of its last holder, for the message that refuses a
second run. The lock ends with the process that holds it.

A holder that starts ``zanto run`` on its folder hands the lock over: the
child inherits the locked descriptor, named by the environment variable
``ZANTO_RUN_LOCK_FD`` (:meth:`RunLock.child_env` and :meth:`RunLock.pass_fds`),
and takes the lock through it instead of opening the file anew.

    with run_lock.acquire(folder):
        ...  # write into the folder, run zanto there

:func:`acquire` raises :class:`RunFolderBusy`, naming the folder, when
another run holds it (or waits for it with ``wait=True``).
"""

from __future__ import annotations

import errno
import fcntl
import os
from pathlib import Path
from typing import Dict, Tuple, Union

from .engine import ZantoError

LOCK_FILE = ".zanto.lock"
FD_VARIABLE = "ZANTO_RUN_LOCK_FD"


class RunFolderBusy(ZantoError):
    """Another run holds the run folder."""

    def __init__(self, folder: Path, holder: str = ""):
        super().__init__(f"the run folder {folder} is in use by another run{holder}; "
                         "wait for it to end or pass wait=True")
        self.folder = folder


class RunLock:
    """The lock of one run folder, held until :meth:`release` (or the end of
    the ``with`` block)."""

    def __init__(self, folder: Path, fd: int):
        self.folder = folder
        self.fd = fd

    def child_env(self, env: Dict[str, str] = None) -> Dict[str, str]:
        """The environment of a ``zanto run`` on this folder that takes the
        lock over."""
        child = dict(os.environ if env is None else env)
        child[FD_VARIABLE] = str(self.fd)
        return child

    def pass_fds(self) -> Tuple[int]:
        """For ``subprocess.run(..., pass_fds=lock.pass_fds())``."""
        return (self.fd,)

    def release(self) -> None:
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1

    def __enter__(self) -> "RunLock":
        return self

    def __exit__(self, *exc) -> None:
        self.release()


def _holder(fd: int) -> str:
    try:
        pid = int(os.pread(fd, 32, 0).decode("ascii", "replace").strip() or "0")
    except (OSError, ValueError):
        return ""
    return f" (process {pid})" if pid > 0 else ""


def acquire(folder: Union[str, "os.PathLike[str]"], wait: bool = False) -> RunLock:
    """Takes the lock of the run folder ``folder`` (made when missing); a
    context manager that lets go at its end."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    fd = os.open(folder / LOCK_FILE, os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o644)
    try:
        try:
            fcntl.flock(fd, fcntl.LOCK_EX if wait else fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError as e:
            if e.errno in (errno.EWOULDBLOCK, errno.EAGAIN):
                raise RunFolderBusy(folder, _holder(fd)) from None
            raise
        os.ftruncate(fd, 0)
        os.pwrite(fd, f"{os.getpid()}\n".encode("ascii"), 0)
    except BaseException:
        os.close(fd)
        raise
    return RunLock(folder, fd)


def busy(folder: Union[str, "os.PathLike[str]"]) -> bool:
    """Whether some process holds the lock of ``folder`` now."""
    try:
        fd = os.open(Path(folder) / LOCK_FILE, os.O_RDONLY | os.O_CLOEXEC)
    except OSError:
        return False
    try:
        fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
        return False
    except OSError as e:
        return e.errno in (errno.EWOULDBLOCK, errno.EAGAIN)
    finally:
        os.close(fd)
