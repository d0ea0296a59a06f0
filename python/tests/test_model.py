"""The model builder: values checked where they are set, whole-model checks,
the section constructors and the pile layouts."""

import math

import pytest

import zanto
from zanto import (Cap, Combination, ConcentratedLoad, LoadCase, Model, ModelError, PileGroup,
                   PileGroup2D, PileProperty, PileSection, Section, SectionValues, SoilLayer,
                   SoilValues)
from conftest import example


@pytest.mark.parametrize("make, message", [
    (lambda: PileGroup(connection_about_y=5),
     r"PileGroup.connection_about_y is 5; allowed: 1 \(pinned\), 2 \(fixed\), 3 "),
    (lambda: PileGroup2D(connection="hinged"), r"PileGroup2D.connection is 'hinged'; allowed"),
    (lambda: PileProperty(length=15.0, pile_type=3, sections=[PileSection(0, 15, 1, 2e8)]),
     r"PileProperty.pile_type is 3; allowed: 1 \(driven pile\), 2 \(drilled shaft\)"),
    (lambda: PileProperty(length=0.0), r"PileProperty.length is 0.0 L; it must be above 0 L"),
    (lambda: PileProperty(length=10.0, number_of_increments=1001),
     r"PileProperty.number_of_increments is 1001; it must be at most 1000"),
    (lambda: PileProperty(length=10.0), r"PileProperty.sections has 0 sections"),
    (lambda: SectionValues(diameter=-0.61), r"SectionValues.diameter is -0.61 L; it must be above"),
    (lambda: SectionValues(diameter=0.61, area=float("nan")),
     r"SectionValues.area is nan; expected a finite number"),
    (lambda: SectionValues(diameter="0.61"), r"SectionValues.diameter is '0.61'; expected a number"),
    (lambda: PileGroup(beta=90.0 + 90.0), r"PileGroup.beta is 180.0 deg; the pile axis must point"),
    (lambda: PileGroup(beta=-30.0), r"PileGroup.beta is -30.0 deg"),
    (lambda: PileGroup2D(batter_angle=-90.0), r"PileGroup2D.batter_angle is -90.0 deg; the pile"),
    (lambda: Model(group_reduction_option=4), r"Model.group_reduction_option is 4; allowed: 0 "),
    (lambda: Model(units_system=4), r"Model.units_system is 4; allowed: 1 \(pounds and inches\)"),
    (lambda: Model(title="X" * 81), r"Model.title has 81 characters; at most 80 bytes are read"),
    (lambda: Model(title="\u00b0" * 41), r"Model.title has 41 characters, 82 bytes; at most 80 bytes are read"),
    (lambda: LoadCase(name="A\nB"), r"LoadCase.name holds a line end"),
    (lambda: LoadCase(load_increment_factor=0.005, minimum_increment_factor=0.01),
     r"LoadCase.load_increment_factor is 0.005; it must be at least the minimum_increment_factor"),
    (lambda: LoadCase(minimum_increment_factor=0.0, load_increment_factor=0.0),
     r"LoadCase.minimum_increment_factor is 0.0; it must be at least 1e-09"),
    (lambda: LoadCase(print_option=2, print_interval=0), r"LoadCase.print_interval is 0"),
    (lambda: LoadCase(print_option=3), r"LoadCase.print_option is 3; allowed"),
    (lambda: LoadCase(columns=[1] * 24), r"LoadCase.columns has 24 switches; expected 25"),
    (lambda: LoadCase(columns=[1] * 24 + [2]), r"LoadCase.columns\[24\] is 2; allowed: 0 \(off\)"),
    (lambda: Combination(members=[(0, 1.0)]), r"member 1 load case number is 0; it must be at"),
    (lambda: Cap(length=-1.0), r"Cap.length is -1.0 L; it must be at least 0 L"),
    (lambda: zanto.CapPlate(E=3e7, nu=0.6), r"CapPlate.nu is 0.6; it must be at most 0.5"),
    (lambda: SoilValues(friction_angle=95.0), r"SoilValues.friction_angle is 95.0 deg; it must be "),
    (lambda: SoilLayer(4, 5.0, 5.0), r"SoilLayer.bottom is 5; it must be below the top 5"),
    (lambda: zanto.LoadSettlementCurve([(0.0, 0.0), (-0.01, -10.0)]),
     r"point 2 has displacement -0.01, below point 1's 0; the points must be in ascending"),
    (lambda: zanto.UserPyCurve(0.0, [(0.0, 0.0, 1.0)]), r"point 1 is \(0.0, 0.0, 1.0\); expected 2"),
])
def test_a_value_outside_its_field_names_the_record_and_field(make, message):
    with pytest.raises(ModelError, match=message):
        make()


