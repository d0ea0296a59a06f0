"""Figures render headlessly, with the axes and lines they promise."""

import numpy as np
import pytest
from matplotlib.patches import Circle


def labelled_lines(ax):
    return [line for line in ax.get_lines() if not line.get_label().startswith("_")]


def test_profiles_have_five_axes_and_one_line_per_requested_pile(run3d):
    fig = run3d.plot_profiles(pile=[1, 3, 5], analysis="combination 1")
    assert len(fig.axes) == 5
    xlabels = [ax.get_xlabel() for ax in fig.axes]
    assert xlabels == ["Deflection, y [M]", "Bending moment, about z [KN-M]",
                       "Shear force, y [KN]", "Soil reaction, y [KN/M]",
                       "Axial force, compression + [KN]"]
    assert fig.axes[0].get_ylabel() == "Depth X [M]"
    assert fig.axes[0].yaxis_inverted()  # depth downwards
    # From the heads to the deepest tip, the soft clay and the sand behind.
    assert fig.axes[0].get_ylim() == (18.0, 0.0)
    layers = [p for p in fig.axes[0].patches if p.get_zorder() == 0]
    assert [round(float(p.get_xy()[:, 1].min()), 6) for p in layers] == [0.0, 6.0]
    assert [t.get_text() for t in fig.axes[0].texts] == ["soft clay", "sand"]
    for ax in fig.axes:
        assert [line.get_label() for line in labelled_lines(ax)] == [
            "pile group 1", "pile group 3", "pile group 5"]
    # The moment line of pile 3 is its moment_z column against x.
    p = run3d.profiles
    rows = p[(p.analysis == "combination 1") & (p.pile == 3)]
    line = labelled_lines(fig.axes[1])[1]
    # Values under a millionth of the largest moment (the tip's 1E-16) are 0.
    floor = 1e-6 * rows[["moment_y", "moment_z"]].abs().max().max()
    np.testing.assert_array_equal(line.get_xdata(),
                                  rows["moment_z"].where(rows["moment_z"].abs() >= floor, 0.0))
    np.testing.assert_array_equal(line.get_ydata(), rows["depth"])
    # The axial force: the head's at every node (no axial load variation).
    head = run3d.analysis("combination 1")["piles"][2]["head"]["pile"]["force"]["fx"]
    np.testing.assert_array_equal(labelled_lines(fig.axes[4])[1].get_xdata(), -head)
    assert fig.axes[-1].get_legend() is not None


def test_profiles_by_direction_quantity_and_given_axes(run3d, run2d):
    fig = run3d.plot_profiles(pile=2, analysis=2, direction="z", quantities=["moment", "shear"])
    assert [ax.get_xlabel() for ax in fig.axes] == ["Bending moment, about y [KN-M]",
                                                   "Shear force, z [KN]"]
    p = run3d.profiles
    rows = p[(p.analysis == "case 2") & (p.pile == 2)]
    np.testing.assert_array_equal(labelled_lines(fig.axes[0])[0].get_xdata(), rows["moment_y"])

    # Into axes of the caller's figure, where reference curves may be added.
    from matplotlib.figure import Figure
    own = Figure()
    axes = own.subplots(1, 2)
    assert run2d.plot_profiles(analysis="case 2", quantities=["deflection", "total_stress"],
                               axes=axes, vertical="x") is own
    assert len(labelled_lines(axes[0])) == 3
    np.testing.assert_array_equal(labelled_lines(axes[0])[2].get_ydata(),
                                  run2d.profiles.query("analysis == 'case 2' and pile == 3")["x"])
    assert axes[0].get_ylabel() == "Distance along the pile below its head, x [M]"
    assert len(labelled_lines(axes[1])) == 3  # a result column by its key
    assert all(ax.yaxis_inverted() for ax in axes)  # not shared: each turned
    assert own.texts == []  # the caller's figure gets no title of ours

    with pytest.raises(ValueError, match="no quantity or result column \\['bending'\\]"):
        run2d.plot_profiles(quantities=["bending"])
    own = Figure()
    axes = own.subplots(1, 1, squeeze=False)[0]
    run2d.plot_profiles(analysis="case 2", quantities=["displacement_x"], axes=axes)
    assert "not in the results" in axes[0].texts[-1].get_text()

    with pytest.raises(ValueError, match="'y' only"):
        run2d.plot_profiles(direction="z")
    with pytest.raises(KeyError, match="no pile group \\[9\\]"):
        run3d.plot_profiles(pile=9)


