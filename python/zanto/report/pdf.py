"""The report printed as a PDF by headless Chromium (Debian's ``chromium``
and ``chromium-driver``, driven through Selenium, ``python3-selenium``):
A4, a header with the title and a footer with "page x of y", the 3D view a
picture of its current view. Nothing is fetched: the page is a file, and
the browser runs without its background network services."""

from __future__ import annotations

import base64
import html as _html
import os
import shutil
import tempfile
from pathlib import Path
from typing import Optional

# Where Debian puts the browser and its driver; $ZANTO_CHROMIUM and
# $ZANTO_CHROMEDRIVER name others.
CHROMIUM = ("/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/bin/google-chrome")
CHROMEDRIVER = ("/usr/bin/chromedriver", "/usr/lib/chromium/chromedriver")

# The flags of a browser that opens local files only: no sandbox (it may
# run as root in a container), no GPU (WebGL falls back to software), and
# none of its own network services.
CHROMIUM_FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-extensions",
                  "--disable-default-apps", "--disable-dev-shm-usage",
                  "--enable-unsafe-swiftshader", "--hide-scrollbars", "--window-size=1200,900")

# How long the page may take to draw itself, in seconds.
READY_TIMEOUT = 60


def _find(env: str, places) -> Optional[str]:
    chosen = os.environ.get(env)
    if chosen:
        return chosen if Path(chosen).is_file() else None
    for place in places:
        if Path(place).is_file():
            return place
    return shutil.which(Path(places[0]).name)


def browser(user_data_dir: str):
    """A headless Chromium under Selenium, with its own profile folder."""
    from . import ReportError
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        raise ReportError("the PDF needs Selenium: apt-get install python3-selenium") from None
    binary = _find("ZANTO_CHROMIUM", CHROMIUM)
    driver = _find("ZANTO_CHROMEDRIVER", CHROMEDRIVER)
    if binary is None or driver is None:
        raise ReportError("the PDF is printed by headless Chromium: apt-get install chromium "
                          "chromium-driver (or name them in $ZANTO_CHROMIUM and "
                          "$ZANTO_CHROMEDRIVER)")
    options = webdriver.ChromeOptions()
    options.binary_location = binary
    for flag in CHROMIUM_FLAGS:
        options.add_argument(flag)
    options.add_argument(f"--user-data-dir={user_data_dir}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def wait_until_ready(driver) -> None:
    from selenium.webdriver.support.ui import WebDriverWait
    WebDriverWait(driver, READY_TIMEOUT).until(
        lambda d: d.execute_script("return !!(window.zantoReport && window.zantoReport.ready)"))


def _header(title: str, version: str) -> str:
    style = "font-family: sans-serif; font-size: 8px; width: 100%; margin: 0 14mm; color: #555;"
    return (f'<div style="{style} display: flex; justify-content: space-between;">'
            f"<span>{_html.escape(title)}</span><span>ZANTO {_html.escape(version)} – "
            "calculation report</span></div>")


def _footer() -> str:
    style = "font-family: sans-serif; font-size: 8px; width: 100%; text-align: center; color: #555;"
    return (f'<div style="{style}">page <span class="pageNumber"></span> of '
            '<span class="totalPages"></span></div>')


def print_pdf(page: str, pdf: Path, html_file: Optional[Path] = None, title: str = "",
              version: str = "") -> Path:
    """Prints the report ``page`` (the HTML text; ``html_file`` when it was
    written already) into ``pdf``."""
    from . import ReportError
    with tempfile.TemporaryDirectory(prefix="zanto-pdf-") as scratch:
        source = html_file
        if source is None:
            source = Path(scratch) / "report.html"
            source.write_text(page, encoding="utf-8")
        driver = browser(str(Path(scratch) / "profile"))
        try:
            driver.get(Path(source).resolve().as_uri())
            wait_until_ready(driver)
            driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "window.zantoReport.prepareForPrint().then(() => done(true));")
            result = driver.execute_cdp_cmd("Page.printToPDF", {
                "displayHeaderFooter": True, "headerTemplate": _header(title, version),
                "footerTemplate": _footer(), "printBackground": True,
                "preferCSSPageSize": True, "marginTop": 0.6, "marginBottom": 0.6,
                "marginLeft": 0.55, "marginRight": 0.55})
        except Exception as error:
            raise ReportError(f"printing the PDF failed: {error}") from None
        finally:
            driver.quit()
    try:
        pdf.parent.mkdir(parents=True, exist_ok=True)
        pdf.write_bytes(base64.b64decode(result["data"]))
    except OSError as error:
        raise ReportError(f"cannot write {pdf}: {error.strerror or error}") from None
    return pdf
