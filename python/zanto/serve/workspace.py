"""The workspace of the server: the one folder it reads and writes. Every
path a request names is taken relative to it and must stay inside it, also
after symbolic links are followed."""

from __future__ import annotations

import hashlib
import os
from pathlib import Path, PurePosixPath
from typing import List

# The folder of the run folders and scratch files, inside the workspace.
RUNS_FOLDER = ".zanto-runs"
MODEL_SUFFIXES = (".dat",)
# A deck is small: a 2001-pile model is under a megabyte.
MAX_DECK_BYTES = 4 * 1024 * 1024


class PathRefused(Exception):
    """A path a request may not use: ``status`` 400 for a path that is not a
    plain relative one, 403 for one that leads out of the workspace, 404 for
    one that does not exist."""

    def __init__(self, status: int, message: str):
        super().__init__(message)
        self.status = status


def digest(data: bytes) -> str:
    """The version of a file's content that a save is checked against."""
    return hashlib.sha256(data).hexdigest()


class Workspace:
    def __init__(self, root):
        self.root = Path(root).resolve(strict=True)
        if not self.root.is_dir():
            raise NotADirectoryError(f"the workspace is not a folder: {root}")

    @property
    def runs(self) -> Path:
        return self.root / RUNS_FOLDER

    def resolve(self, relative: str) -> Path:
        """The file of the workspace that ``relative`` (a path with forward
        slashes) names."""
        if not relative or "\x00" in relative or "\\" in relative:
            raise PathRefused(400, "a path relative to the workspace is needed")
        pure = PurePosixPath(relative)
        if pure.is_absolute():
            raise PathRefused(400, f"an absolute path is refused: {relative}")
        if any(part == ".." for part in pure.parts):
            raise PathRefused(400, f"a path with '..' is refused: {relative}")
        if pure.parts and pure.parts[0] == RUNS_FOLDER:
            raise PathRefused(403, "the run folders are the server's own")
        path = (self.root / pure).resolve(strict=False)
        if path != self.root and self.root not in path.parents:
            raise PathRefused(403, f"the path leads out of the workspace: {relative}")
        return path

    def relative(self, path: Path) -> str:
        return path.relative_to(self.root).as_posix()

    def read_model(self, relative: str) -> bytes:
        path = self.resolve(relative)
        if not path.is_file():
            raise PathRefused(404, f"no such model: {relative}")
        if path.stat().st_size > MAX_DECK_BYTES:
            raise PathRefused(400, f"the file is larger than {MAX_DECK_BYTES} bytes: {relative}")
        return path.read_bytes()

    def write_model(self, relative: str, data: bytes) -> Path:
        path = self.resolve(relative)
        if path.suffix.lower() not in MODEL_SUFFIXES:
            raise PathRefused(400, "a model's name ends in .dat")
        path.parent.mkdir(parents=True, exist_ok=True)
        # Written beside and renamed, so that a failed write leaves the old file.
        scratch = path.with_name(f".{path.name}.saving")
        scratch.write_bytes(data)
        os.replace(scratch, path)
        return path

    def models(self) -> List[dict]:
        """The decks of the workspace (not those of the run folders, nor
        behind links that lead out of it)."""
        out = []
        for folder, dirs, files in os.walk(self.root):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "node_modules")
            for name in sorted(files):
                if not name.lower().endswith(MODEL_SUFFIXES):
                    continue
                path = Path(folder) / name
                real = path.resolve()
                if self.root not in real.parents:
                    continue
                stat = real.stat()
                out.append({"path": self.relative(path), "size": stat.st_size,
                            "modified": stat.st_mtime})
        return out
