"""zanto.sections: sections computed by the zanto command, read back as
DataFrames, made into the deck's cross section and pile property, and a pile
run with nonlinear flexural rigidity from them."""

import math
import subprocess
import sys

import pytest

import zanto
from zanto import (ConcentratedLoad, LoadCase, Model, PileGroup, PileProperty, Section, SoilLayer)
from zanto.sections import SectionError

from conftest import PYTHON_DIR


@pytest.fixture(scope="module")
def shaft():
    """A 0.9 m drilled shaft: 12 bars of 28 mm, a 13 mm spiral at 100 mm."""
    return zanto.sections.rc_circular(diameter=0.9, fc=30000, bars=12, bar_diameter=0.028,
                                      cover=0.09, fy=420000, transverse_diameter=0.013,
                                      transverse_spacing=0.1)


def test_a_steel_pipe_has_its_closed_forms(engine):
    pipe = zanto.sections.steel_pipe(0.61, 0.0127, fy=345000, engine=engine)
    d = 0.61 - 2 * 0.0127
    assert pipe.area == pytest.approx(math.pi * (0.61 ** 2 - d ** 2) / 4, rel=1e-12)
    assert pipe.inertia == pytest.approx(math.pi * (0.61 ** 4 - d ** 4) / 64, rel=1e-12)
    props = pipe.properties()
    assert props["yield_moment"] == pytest.approx(345000 * pipe.inertia / 0.305, rel=5e-3)
    assert props["plastic_moment"] == pytest.approx(345000 * (0.61 ** 3 - d ** 3) / 6, rel=5e-3)
    assert pipe.code == "AISC 360-16"
    # The deck's record agrees with the builder's own steel pipe.
    built = Section.from_section(pipe)
    hand = Section.steel_pipe(0.61, 0.0127)
    assert built.section_type == 1
    for field in ("area", "iz", "iy", "gj"):
        assert getattr(built.top, field) == pytest.approx(getattr(hand.top, field), rel=1e-9)


def test_curves_and_diagrams_are_dataframes(shaft):
    mc = shaft.moment_curvature(P=1000.0)
    assert list(mc.columns) == ["curvature", "moment", "strain_top", "strain_bottom"]
    assert mc["curvature"].is_monotonic_increasing and mc["curvature"].iloc[0] > 0
    assert mc.attrs["axial_load"] == 1000.0 and mc.attrs["cracking"]["found"]
    assert mc.attrs["failure"] == "confined core crushing"
    d = shaft.interaction()
    assert {"P", "M", "phi_P", "phi_Pn", "phi_Mn", "eps_t", "point"} <= set(d.columns)
    assert d["P"].is_monotonic_decreasing
    pure_bending = d.loc[d["point"] == "pure bending", "M"].iloc[0]
    assert shaft.nominal_moment(0.0) == pytest.approx(pure_bending, rel=1e-9)
    assert shaft.nominal_moment(2000.0) > pure_bending  # compression helps below balanced
    assert math.isnan(shaft.nominal_moment(1e9))       # beyond the squash load
    assert shaft.design_moment(0.0) == pytest.approx(0.9 * pure_bending, rel=1e-9)
    props = shaft.properties()
    assert shaft.secant_rigidity(props["yield_moment"]) == pytest.approx(props["EI_cracked"],
                                                                          rel=1e-6)
    assert shaft.secant_rigidity(0.5 * props["cracking_moment"]) == pytest.approx(
        props["EI_uncracked"], rel=5e-3)  # Hognestad softens a little from the start
    assert math.isnan(shaft.secant_rigidity(10 * props["nominal_moment"]))
    v = shaft.shear_strength()
    assert v["phi_Vn"] == pytest.approx(0.75 * v["Vn"]) and v["Vs"] > 0
    many = shaft.moment_curvatures([0.0, 2000.0])
    assert sorted(many["axial_load"].unique()) == [0.0, 2000.0]


def test_a_bad_description_names_the_parameter(engine):
    bad = zanto.sections.rc_rectangular(0.4, 0.6, 30000, 3, 0.025, 0.06, 420000,
                                        transverse="hoops", engine=engine)
    with pytest.raises(SectionError, match="transverse is 'hoops'; allowed: spiral|ties|none"):
        bad.area
    typo = zanto.sections.steel_pipe(0.6, 0.01, 345000, engine=engine, diamter=0.6)
    with pytest.raises(SectionError, match="no parameter 'diamter'"):
        typo.properties()


def test_a_general_section_round_trips_through_json(engine, tmp_path):
    box = zanto.sections.general(
        materials=[{"name": "c", "type": "concrete", "fc": 35000},
                   {"name": "s", "type": "steel", "fy": 420000}],
        patches=[{"shape": "rectangle", "material": "c", "width": 0.5, "depth": 0.5}],
        layers=[{"material": "s", "count": 8, "bar_area": 5e-4, "centre": [0, 0],
                 "radius": 0.19}], engine=engine)
    box.save(tmp_path / "box.json")
    again = zanto.sections.from_json(tmp_path / "box.json", engine=engine)
    assert again.properties().equals(box.properties())
    assert box.code == "ACI 318-19"


def test_figures_from_python_and_from_the_command(shaft, engine, tmp_path):
    fig = shaft.plot()
    assert len(fig.axes) == 3
    fig.savefig(tmp_path / "shaft.png")
    assert (tmp_path / "shaft.png").stat().st_size > 10000
    out = tmp_path / "plots"
    env_python = sys.executable
    done = subprocess.run([engine, "section", "steel_h", "--depth", "0.36", "--width", "0.37",
                           "--flange", "0.02", "--web", "0.02", "--fy", "345000",
                           "--plot", str(out)], capture_output=True, text=True,
                          env={"PATH": "/usr/bin:/bin", "ZANTO_PYTHON": env_python,
                               "PYTHONPATH": str(PYTHON_DIR), "MPLBACKEND": "Agg"})
    assert done.returncode == 0, done.stderr
    # An H section differs about its two axes: one figure each.
    assert sorted(p.name for p in out.iterdir()) == ["section.json", "section_y.png",
                                                     "section_z.png"]


