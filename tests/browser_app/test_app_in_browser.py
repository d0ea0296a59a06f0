"""The browser application of `zanto serve` in headless Chromium, through a
practitioner's first model: the rectangular-group wizard, a longer pile, a
thousands separator typed into a load, both diagnostics seen and fixed, the
3D preview, a run watched to its end, the results with the report's 3D
view, the report downloaded. No console error on any page.

The README's screenshot of the application is written into
$ZANTO_SCREENSHOTS (default: a temporary folder); ZANTO_SCREENSHOTS=docs/images
refreshes it."""

import io
import os
import sys
import time
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "python"))
sys.path.insert(0, str(SOURCE / "tests" / "serve"))
os.environ.setdefault("MPLBACKEND", "Agg")

from conftest import start_server  # noqa: E402
from zanto.report import pdf  # noqa: E402

from PIL import Image  # noqa: E402
from selenium.common.exceptions import StaleElementReferenceException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support import expected_conditions  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

WAIT = 120


@pytest.fixture(scope="module")
def server(tmp_path_factory):
    workspace = tmp_path_factory.mktemp("workspace")
    process, url = start_server(workspace)
    yield url, workspace
    process.terminate()
    process.wait(timeout=60)


@pytest.fixture(scope="module")
def browser(tmp_path_factory):
    driver = pdf.browser(str(tmp_path_factory.mktemp("profile")))
    driver.set_window_size(1400, 1000)
    downloads = tmp_path_factory.mktemp("downloads")
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    driver.downloads = downloads
    yield driver
    driver.quit()


@pytest.fixture(scope="module")
def screenshots(tmp_path_factory):
    chosen = os.environ.get("ZANTO_SCREENSHOTS")
    folder = SOURCE / chosen if chosen else tmp_path_factory.mktemp("screenshots")
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def css(driver, selector):
    return driver.find_element(By.CSS_SELECTOR, selector)


def until(driver, what, timeout=WAIT):
    # The page redraws what it shows after every check: an element found may
    # be gone by the time it is read, and is looked for again.
    return WebDriverWait(driver, timeout, poll_frequency=0.05,
                         ignored_exceptions=(StaleElementReferenceException,)).until(
        lambda d: what())


def retype(element, text):
    element.send_keys(Keys.CONTROL, "a")
    element.send_keys(Keys.DELETE)
    element.send_keys(text)


def field(driver, name):
    """The input of a field once the deck's latest check is shown (a field
    left redraws the forms)."""
    until(driver, lambda: driver.execute_script("return window.zantoApp.editor.idle()"))
    return css(driver, f"input[data-zanto=field][data-field='{name}']")


def clean(driver):
    until(driver, lambda: driver.execute_script("return window.zantoApp.editor.idle()"))
    return css(driver, "[data-zanto=check-status]").text.startswith("read, 0 warnings")


def diagnostics(driver):
    """The diagnostics the edit page shows, read at one moment."""
    return driver.execute_script(
        "return [...document.querySelectorAll('[data-page=edit] [data-zanto=diagnostic]')]"
        ".filter((e) => e.offsetParent !== null).map((e) => e.textContent)")


def colours(png: bytes) -> int:
    return len(set(Image.open(io.BytesIO(png)).convert("RGB").getdata()))


