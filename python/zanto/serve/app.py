"""The routes of the server: the application's page and bundle, and the
JSON API (docs/app.md)."""

from __future__ import annotations

import asyncio
import json
import logging
from pathlib import Path
from typing import Optional

from aiohttp import web

from . import checks, templates
from .runs import Runs
from .workspace import MAX_DECK_BYTES, PathRefused, Workspace, digest

# The largest request body: a deck and its JSON wrapping.
MAX_BODY_BYTES = MAX_DECK_BYTES + 64 * 1024
APP_SCRIPT = "zanto-app.js"
APP_STYLE = "zanto-app.css"
STATIC = Path(__file__).resolve().parent / "static"

WORKSPACE = "zanto.workspace"
RUNS = "zanto.runs"
ENGINE = "zanto.engine"
ASSETS = "zanto.assets"
LOOPBACK_ONLY = "zanto.loopback_only"
DEFAULTS = "zanto.defaults"

log = logging.getLogger("zanto.serve")


def _error(status: int, message: str) -> web.Response:
    return web.json_response({"error": message}, status=status)


@web.middleware
async def _faults(request, handler):
    """Every fault becomes a JSON answer; the server goes on."""
    try:
        return await handler(request)
    except PathRefused as refused:
        return _error(refused.status, str(refused))
    except web.HTTPException as http:
        if http.status >= 400 and http.content_type != "application/json":
            return _error(http.status, http.reason)
        raise
    except Exception as error:  # the server stays up whatever one request meets
        log.exception("request %s %s failed", request.method, request.path)
        return _error(500, f"internal error: {error}")


LOOPBACK_NAMES = ("127.0.0.1", "localhost", "[::1]")


@web.middleware
async def _same_origin(request, handler):
    """Refuses what another web site could make a browser send: a request
    whose Host names another machine (a name rebound to 127.0.0.1), and a
    body that is not declared JSON (a form or plain text needs no consent of
    this server to cross origins; JSON does)."""
    if request.app[LOOPBACK_ONLY]:
        host = (request.host or "").lower()
        name = host.rsplit(":", 1)[0] if not host.endswith("]") else host
        if name not in LOOPBACK_NAMES:
            return _error(403, f"this server answers requests to 127.0.0.1 only, not to {host}")
    if request.method in ("POST", "PUT") and request.content_type != "application/json" and (
            request.can_read_body):
        return _error(415, "the body of a request is JSON (Content-Type: application/json)")
    return await handler(request)


async def _json_body(request) -> dict:
    try:
        body = await request.json()
    except web.HTTPRequestEntityTooLarge:
        raise
    except (ValueError, UnicodeDecodeError):
        raise web.HTTPBadRequest(reason="the body is not JSON")
    if not isinstance(body, dict):
        raise web.HTTPBadRequest(reason="the body is a JSON object")
    return body


def _deck_of(body: dict, workspace: Workspace) -> tuple:
    """The deck a request names: its ``text``, or a workspace ``path``."""
    text, path = body.get("text"), body.get("path")
    if isinstance(text, str):
        data = text.encode("utf-8", "surrogateescape")
        if len(data) > MAX_DECK_BYTES:
            raise web.HTTPRequestEntityTooLarge(max_size=MAX_DECK_BYTES, actual_size=len(data))
        return data, str(body.get("name") or "uploaded deck")
    if isinstance(path, str):
        return workspace.read_model(path), path
    raise web.HTTPBadRequest(reason="give the deck as 'text' or as a workspace 'path'")


# The application -------------------------------------------------------------

async def index(request):
    return web.FileResponse(STATIC / "index.html", headers={"Cache-Control": "no-cache"})


async def asset(request):
    name = request.match_info["name"]
    if name not in (APP_SCRIPT, APP_STYLE):
        raise web.HTTPNotFound()
    path = request.app[ASSETS] / name
    if not path.is_file():
        return _error(404, f"{name} is not built (cmake --build BUILD builds the application)")
    return web.FileResponse(path, headers={"Cache-Control": "no-cache"})


# Decks --------------------------------------------------------------------------

async def check(request):
    deck, _ = _deck_of(await _json_body(request), request.app[WORKSPACE])
    engine, scratch = request.app[ENGINE], request.app[WORKSPACE].runs / "scratch"
    result = await checks.check_deck(engine, scratch, deck)
    return web.json_response(await request.app[DEFAULTS].add_to(result, engine, scratch))


async def preview(request):
    deck, _ = _deck_of(await _json_body(request), request.app[WORKSPACE])
    return web.json_response(await asyncio.to_thread(checks.preview, deck))


async def list_models(request):
    models = await asyncio.to_thread(request.app[WORKSPACE].models)
    return web.json_response({"workspace": str(request.app[WORKSPACE].root), "models": models})


async def get_model(request):
    path = request.match_info["path"]
    if request.query.get("stat"):
        # Whether a save would overwrite another version, asked before the
        # save so that the page can ask its user first.
        target = request.app[WORKSPACE].resolve(path)
        version = digest(target.read_bytes()) if target.is_file() else None
        return web.json_response({"path": path, "exists": target.exists(), "version": version})
    data = request.app[WORKSPACE].read_model(path)
    return web.json_response({"path": path, "text": data.decode("utf-8", "surrogateescape"),
                              "version": digest(data)})