def test_fields_are_checked_when_set_later_and_names_stand_for_codes():
    pile = PileGroup(connection_about_y="pinned", connection_about_z="restrained")
    assert (pile.connection_about_y, pile.connection_about_z) == (1, 3)
    with pytest.raises(ModelError, match="PileGroup.connection_about_z is 0"):
        pile.connection_about_z = 0
    assert pile.connection_about_z == 3
    prop = PileProperty.uniform(15.0, E=2e8, pile_type="drilled shaft")
    assert prop.pile_type == 2
    with pytest.raises(ModelError, match="PileSection.E is -1.0 F/L2"):
        prop.sections[0].E = -1.0


def base_model():
    return Model.from_deck(example("pile_group_2x2_sand.dat"))


@pytest.mark.parametrize("change, message", [
    (lambda m: m.pile_groups[2].__setattr__("pile_property", 2),
     r"pile_groups\[2\].pile_property is 2; outside 1 to 1 \(1 = the number of pile properties\)"),
    (lambda m: m.pile_properties[0].sections[0].__setattr__("cross_section", 3),
     r"pile_properties\[0\].sections\[0\].cross_section is 3; outside 1 to 1"),
    (lambda m: m.combinations.append(Combination(members=[(1, 1.0), (2, 1.0)])),
     r"combinations\[0\].members\[1\] load case number is 2; outside 1 to 1"),
    (lambda m: m.soil_layers.append(SoilLayer(4, 21.0, 30.0)),
     r"soil_layers\[1\].top is 21; not equal to the bottom of the layer above \(20\)"),
    (lambda m: m.soil_layers[0].__setattr__("soil_model", 5),
     r"pile_groups\[0\].py_curve_set is 0, but a soil layer uses user p-y curves"),
    (lambda m: m.__setattr__("cap_embedment_option", 2),
     r"cap_embedment_option is 2: cap.passive \(PassiveResistance\) is missing"),
    (lambda m: m.__setattr__("flexible_cap_option", 1), r"cap.plate \(CapPlate\) is missing"),
    (lambda m: m.pile_groups.append(PileGroup2D()),
     r"pile_groups\[4\] is a PileGroup2D; a model of analysis type 3 takes PileGroup records"),
    (lambda m: m.load_cases[0].loads.append("2000 kN"),
     r"load_cases\[0\]: LoadCase.loads\[1\] is '2000 kN'; expected a ConcentratedLoad"),
    (lambda m: m.pile_groups[0].__setattr__("load_settlement_curve", 1),
     r"load_settlement_curve is 1; outside 1 to 0 \(0 = the number of user load-settlement"),
    (lambda m: m.pile_groups[0].__setattr__("torque_rotation_curve", -2),
     r"torque_rotation_curve is -2: generated for pile property 2, outside 1 to 1"),
    (lambda m: m.load_cases[0].__setattr__("minimum_increment_factor", 0.5),
     r"load_cases\[0\]: LoadCase.load_increment_factor is 0.25; it must be at least"),
    (lambda m: m.__setattr__("group_reduction_values", (1.0, 0.5)),
     r"only group reduction option 3 reads them"),
])
def test_the_model_check_names_the_entry_that_breaks_a_rule(change, message):
    model = base_model()
    model.check()
    change(model)
    with pytest.raises(ModelError, match=message):
        model.to_deck()


def test_warnings_name_likely_mistakes():
    model = base_model()
    assert model.warnings() == []
    model.pile_properties[0].resize(20.0)
    assert model.warnings() == []  # the tip on the deepest bottom is inside the soil
    model.pile_properties[0].resize(21.0)
    model.cross_sections[0].top.iz = 0.0
    model.load_cases[0].scale_factor = 0.0
    assert model.warnings() == [
        f"pile_groups[{i}]: the pile tip at X = 21 lies below the deepest soil layer (bottom 20); "
        "the run would stop" for i in range(4)] + [
        "cross_sections[0].top.iz is 0: the engine takes a solid section",
        "load_cases[0] ('V = 2000 KN, H = 150 KN ALONG +Y, M = 300 KN-M ABOUT Z') has no load"]