def test_profiles_draw_noise_as_zero(run3d):
    # A vertical load: the z direction holds nothing but rounding noise.
    fig = run3d.plot_profiles(analysis="case 1", direction="z", quantities=["deflection"])
    p = run3d.profiles
    assert p[p.analysis == "case 1"]["displacement_z"].abs().max() > 0.0
    for line in labelled_lines(fig.axes[0]):
        assert not line.get_xdata().any()


def test_layout_arrows_stay_inside_the_axes(run2x2):
    fig = run2x2.plot_layout()
    ax = fig.axes[0]
    fig.canvas.draw()
    (x0, x1), (y0, y1) = sorted(ax.get_xlim()), sorted(ax.get_ylim())
    arrows = [a for a in ax.texts if a.arrow_patch is not None and a.get_text() == ""]
    arrows = [a for a in arrows if a.arrow_patch.get_edgecolor()[:3] == (0.0, 0.0, 0.0)]
    assert len(arrows) == 4
    for a in arrows:
        x, y = a.xy
        assert x0 <= x <= x1 and y0 <= y <= y1, (a.xy, ax.get_xlim(), ax.get_ylim())


def test_layout_draws_every_pile_and_its_head_force(run3d, run2d):
    fig = run3d.plot_layout(analysis="case 2")
    ax = fig.axes[0]
    heads = [patch for patch in ax.patches if isinstance(patch, Circle)]
    assert len(heads) == 6
    assert [tuple(c.center) for c in heads[:2]] == [(-2.4, -1.2), (-2.4, 1.2)]
    assert ax.yaxis_inverted()  # plan seen from above: Z down the page
    assert ax.get_xlabel().startswith("Y [M]\narrows: horizontal force on the head")
    assert fig.axes[1].get_ylabel() == "Axial force at the pile head, compression + [KN]"

    fig2 = run2d.plot_layout(analysis="combination 1")
    rows = [line for line in fig2.axes[0].get_lines() if len(line.get_xdata()) == 2]
    assert len(rows) == 3  # one line per row of piles, head to tip
    assert fig2.axes[0].get_ylabel() == "X, downwards [M]"


def test_py_curves_each_in_a_panel_of_its_own_range(run_py, run3d):
    fig = run_py.plot_py_curves()
    panels = [ax for ax in fig.axes if ax.get_visible()]
    assert len(panels) == 2
    clay, sand = (labelled_lines(ax)[0] for ax in panels)
    assert sand.get_label() == "curve 2: pile group 5, X = 10 M"
    np.testing.assert_array_equal(sand.get_xdata(), [0.001, 0.005, 0.01, 0.02, 0.05])
    assert panels[1].get_ylabel() == "Soil resistance p [KN/M]"
    # Each deflection axis ends a little past where its resistance stops
    # changing: the sand's at its last point, the clay's at its plateau, not
    # at its last printed point.
    assert panels[1].get_xlim()[1] == pytest.approx(1.15 * 0.05)
    y, p = clay.get_xdata(), clay.get_ydata()
    assert panels[0].get_xlim()[1] < 0.5 * y[-1]
    assert p[y <= panels[0].get_xlim()[1]].max() == p.max()
    # All in one axes of the caller's: one range for all.
    from matplotlib.figure import Figure
    ax = Figure().add_subplot()
    run_py.plot_py_curves(ax=ax)
    assert len(labelled_lines(ax)) == 2 and ax.get_xlim()[1] == panels[0].get_xlim()[1]
    with pytest.raises(ValueError, match="no p-y curves: the model asks for none"):
        run3d.plot_py_curves()


def test_save_plots_writes_each_figure(run_py, tmp_path):
    paths = run_py.save_plots(tmp_path / "figs")
    names = sorted(p.name for p in paths)
    # Case 1 is a vertical load: its z direction is rounding noise, no figure.
    expected = ["profiles_case_1_y", "layout_case_1"]
    for a in ("case_2", "case_envelope_min", "case_envelope_max", "combination_1"):
        expected += [f"profiles_{a}_y", f"profiles_{a}_z", f"layout_{a}"]
    expected.append("py_curves")
    assert names == sorted(f"{n}.png" for n in expected)
    png = (tmp_path / "figs" / "py_curves.png").read_bytes()
    assert png.startswith(b"\x89PNG")