async def put_model(request):
    """Saves a deck. ``version`` is that of the file when it was opened (None
    for a new file); a file changed on disk since, or one that exists when a
    new one is saved, is not overwritten (409) unless ``overwrite`` is true."""
    path = request.match_info["path"]
    body = await _json_body(request)
    text = body.get("text")
    if not isinstance(text, str):
        raise web.HTTPBadRequest(reason="the deck's 'text' is needed")
    data = text.encode("utf-8", "surrogateescape")
    if len(data) > MAX_DECK_BYTES:
        raise web.HTTPRequestEntityTooLarge(max_size=MAX_DECK_BYTES, actual_size=len(data))
    workspace = request.app[WORKSPACE]
    target = workspace.resolve(path)
    if target.is_dir():
        return _error(400, f"{path} is a folder")
    if not body.get("overwrite"):
        on_disk = digest(target.read_bytes()) if target.is_file() else None
        if on_disk != body.get("version"):
            return web.json_response(
                {"error": f"{path} changed on disk since it was opened" if body.get("version")
                 else f"{path} exists already", "conflict": True, "version": on_disk},
                status=409)
    workspace.write_model(path, data)
    return web.json_response({"path": path, "version": digest(data)})


async def list_templates(request):
    return web.json_response({"examples": templates.examples(),
                              "wizard": {"defaults": templates.WIZARD_DEFAULTS,
                                         "soils": list(templates.WIZARD_SOILS)}})


async def get_template(request):
    data = templates.example(request.match_info["name"])
    if data is None:
        return _error(404, "no such example")
    return web.json_response({"text": data.decode("utf-8", "surrogateescape")})


async def wizard(request):
    body = await _json_body(request)
    try:
        text = await asyncio.to_thread(templates.rectangular_group, body)
    except templates.WizardError as error:
        return _error(400, str(error))
    return web.json_response({"text": text})


# Runs ---------------------------------------------------------------------------

def _run_of(request):
    run = request.app[RUNS].get(request.match_info["id"])
    if run is None:
        raise web.HTTPNotFound(reason="no such run")
    return run


async def start_run(request):
    deck, source = _deck_of(await _json_body(request), request.app[WORKSPACE])
    run = await request.app[RUNS].start(deck, source)
    return web.json_response({"id": run.id, "state": run.state}, status=201)


async def list_runs(request):
    runs = sorted(request.app[RUNS].runs.values(), key=lambda r: r.started, reverse=True)
    return web.json_response({"runs": [{k: r.to_dict()[k] for k in
                                        ("id", "source", "state", "exit_status", "started",
                                         "ended")} for r in runs]})


async def get_run(request):
    return web.json_response(_run_of(request).to_dict())


async def stop_run(request):
    run = _run_of(request)
    if not run.request_stop():
        return _error(409, f"the run is {run.state} already")
    return web.json_response(run.to_dict())


def _finished(run):
    if run.state == "running":
        raise web.HTTPConflict(reason="the run is still going")


async def results(request):
    run = _run_of(request)
    _finished(run)
    if not run.results.is_file():
        return _error(404, "the run wrote no results")
    return web.FileResponse(run.results, headers={"Content-Type": "application/json"})


def _download(name: str) -> dict:
    return {"Content-Disposition": f'attachment; filename="{name}"'}


async def report(request):
    run = _run_of(request)
    _finished(run)
    pdf = request.match_info.get("kind") == "pdf"
    try:
        path = await request.app[RUNS].report(run, pdf)
    except RuntimeError as error:
        return _error(500, f"the report could not be written: {error}")
    headers = _download(f"{run.id}.pdf") if pdf else {}
    if request.query.get("download") and not pdf:
        headers = _download(f"{run.id}.html")
    return web.FileResponse(path, headers=headers)


async def deck_of_run(request):
    run = _run_of(request)
    return web.FileResponse(run.deck, headers={**_download(f"{run.id}.dat"),
                                                "Content-Type": "text/plain"})


async def csv_zip(request):
    run = _run_of(request)
    _finished(run)
    data = await asyncio.to_thread(request.app[RUNS].csv_zip, run)
    if data is None:
        return _error(404, "the run's results cannot be written as CSV")
    return web.Response(body=data, content_type="application/zip",
                        headers=_download(f"{run.id}-csv.zip"))


async def _close(app):
    await app[RUNS].close()


def make_app(workspace, engine: str, assets: Optional[Path],
             loopback_only: bool = True) -> web.Application:
    app = web.Application(client_max_size=MAX_BODY_BYTES, middlewares=[_faults, _same_origin])
    app[LOOPBACK_ONLY] = loopback_only
    ws = Workspace(workspace)
    app[WORKSPACE] = ws
    app[ENGINE] = engine
    app[ASSETS] = assets if assets is not None else STATIC
    app[RUNS] = Runs(ws.runs, engine)
    app[DEFAULTS] = checks.FieldDefaults()
    app.on_shutdown.append(_close)
    app.add_routes([
        web.get("/", index),
        web.get("/assets/{name}", asset),
        web.post("/api/check", check),
        web.post("/api/preview", preview),
        web.get("/api/models", list_models),
        web.get("/api/models/{path:.+}", get_model),
        web.put("/api/models/{path:.+}", put_model),
        web.get("/api/templates", list_templates),
        web.get("/api/templates/{name}", get_template),
        web.post("/api/wizard", wizard),
        web.post("/api/runs", start_run),
        web.get("/api/runs", list_runs),
        web.get("/api/runs/{id}", get_run),
        web.post("/api/runs/{id}/stop", stop_run),
        web.get("/api/runs/{id}/results", results),
        web.get("/api/runs/{id}/report", report),
        web.get("/api/runs/{id}/report.{kind:pdf}", report),
        web.get("/api/runs/{id}/deck", deck_of_run),
        web.get("/api/runs/{id}/csv.zip", csv_zip),
    ])
    return app