def severe(driver):
    return [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def test_a_first_model_from_the_wizard_to_its_report(server, browser, screenshots):
    url, workspace = server
    d = browser
    d.get(url)
    until(d, lambda: css(d, "[data-zanto=wizard]"))

    # The wizard: two rows of three piles, 15 m long, in 20 m of sand.
    retype(css(d, "[data-zanto=wizard] input[name=rows]"), "2")
    css(d, "[data-zanto=wizard-create]").click()
    until(d, lambda: d.find_elements(By.CSS_SELECTOR, "input[data-zanto=field]"))
    until(d, lambda: clean(d))

    # A longer pile reaches below the soil; a thousands separator in the
    # vertical load: both are told beside their lines as they are typed.
    length = field(d, "length")
    retype(length, "25")
    until(d, lambda: any("below the bottom of the deepest soil layer" in t for t in diagnostics(d)))
    length.send_keys(Keys.TAB)
    load = field(d, "vertical force Fx")
    retype(load, "3,000")
    until(d, lambda: "thousands separator" in load.find_element(
        By.XPATH, "following-sibling::span[@class='field-problem']").text)
    until(d, lambda: any("read as two values" in t for t in diagnostics(d)))
    load.send_keys(Keys.TAB)

    # Both fixed.
    retype(field(d, "vertical force Fx"), "3000")
    field(d, "vertical force Fx").send_keys(Keys.TAB)
    retype(field(d, "length"), "15")
    field(d, "length").send_keys(Keys.TAB)
    until(d, lambda: clean(d) and not diagnostics(d))
    assert "null" not in css(d, "[data-page=edit]").text
    text = d.execute_script("return window.zantoApp.editor.text")
    assert "3000 " in text and "3,000" not in text

    # The text view holds the same deck; undo brings back the last edit.
    css(d, "[data-zanto=undo]").click()
    until(d, lambda: "25" in field(d, "length").get_attribute("value"))
    retype(field(d, "length"), "15")
    field(d, "length").send_keys(Keys.TAB)
    until(d, lambda: clean(d))

    # A field shows the builder's default as its hint, and puts it back.
    factor = field(d, "load increment factor")
    assert factor.get_attribute("placeholder") == "0.25"
    retype(factor, "0.5")
    factor.send_keys(Keys.TAB)
    until(d, lambda: field(d, "load increment factor").get_attribute("value") == "0.5")
    factor = field(d, "load increment factor")
    factor.find_element(By.XPATH, "following-sibling::button[@data-zanto='reset']").click()
    until(d, lambda: field(d, "load increment factor").get_attribute("value") == "0.25"
          and clean(d))
    assert not field(d, "length").get_attribute("placeholder")

    # Saved into the workspace; a file changed on disk since is not
    # overwritten unless the user says so.
    path = css(d, "[data-zanto=save-path]")
    retype(path, "first.dat")
    css(d, "[data-zanto=save]").click()
    until(d, lambda: (workspace / "first.dat").is_file())
    assert (workspace / "first.dat").read_text() == d.execute_script(
        "return window.zantoApp.editor.text")
    (workspace / "first.dat").write_text("changed by another hand\n")
    css(d, "[data-zanto=save]").click()
    alert = WebDriverWait(d, WAIT).until(expected_conditions.alert_is_present())
    assert "changed on disk" in alert.text
    alert.dismiss()
    assert (workspace / "first.dat").read_text() == "changed by another hand\n"

    # The 3D preview of the model before any run.
    css(d, "button[data-tab=preview]").click()
    canvas = until(d, lambda: css(d, "[data-zanto=preview] canvas"))
    until(d, lambda: colours(canvas.screenshot_as_png) > 50)
    assert "Deflections drawn" not in css(d, "[data-zanto=preview]").text

    # The run, watched until it ends.
    css(d, "button[data-tab=run]").click()
    css(d, "[data-zanto=run]").click()
    texts = lambda selector: [e.text for e in d.find_elements(By.CSS_SELECTOR, selector)]
    seen = until(d, lambda: texts("[data-zanto=progress]")
                 or "completed" in texts("[data-zanto=run-state]"))
    until(d, lambda: css(d, "[data-zanto=run-state]").text == "completed")
    assert seen
    assert "case 1" in css(d, "[data-zanto=run-detail]").text
    assert "null" not in css(d, "[data-page=run]").text

    # The results: the report's views in the application.
    css(d, "button[data-tab=results]").click()
    frame = until(d, lambda: css(d, "[data-zanto=report-frame]"))
    d.switch_to.frame(frame)
    pdf.wait_until_ready(d)
    view = css(d, "[data-zanto=viewer] canvas")
    d.execute_script("arguments[0].scrollIntoView()", view)
    until(d, lambda: colours(view.screenshot_as_png) > 50)
    d.switch_to.default_content()
    d.save_screenshot(str(screenshots / "app.png"))

    # The report downloaded.
    css(d, "[data-zanto=download-html]").click()
    until(d, lambda: [p for p in d.downloads.iterdir() if p.suffix == ".html"])
    report = next(p for p in d.downloads.iterdir() if p.suffix == ".html")
    assert "zanto-data" in report.read_text(encoding="utf-8")

    # An uploaded deck opens in the editor as the engine reads it.
    css(d, "button[data-tab=start]").click()
    css(d, "[data-zanto=upload]").send_keys(str(SOURCE / "examples" / "pile_group_2d.dat"))
    until(d, lambda: css(d, "[data-zanto=model-name]").text == "pile_group_2d.dat")
    until(d, lambda: clean(d))
    assert "TWO-DIMENSIONAL" in field(d, "title line 1").get_attribute("value")

    # A reload keeps the run and shows its results again.
    d.refresh()
    until(d, lambda: css(d, "[data-zanto=wizard]"))
    css(d, "button[data-tab=run]").click()
    until(d, lambda: css(d, "[data-zanto=run-state]").text == "completed")

    assert severe(d) == []
