"""``zanto serve``: the browser application and its JSON API.

    python3 -m zanto serve [--port N] [--workspace DIR] [--host ADDRESS] [--open]

The server (aiohttp) listens on 127.0.0.1 unless told another address. It
reads and writes only inside its workspace: the user's decks, and the run
folders of ``.zanto-runs/``. The engine runs as the ``zanto`` command in a
subprocess, never through a shell. docs/app.md describes the application
and the API.
"""

from __future__ import annotations

import argparse
import asyncio
import signal
import sys
import webbrowser
from pathlib import Path

DEFAULT_PORT = 8040
LOOPBACK = "127.0.0.1"


def parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(prog="zanto serve",
                                description="Serve the browser application of ZANTO.")
    p.add_argument("--port", type=int, default=DEFAULT_PORT,
                   help=f"the port (default {DEFAULT_PORT}; 0: any free port)")
    p.add_argument("--workspace", type=Path, default=Path("."),
                   help="the folder of the models and runs (default: the current folder)")
    p.add_argument("--host", default=LOOPBACK,
                   help="listen on another address than 127.0.0.1 (no login: anyone who "
                        "reaches it can run models and read the workspace)")
    p.add_argument("--open", action="store_true", help="open the application in a browser")
    return p


def _assets(engine: str):
    from ..report import assets
    try:
        return assets.folder(engine)
    except assets.AssetsNotFound:
        return None


async def _serve(args, engine: str) -> None:
    from aiohttp import web
    from .app import make_app

    app = make_app(args.workspace, engine, _assets(engine), loopback_only=args.host == LOOPBACK)
    runner = web.AppRunner(app, access_log=None)
    await runner.setup()
    site = web.TCPSite(runner, args.host, args.port)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    shown = f"[{args.host}]" if ":" in args.host else args.host
    url = f"http://{shown}:{port}/"
    # The first line of stdout is the address: scripts and tests read it.
    print(f"zanto serve: {url} (workspace {Path(args.workspace).resolve()}); Ctrl-C ends",
          flush=True)
    if args.open:
        webbrowser.open(url)
    # Ctrl-C or a kill ends the server the same way: the runs still going are
    # asked to stop, and their files are complete.
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    try:
        await stop.wait()
        print("zanto serve: ending", flush=True)
    finally:
        await runner.cleanup()


def main(argv=None) -> int:
    args = parser().parse_args(argv)
    if not args.workspace.is_dir():
        print(f"zanto serve: the workspace is not a folder: {args.workspace}", file=sys.stderr)
        return 66
    if not 0 <= args.port <= 65535:
        print(f"zanto serve: no such port: {args.port}", file=sys.stderr)
        return 64
    if args.host != LOOPBACK:
        print(f"zanto serve: warning: listening on {args.host}; the application has no login, "
              "so anyone who reaches this address can run models and read the workspace",
              file=sys.stderr)
    from ..engine import ZantoError, find_engine
    try:
        engine = find_engine()
    except ZantoError as error:
        print(f"zanto serve: {error}", file=sys.stderr)
        return 69
    try:
        asyncio.run(_serve(args, engine))
    except KeyboardInterrupt:
        return 0
    except OSError as error:
        print(f"zanto serve: cannot listen on {args.host}:{args.port}: {error}", file=sys.stderr)
        return 71
    return 0
