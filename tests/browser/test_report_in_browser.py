"""The calculation report of every bundled example in headless Chromium,
opened from a file:// URL with the network cut off: no console error, the 3D
view drawn, the numbers of the first analysis in the page's text as the
results hold them, another analysis colours the piles differently, a click
on a pile opens its profiles, and nothing is fetched. And the PDF of the 3D
example: a page per section, its figures, the same numbers.

One browser serves every page; each example is run once. The screenshots of
the README are written into $ZANTO_SCREENSHOTS (default: a temporary
folder); ZANTO_SCREENSHOTS=docs/images refreshes them (a relative folder is one
of the source tree)."""

import io
import json
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "python"))
os.environ.setdefault("MPLBACKEND", "Agg")

import zanto  # noqa: E402
from zanto import report  # noqa: E402
from zanto.report import geometry, numbers, pdf  # noqa: E402

from PIL import Image  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select, WebDriverWait  # noqa: E402

EXAMPLES = ["pile_group_3d", "pile_group_3d_embedded", "pile_group_3d_flexible_cap",
            "pile_group_2d", "pile_group_2x2_sand"]
SECTIONS = ["1 The model", "2 The foundation in 3D", "3 Results of the analyses",
            "4 Profiles along a pile", "5 Stiffness, warnings and messages", "6 Verification"]


@pytest.fixture(scope="session")
def runs(tmp_path_factory):
    out = {}
    base = tmp_path_factory.mktemp("examples")
    for name in EXAMPLES:
        run = zanto.run(SOURCE / "examples" / f"{name}.dat", out=base / name)
        report.write(run)
        out[name] = run
    return out


@pytest.fixture(scope="session")
def browser(tmp_path_factory):
    driver = pdf.browser(str(tmp_path_factory.mktemp("profile")))
    driver.set_window_size(1280, 1000)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
    yield driver
    driver.quit()


@pytest.fixture(scope="session")
def screenshots(tmp_path_factory):
    chosen = os.environ.get("ZANTO_SCREENSHOTS")
    # A relative folder is one of the source tree (docs/images).
    folder = SOURCE / chosen if chosen else tmp_path_factory.mktemp("screenshots")
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def open_report(driver, run):
    driver.get_log("browser")  # what earlier pages said
    driver.get_log("performance")
    driver.get((run.folder / "report.html").as_uri())
    pdf.wait_until_ready(driver)


def distinct_colours(png: bytes) -> int:
    image = Image.open(io.BytesIO(png)).convert("RGB")
    return len(set(image.getdata()))


def first_analysis_numbers(run):
    """What the page must show of the first analysis: the cap displacement
    (the plate's at the origin for a flexible cap) and the axial force on
    every pile head (compression positive), each written as the report
    writes numbers, with the noise floor of its table."""
    a = run.to_dict()["analyses"][0]
    plate = run.plate(a["id"])
    if plate is None:
        displacement = a["cap"]["displacement"]
        axial = [-p["head"]["pile"]["force"]["fx"] for p in a["piles"]]
        others = [-p["head"]["pile"]["force"][k] for p in a["piles"] for k in ("fy", "fz")
                  if k in p["head"]["pile"]["force"]]
    else:
        displacement = plate["origin"]
        groups = {g["group"]: g for g in run.model["pile_groups"]}
        forces = [geometry.head_forces_in_pile_axes(
            geometry.pile_axes(groups[h["group"]], 3), h["force"]) for h in plate["pile_heads"]]
        axial = [-f["fx"] for f in forces]
        others = [-f[k] for f in forces for k in ("fy", "fz")]
    translations = [v for k, v in displacement.items() if k.startswith("u")]
    floor_u = numbers.floor_of(translations)
    floor_f = numbers.floor_of(axial + others)
    texts = [numbers.text(v, floor_u) for v in translations]
    texts += [numbers.text(v, floor_f) for v in axial]
    return a["id"], texts