def test_resize_stretches_the_sections_of_a_pile():
    prop = PileProperty(length=12.0, sections=[PileSection(0.0, 4.0, 1, 2e8),
                                               PileSection(4.0, 12.0, 2, 3e7)])
    assert prop.resize(18.0) is prop
    assert [(s.start, s.end) for s in prop.sections] == [(0.0, 6.0), (6.0, 18.0)]
    assert prop.length == 18.0


def test_a_steel_pipe_has_the_properties_of_the_worked_example():
    """The worked example of the guide computed A, I, GJ, Mn and Vn of a
    0.610 m pipe with a 12.7 mm wall by hand and rounded them to 5 digits."""
    pipe = Section.steel_pipe(0.610, 0.0127, yield_strength=345e3)
    v = pipe.top
    assert pipe.section_type == 1 and pipe.name == "STEEL PIPE 0.61 x 0.0127"
    assert v.inner_diameter == pytest.approx(0.5846)
    for got, hand in ((v.area, 0.023831), (v.iz, 1.0633e-3), (v.iy, 1.0633e-3), (v.gj, 1.6374e5),
                      (v.mn, 1563.4), (v.vn, 2466.5), (v.shear_modulus, 7.7e7)):
        assert got == pytest.approx(hand, rel=5e-5)
    deck = base_model().cross_sections[0].top
    assert (v.area, v.iz, v.gj) == pytest.approx((deck.area, deck.iz, deck.gj), rel=5e-5)
    with pytest.raises(ModelError, match="shear modulus of steel is known in units systems 1"):
        Section.steel_pipe(24.0, 0.5, units_system=3)
    with pytest.raises(ModelError, match="wall is 0.4; more than half the diameter 0.6"):
        Section.steel_pipe(0.6, 0.4)


def test_section_constructors_meet_at_their_limiting_shapes():
    """A pipe whose wall fills it is the solid circle; an H pile whose web is
    as wide as its flanges is the solid rectangle b x d."""
    pipe = Section.steel_pipe(0.9, 0.45, shear_modulus=1.0e7).top
    solid = Section.solid_circle(0.9, shear_modulus=1.0e7).top
    for name in ("area", "iz", "iy", "gj"):
        assert getattr(pipe, name) == pytest.approx(getattr(solid, name), rel=1e-12)
    b, d = 0.3, 0.5
    block = Section.h_pile(depth=d, width=b, flange=0.05, web=b, shear_modulus=1.0).top
    assert block.area == pytest.approx(b * d)
    assert (block.iz, block.iy) == pytest.approx((b * d ** 3 / 12, d * b ** 3 / 12))
    weak = Section.h_pile(depth=d, width=b, flange=0.05, web=b, shear_modulus=1.0,
                          strong_axis="y").top
    assert (weak.iz, weak.iy) == (block.iy, block.iz)
    square = Section.solid_square(0.4, shear_modulus=1.0e7).top
    assert (square.area, square.iz) == pytest.approx((0.16, 0.4 ** 4 / 12))


def test_a_rectangular_group_from_a_template_is_the_worked_example():
    model = base_model()
    assert zanto.rectangular_group(2, 2, 1.8, template=model.pile_groups[0]) == model.pile_groups
    piles = zanto.rectangular_group(3, 2, 2.0, 1.0)
    assert [(p.y, p.z) for p in piles] == [(-2.0, -0.5), (-2.0, 0.5), (0.0, -0.5), (0.0, 0.5),
                                           (2.0, -0.5), (2.0, 0.5)]
    rows = zanto.rectangular_group(3, 4, 1.5, 1.2, template=PileGroup2D(connection=1))
    assert [(r.y, r.number_of_piles, r.pile_spacing, r.connection) for r in rows] == [
        (-1.5, 4, 1.2, 1), (0.0, 4, 1.2, 1), (1.5, 4, 1.2, 1)]
    with pytest.raises(ModelError, match="ny and nz must be whole numbers of at least 1"):
        zanto.rectangular_group(0, 2, 1.0)


