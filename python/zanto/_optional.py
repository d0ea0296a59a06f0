"""pandas and matplotlib, imported only where tables and figures are made.

Building a model and running it need neither; a missing one is named, with
how to install it, when a table or a figure is first asked for.
"""

from __future__ import annotations

import importlib

_HINTS = {
    "pandas": ("pandas", "the result tables (DataFrames)", "python3-pandas"),
    "matplotlib": ("matplotlib", "the figures", "python3-matplotlib"),
}


class MissingDependency(ImportError):
    """A package that tables or figures need is not installed."""


def require(name: str):
    """Imports the module `name` ("pandas" or "matplotlib"), or raises
    MissingDependency saying what needs it and how to install it."""
    try:
        return importlib.import_module(name)
    except ImportError as e:
        package, purpose, debian = _HINTS[name]
        raise MissingDependency(
            f"zanto needs {package} for {purpose}, and it is not installed: "
            f"install it (Debian: apt-get install {debian}; or pip install {package}). "
            "Building and running models work without it.") from e


class LazyModule:
    """Stands for a module imported on first use: `pd = LazyModule("pandas")`
    then `pd.DataFrame(...)` imports pandas there, not when zanto is imported."""

    def __init__(self, name: str):
        self._name = name

    def __getattr__(self, attr: str):
        return getattr(require(self._name), attr)