@pytest.mark.parametrize("name", EXAMPLES)
def test_report_in_the_browser(name, runs, browser, screenshots):
    run = runs[name]
    open_report(browser, run)

    # The 3D view is drawn: its canvas holds more than one colour.
    canvas = browser.find_element(By.CSS_SELECTOR, "[data-zanto=viewer] canvas")
    assert distinct_colours(canvas.screenshot_as_png) > 50

    # The numbers of the first analysis, as the results hold them.
    analysis, texts = first_analysis_numbers(run)
    section = browser.find_element(By.ID, "analysis-" + analysis.replace(" ", "-")).text
    for t in texts:
        assert t in section, (t, name)

    # Another analysis colours the piles differently (the 2 x 2 group has
    # one analysis: another quantity).
    state = lambda: browser.execute_script("return window.zantoReport.viewer.state()")
    before = state()["colours"]
    picture = canvas.screenshot_as_png
    choice = Select(browser.find_element(By.CSS_SELECTOR, "#view3d [data-zanto=analysis-choice]"))
    if len(choice.options) > 1:
        choice.select_by_index(1)
    else:
        Select(browser.find_element(By.CSS_SELECTOR, "[data-zanto=quantity-choice]")
               ).select_by_index(1)
    assert state()["colours"] != before
    assert canvas.screenshot_as_png != picture

    # A click on a pile opens its profiles.
    shown = browser.execute_script("return window.zantoReport.state.pile")
    target = next(p["group"] for p in run.model["pile_groups"] if p["group"] != shown)
    at = browser.execute_script(f"return window.zantoReport.viewer.screenPositionOf({target})")
    size = canvas.size
    ActionChains(browser).move_to_element_with_offset(
        canvas, int(at["x"] - size["width"] / 2), int(at["y"] - size["height"] / 2)).perform()
    # Hovering names the pile with its head forces.
    tooltip = browser.find_element(By.CSS_SELECTOR, ".zanto-viewer-tooltip")
    WebDriverWait(browser, 10).until(lambda d: tooltip.is_displayed())
    assert tooltip.text.startswith("Row " if run.dimensions == 2 else "Pile group ")
    assert "(compression +)" in tooltip.text
    ActionChains(browser).click().perform()
    WebDriverWait(browser, 10).until(
        lambda d: d.execute_script("return window.zantoReport.state.pile") != shown)
    picked = browser.execute_script("return window.zantoReport.state.pile")
    noun = "Row" if run.dimensions == 2 else "Pile group"
    title = browser.find_element(By.CSS_SELECTOR, ".zanto-profile-title").text
    assert title.startswith(f"{noun} {picked} ")
    charts = browser.find_elements(By.CSS_SELECTOR, "[data-zanto=profiles] canvas")
    if name == "pile_group_3d_flexible_cap":
        assert charts == []
        assert "no tables along the piles for a flexible cap" in browser.find_element(
            By.ID, "profiles").text
    else:
        assert len(charts) == 6
        assert all(distinct_colours(c.screenshot_as_png) > 2 for c in charts)

    # No console error, and nothing asked of the network.
    errors = [e for e in browser.get_log("browser") if e["level"] == "SEVERE"]
    assert errors == []
    urls = []
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    assert urls and [u for u in urls if not u.startswith(("file:", "data:", "blob:"))] == []
    named = browser.execute_script(
        "return [...document.querySelectorAll('[src],[href]')].map(e => e.getAttribute('src') "
        "|| e.getAttribute('href')).filter(u => /^https?:/i.test(u))")
    assert named == []

    # Every example has design data: the checks' tables, the figure along
    # the governing piles, and the piles coloured by utilization.
    checks = browser.find_element(By.ID, "design-checks")
    assert "Governing value of every check" in checks.text
    assert checks.find_elements(By.CSS_SELECTOR, "figure svg") or name.endswith("flexible_cap")
    quantities = browser.execute_script("return window.zantoReport.data.quantities.map(q => q.key)")
    assert (quantities[0] == "utilization") == (not run.checks.empty)

    if name == "pile_group_3d":
        shoot(browser, screenshots)