def test_a_circular_group_battered_outwards():
    piles = zanto.circular_group(4, 2.0, beta=80.0, start_angle=45.0)
    r = 2.0 / math.sqrt(2.0)
    expected = [(r, r, 45.0), (-r, r, 135.0), (-r, -r, -135.0), (r, -r, -45.0)]
    for p, (y, z, alpha) in zip(piles, expected):
        assert (p.y, p.z, p.alpha, p.beta) == pytest.approx((y, z, alpha, 80.0))
    plain = zanto.circular_group(3, 1.0)
    assert all(p.beta == 90.0 and p.alpha == 0.0 for p in plain)


def test_a_soil_layer_from_named_values():
    layer = SoilLayer.from_values("api sand", 0.0, 20.0, unit_weight=(9.5, 10.5),
                                  friction_angle=(34, 36), k=16300)
    assert layer == base_model().soil_layers[0]
    with pytest.raises(ModelError, match="no soil value 'phi'"):
        SoilLayer.from_values(8, 0.0, 20.0, phi=34)


def test_a_model_built_in_python_runs(engine):
    """The worked example of the guide, written with the builder alone, gives
    the results of its bundled file."""
    pile = PileGroup()
    model = Model(
        title="2 X 2 GROUP OF STEEL PIPE PILES IN SAND UNDER V, H AND M",
        cap=Cap(2.6, 2.6, 1.0),
        load_cases=[LoadCase("V = 2000 KN", loads=[ConcentratedLoad(2000.0, 150.0, -300.0)])],
        pile_groups=zanto.rectangular_group(2, 2, 1.8, template=pile),
        pile_properties=[PileProperty.uniform(15.0, E=2.0e8)],
        cross_sections=[Section.steel_pipe(0.610, 0.0127, yield_strength=345e3)],
        soil_layers=[SoilLayer.from_values("api sand", 0.0, 20.0, unit_weight=(9.5, 10.5),
                                           friction_angle=(34, 36), k=16300)])
    built = zanto.run(model, engine=engine)
    bundled = zanto.run(example("pile_group_2x2_sand.dat"), engine=engine)
    assert built.status["status"].tolist() == [1]
    # The cross section is computed, not rounded to five digits as in the file.
    assert built.cap.iloc[0][["ux", "uy", "rz"]].tolist() == pytest.approx(
        bundled.cap.iloc[0][["ux", "uy", "rz"]].tolist(), rel=1e-3)


def test_axial_interaction_switches_on_and_off_and_travels_through_the_deck():
    m = Model.from_deck(example("pile_group_3d.dat"))
    assert m.interaction is None
    plain = m.to_deck()
    assert "AXIAL INTERACTION" not in plain
    m.axial_interaction(rho=0.8, nu=0.4)
    deck = m.to_deck()
    assert deck.startswith(plain)  # a section after all the others
    back = Model.from_deck("with.dat", deck)
    assert back.interaction == zanto.AxialInteraction(1, 0.8, 0.4, 0.0) and back == m
    # Lines after the last section that are not its header stay unread.
    assert Model.from_deck("tail.dat", plain + "\n\nnotes of the engineer\n").interaction is None
    m.axial_interaction(None)
    assert m.interaction is None and m.to_deck() == plain


@pytest.mark.parametrize("call, message", [
    (lambda m: m.axial_interaction("mindlin"), r"method is 'mindlin'; allowed: randolph-wroth"),
    (lambda m: m.axial_interaction(rho=0.0), r"AxialInteraction.rho is 0.0; it must be above 0"),
    (lambda m: m.axial_interaction(nu=0.5), r"AxialInteraction.nu is 0.5; it must be below 0.5"),
    (lambda m: m.axial_interaction(row_spacing=-1.0), r"row_spacing is -1.0 L"),
])
def test_axial_interaction_values_are_checked(call, message):
    with pytest.raises(ModelError, match=message):
        call(Model.from_deck(example("pile_group_3d.dat")))


def test_axial_interaction_refuses_the_plate_and_rows_without_spacing():
    flexible = Model.from_deck(example("pile_group_3d_flexible_cap.dat")).axial_interaction()
    with pytest.raises(ModelError, match="needs the rigid cap"):
        flexible.check()
    planar = Model.from_deck(example("pile_group_2d.dat"))
    for g in planar.pile_groups:
        g.pile_spacing = 0.0
    assert any(g.number_of_piles > 1 for g in planar.pile_groups)
    with pytest.raises(ModelError, match="no pile spacing; give the row spacing"):
        planar.axial_interaction().check()
    planar.axial_interaction(row_spacing=1.8).check()