def shaft_model(shaft, nonlinear, loads):
    """A single free-head shaft in sand under rising lateral loads."""
    model = Model(
        title="RC SHAFT UNDER LATERAL LOAD",
        load_cases=[LoadCase(f"H = {h:g} KN", loads=[ConcentratedLoad(0.0, h, 0.0)],
                             print_interval=1) for h in loads],
        pile_groups=[PileGroup()],
        soil_layers=[SoilLayer.from_values("api sand", 0.0, 25.0, unit_weight=(9.0, 10.0),
                                           friction_angle=(32, 35), k=16300)])
    model.cap.length = model.cap.width = 1.0
    prop = PileProperty.from_section(model, shaft, 18.0, pile_type="drilled shaft",
                                     nonlinear=nonlinear, levels=7, points=60)
    return model, prop


def report_rigidity(report, case):
    """The flexural rigidity about z along the pile in the report's table of
    load case ``case`` (the rows of 18 numbers after its heading)."""
    text = report.split(f"     LOAD CASE :{case:6d}")[-1]
    values = []
    for line in text.splitlines():
        tokens = line.split()
        if len(tokens) == 18:
            try:
                values.append(float(tokens[14]))
            except ValueError:
                continue
        elif values:
            break
    assert values, f"no table along the pile for load case {case}"
    return values


def test_a_shaft_with_nonlinear_rigidity_softens_once_it_cracks(shaft, engine, tmp_path):
    loads = [25.0, 50.0, 100.0, 200.0, 300.0]
    linear, _ = shaft_model(shaft, False, loads)
    nonlinear, prop = shaft_model(shaft, True, loads)
    assert linear.moment_curvature_sets is None
    assert len(nonlinear.moment_curvature_sets) == 1  # round: one set serves both directions
    assert (prop.sections[0].moment_curvature_set_about_y,
            prop.sections[0].moment_curvature_set_about_z) == (1, 1)
    gross = zanto.run(linear, engine=engine)
    soft = zanto.run(nonlinear, out=tmp_path / "soft", engine=engine)
    assert gross.status["status"].tolist() == [1] * len(loads)
    assert soft.status["status"].tolist() == [1] * len(loads)
    mcr = shaft.properties()["cracking_moment"]
    ei = shaft.properties()["EI_uncracked"]
    ratios = []
    for analysis, uy_gross, uy_soft in zip(gross.cap.index, gross.cap["uy"], soft.cap["uy"]):
        along = gross.profiles[gross.profiles["analysis"] == analysis]
        largest = along["moment_z"].abs().max() / mcr
        ratio = uy_soft / uy_gross
        ratios.append(ratio)
        if largest < 1.0:
            assert ratio == pytest.approx(1.0, abs=3e-3), analysis
        elif largest > 1.2:
            assert ratio > 1.1, analysis
        # The EI column: the uncracked rigidity where the moment is below
        # Mcr, less where it is well above.
        nodes = soft.profiles[soft.profiles["analysis"] == analysis]
        low = nodes[nodes["moment_z"].abs() < 0.5 * mcr]["flexural_rigidity_z"]
        high = nodes[nodes["moment_z"].abs() > 1.5 * mcr]["flexural_rigidity_z"]
        assert low.min() == pytest.approx(ei, rel=3e-3)
        assert (high < 0.8 * ei).all()
    assert len(high) > 0
    assert ratios[-1] > ratios[-2] > 1.1  # the softening grows with the load
    assert ratios[0] == pytest.approx(1.0, abs=3e-3)  # and the first load stays uncracked
    # The report's table along the pile: its EI about z (the 15th column).
    report = (tmp_path / "soft" / "report.out").read_text()
    first = report_rigidity(report, 1)
    last = report_rigidity(report, len(loads))
    assert min(first) == pytest.approx(ei, rel=3e-3)
    assert min(last) < 0.5 * ei and max(last) == pytest.approx(ei, rel=3e-3)

    # The sets the builder wrote read back from the file to the same values.
    deck = tmp_path / "shaft.dat"
    nonlinear.save(deck)
    back = Model.from_deck(deck)
    assert back.moment_curvature_sets == nonlinear.moment_curvature_sets
    assert back.cross_sections == nonlinear.cross_sections
    curves = back.moment_curvature_sets[0].curves
    assert len(curves) == 7 and all(len(c.points) <= 60 for c in curves)
    assert [c.axial_load for c in curves] == sorted(c.axial_load for c in curves)


def test_a_two_dimensional_pile_reads_the_curves_about_z_from_its_set_about_y(engine):
    h = zanto.sections.steel_h(0.36, 0.37, 0.02, 0.02, fy=345000, engine=engine)
    model = Model(analysis_type=2)
    prop = PileProperty.from_section(model, h, 15.0, levels=3, points=20)
    assert len(model.moment_curvature_sets) == 2
    about_z = model.moment_curvature_sets[0]
    assert prop.sections[0].moment_curvature_set_about_y == 1
    assert about_z.curves[1].axial_load == 0.0
    # The strong axis (z) carries the larger moments.
    assert max(m for m, _ in about_z.curves[1].points) > 2 * max(
        m for m, _ in model.moment_curvature_sets[1].curves[1].points)
    with pytest.raises(zanto.ModelError, match="units system 2, the model in 1"):
        PileProperty.from_section(Model(units_system=1), h, 15.0)