def test_the_3d_view_alone_previews_a_model(browser, tmp_path):
    """The view as a module of its own, in a page of another's making, on a
    model that has not run: drawn, and nothing said on the console."""
    from zanto.report import assets, model_view_data
    data = model_view_data(zanto.Model.from_deck(SOURCE / "examples" / "pile_group_3d.dat"))
    bundle = assets.bundle()
    page = tmp_path / "preview.html"
    page.write_text(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><style>" + bundle["style"] +
        "</style></head><body><div id='here' style='width: 900px'></div><script>" +
        bundle["script"].replace("</", "<\\/") + "</script><script>"
        "window.preview = Zanto.createViewer(document.getElementById('here'), " +
        json.dumps(data) + ");</script></body></html>", encoding="utf-8")
    browser.get_log("browser")
    browser.get(page.as_uri())
    WebDriverWait(browser, 30).until(lambda d: d.execute_script("return !!window.preview"))
    canvas = browser.find_element(By.CSS_SELECTOR, "#here canvas")
    assert distinct_colours(canvas.screenshot_as_png) > 50
    assert browser.execute_script("return window.preview.state().analysis") == "case 1"
    browser.execute_script("window.preview.setAnalysis('combination 1'); window.preview.view('plan')")
    assert [e for e in browser.get_log("browser") if e["level"] == "SEVERE"] == []


def shoot(driver, folder):
    """The README's pictures: the 3D view of combination 1 coloured by the
    axial force and by the utilization of the design checks, the design
    checks' tables and figure, and the profiles of its most loaded pile."""
    driver.execute_script("window.zantoReport.setAnalysis('combination 1');"
                          "window.zantoReport.showPile(5, false);"
                          "window.zantoReport.viewer.setQuantity('axial_force');")
    view = driver.find_element(By.CSS_SELECTOR, "[data-zanto=viewer]")
    driver.execute_script("arguments[0].scrollIntoView()", view)
    time.sleep(0.2)
    view.screenshot(str(folder / "report_3d_view.png"))
    # The lateral load case, where the piles' utilizations differ most.
    driver.execute_script("window.zantoReport.setAnalysis('case 2');"
                          "window.zantoReport.viewer.setQuantity('utilization');")
    time.sleep(0.2)
    view.screenshot(str(folder / "report_3d_utilization.png"))
    driver.execute_script("window.zantoReport.setAnalysis('combination 1');")
    driver.set_window_size(1280, 1800)  # the tables and the figure whole
    checks = driver.find_element(By.ID, "design-checks")
    driver.execute_script("arguments[0].scrollIntoView()", checks)
    time.sleep(0.2)
    checks.screenshot(str(folder / "report_checks.png"))
    driver.set_window_size(1280, 1000)
    profiles = driver.find_element(By.ID, "profiles")
    driver.execute_script("arguments[0].scrollIntoView()", profiles)
    profiles.find_element(By.CSS_SELECTOR, ".zanto-profile-grid").screenshot(
        str(folder / "report_profiles.png"))


def pdf_pages(path: Path, mode: str = "-layout"):
    """The text of every page; "-raw" keeps a superscript on its number's
    line, "-layout" the lines of the page."""
    text = subprocess.run(["pdftotext", mode, str(path), "-"], capture_output=True,
                          text=True, check=True).stdout
    return text.split("\f")[:-1]


@pytest.mark.skipif(shutil.which("pdftotext") is None, reason="poppler-utils not installed")
def test_pdf_of_the_3d_example(runs, tmp_path):
    run = runs["pile_group_3d"]
    written = report.write(run, pdf=tmp_path / "report.pdf")
    pages = pdf_pages(written["pdf"])
    n = len(pages)
    # Headers and footers: the title, and page x of y.
    for i, page in enumerate(pages, start=1):
        assert "THREE-DIMENSIONAL PILE GROUP, SIX STEEL PIPE PILES" in page.splitlines()[0]
        assert f"page {i} of {n}" in page
    # Each section opens a page of its own.
    first_lines = [next(l.strip() for l in p.splitlines()[1:] if l.strip()) for p in pages]
    starts = [first_lines.index(s) for s in SECTIONS]
    assert starts == sorted(starts) and starts[0] == 1
    # The figures: the 3D view's picture and the charts of the profiles.
    listed = subprocess.run(["pdfimages", "-list", str(written["pdf"])], capture_output=True,
                            text=True, check=True).stdout.splitlines()[2:]
    pages_with_images = [int(line.split()[0]) for line in listed]
    assert pages_with_images.count(starts[1] + 1) == 1  # the 3D view, once: its picture
    assert starts[3] + 1 in pages_with_images  # the profiles
    assert starts[0] + 1 in pages_with_images or starts[0] + 2 in pages_with_images  # soil
    # The same numbers as the page.
    _, texts = first_analysis_numbers(run)
    body = " ".join(" ".join(p.split()) for p in pdf_pages(written["pdf"], "-raw"))
    for t in texts:
        assert t in body, t
