#include "tests/model/echo_model_fixture.h"

#include <initializer_list>
#include <utility>

#include "engine/analysis/engine_echo_calls.h"
#include "engine/model/units.h"

namespace zanto::testing {

namespace {

SolutionControls Controls(int loading, int cap_iter, int pile_iter, double cap_tol, double pile_tol,
                          double incr, double min_incr, int print, int interval) {
  SolutionControls c;
  c.loading_kind = loading;
  c.cap_iterations = cap_iter;
  c.pile_iterations = pile_iter;
  c.cap_tolerance = cap_tol;
  c.pile_tolerance = pile_tol;
  c.increment_factor = incr;
  c.min_increment_factor = min_incr;
  c.print_option = print;
  c.print_interval = interval;
  return c;
}

template <typename Table>
void SetPoints(Table& t, std::initializer_list<CurvePoint> points) {
  t.count = 0;
  for (const CurvePoint& p : points) t[++t.count] = p;
}

SectionValues Set18(std::initializer_list<std::pair<int, double>> values) {
  SectionValues v;
  for (const auto& [i, x] : values) v[i] = x;
  return v;
}

// Soil values 1..9: unit weight, strength, friction angle, k, Er, E50/krm,
// RQD, side friction, tip resistance.
SoilValues Soil9(std::initializer_list<double> values) {
  SoilValues v;
  int i = 0;
  for (double x : values) v[++i] = x;
  return v;
}

void AddLayer(ModelStore& m, int code, double top, double bottom, const SoilValues& t,
              const SoilValues& b) {
  SoilLayer& l = m.layers[++m.layers.count];
  l.number = m.layers.count;
  l.model = code;
  l.x_top = top;
  l.x_bottom = bottom;
  l.row[1] = t;
  l.row[2] = b;
}

void AddCrossSection(ModelStore& m, int type, int tapered, const std::string& name,
                     const SectionValues& top, const SectionValues& bottom) {
  CrossSection& x = m.cross_sections[++m.cross_sections.count];
  x.type = type;
  x.tapered = tapered;
  x.name = Pad80(name);
  x.top = top;
  // As the reader does: value 18 of the top set is 0, and an untapered
  // section's bottom set is a copy of its top set.
  x.top[18] = 0.0;
  x.bottom = tapered > 0 ? bottom : x.top;
}

void FillLoadsAndCases3D(ModelStore& m) {
  m.case_envelope.count = 1;
  m.case_envelope.print_option = 1;
  m.cases.count = 2;

  LoadCase& c1 = m.cases[1];
  c1.name = Pad80("DEAD AND WIND");
  c1.load_type = 0;
  c1.scale_factor = 2.0;
  c1.controls = Controls(1, 100, 200, 1.0e-5, 1.0e-6, 0.1, 0.001, 2, 2);
  c1.controls.alt_tolerance = 1;
  c1.controls.alt_deflection_tolerance = 0.001;
  c1.controls.alt_rotation_tolerance = 0.0001;
  c1.controls.axial_variation = 1;
  c1.concentrated.count = 2;
  c1.concentrated[1] = {100.0, 10.0, 5.0, 20.0, 7.0, 3.0, 2.0, 3.0, 4.0};
  c1.concentrated[2] = {-50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
  c1.distributed.count = 1;
  c1.distributed[1] = {0, 1, 1, 3, 1, 1, 1.5, 0, 0.0};
  c1.global_axial = 1;
  c1.stiffness_option = 1;  // no values: the ten default levels

  LoadCase& c2 = m.cases[2];
  c2.name = Pad80("SPECIAL LOAD");
  c2.load_type = 12;
  c2.scale_factor = 1.0;
  c2.controls = Controls(0, 50, 100, 1.0e-4, 1.0e-5, 0.5, 0.01, 0, 1);
  c2.controls.cycles = 100;
  c2.controls.not_analysed = 1;
  c2.stiffness_option = 11;
  // Detailed form, 14 values: levels 0.5 and 1.0, target deflection on
  // displacement Y of 0.25, tolerance 5 %, 8 passes, axial loads, one spare.
  const double values[] = {0.5, 1.0, 1.0, 2.0, 0.0, 0.25, 0.0, 0.0, 0.0, 0.0, 5.0, 8.0, 1.0, 0.0};
  for (double v : values) c2.stiffness_values[++c2.stiffness_values.count] = v;

  m.combinations.count = 1;
  LoadCombination& k = m.combinations[1];
  k.name = Pad80("FACTORED");
  k.controls = Controls(1, 100, 100, 1.0e-5, 1.0e-5, 0.2, 0.01, 1, 1);
  k.bending_rf = 0.9;
  k.shear_rf = 0.75;
  k.members.count = 2;
  k.members[1] = {1, 1.5};
  k.members[2] = {2, 0.9};

  m.load_sets.count = 1;
  m.load_sets[1].count = 2;
  m.load_sets[1][1] = {0.0, 10.0};
  m.load_sets[1][2] = {120.0, 0.0};
}

void FillGroups3D(ModelStore& m) {
  m.groups.count = 3;
  PileGroup& g1 = m.groups[1];
  g1 = PileGroup{};
  g1.connect_y = 2;
  g1.connect_z = 2;
  g1.property = 1;
  g1.py_set = 1;
  g1.ls_curve = 1;  // user curve 1
  g1.tr_curve = 0;  // generated for property 1
  g1.rf_set = 1;
  g1.p_factor_y = 0.8;
  g1.p_factor_z = 0.7;
  g1.x = 2.0;
  g1.y = -3.0;
  g1.beta = 90.0;
  g1.ground = 5.0;

  PileGroup& g2 = m.groups[2];
  g2.connect_y = 1;
  g2.connect_z = 3;
  g2.property = 1;
  g2.ls_curve = 0;  // generated for property 1
  g2.tr_curve = 1;  // user curve 1
  g2.spring_z = 1.0e6;
  g2.p_factor_y = 0.6;
  g2.p_factor_z = 0.5;
  g2.axial_factor = 0.5;
  g2.x = 1.0;
  g2.y = 3.0;
  g2.alpha = 10.0;
  g2.beta = 80.0;
  g2.ground = 6.0;

  PileGroup& g3 = m.groups[3];
  g3.connect_y = 3;
  g3.connect_z = 1;
  g3.property = 2;
  g3.ls_curve = 0;  // generated for property 2
  g3.tr_curve = 0;  // generated for property 2
  g3.spring_y = 2.5e5;
  g3.x = 2.0;
  g3.z = 2.5;
  g3.beta = 90.0;
  g3.ground = 5.0;
}

void FillProperties3D(ModelStore& m) {
  m.properties.count = 2;
  PileProperty& p1 = m.properties[1];
  p1.number = 1;
  p1.increments = 40;
  p1.length = 200.0;
  p1.pile_type = 1;
  p1.sections.count = 2;
  p1.sections[1] = {0.0, 100.0, 1, 2.9e7, 1, 1};
  p1.sections[2] = {100.0, 200.0, 2, 2.9e7, 0, 0};
  PileProperty& p2 = m.properties[2];
  p2.number = 2;
  p2.increments = 30;
  p2.length = 180.0;
  p2.pile_type = 2;
  p2.sections.count = 1;
  p2.sections[1] = {0.0, 180.0, 3, 3.6e6, 0, 0};

  // Tapered pipe without moments of inertia: defaults 0.0491 D^4 at each end.
  AddCrossSection(
      m, 1, 1, "PIPE 24 TO 18 TAPERED",
      Set18(
          {{1, 24.0}, {2, 23.0}, {9, 1.12e7}, {10, 36.9}, {14, 5.0e10}, {15, 9.0e6}, {16, 4.0e5}}),
      Set18(
          {{1, 18.0}, {2, 17.0}, {9, 1.12e7}, {10, 27.6}, {14, 2.1e10}, {15, 5.0e6}, {16, 3.0e5}}));
  AddCrossSection(m, 3, 0, "HP14X89",
                  Set18({{1, 14.0},
                         {3, 14.7},
                         {4, 13.8},
                         {7, 0.615},
                         {8, 0.615},
                         {9, 1.12e7},
                         {10, 26.1},
                         {11, 904.0},
                         {12, 326.0},
                         {14, 1.0e9},
                         {15, 5.0e6},
                         {16, 2.0e5}}),
                  {});
  AddCrossSection(m, 0, 0, "DRILLED SHAFT 36",
                  Set18({{1, 36.0}, {10, 1017.9}, {11, 82448.0}, {12, 82448.0}}), {});
  AddCrossSection(m, 2, 0, "BOX 12X12",
                  Set18({{1, 12.0},
                         {3, 12.0},
                         {4, 12.0},
                         {5, 11.0},
                         {6, 11.0},
                         {9, 1.12e7},
                         {10, 23.0},
                         {11, 1.0e-11},
                         {12, 1.0e-10}}),
                  {});
  AddCrossSection(m, 7, 0, "H PILE",
                  Set18({{1, 10.0},
                         {3, 10.2},
                         {4, 9.7},
                         {7, 0.42},
                         {8, 0.42},
                         {9, 1.12e7},
                         {10, 12.4},
                         {11, 210.0},
                         {12, 71.7},
                         {14, 0.6},
                         {15, 1.0e6},
                         {16, 1.0e5}}),
                  {});
}

void FillSoils3D(ModelStore& m) {
  // The same values in every layer, so that each soil model's row set shows
  // which of them it keeps; soft clay and stiff clay with free water leave
  // their unit resistances to the estimates.
  const SoilValues top = Soil9({0.03, 4.0, 32.0, 90.0, 5000.0, 0.01, 60.0, 1.5, 20.0});
  const SoilValues bottom = Soil9({0.035, 5.0, 34.0, 110.0, 6000.0, 0.008, 70.0, 2.0, 25.0});
  for (int code = 1; code <= 11; ++code) {
    SoilValues t = top;
    SoilValues b = bottom;
    if (code <= 2) {
      t[8] = t[9] = b[8] = b[9] = 0.0;
    }
    AddLayer(m, code, 20.0 * (code - 1), 20.0 * code, t, b);
  }
}

void FillCurves3D(ModelStore& m) {
  m.py_prints.count = 2;
  m.py_prints[1].group = 1;
  m.py_prints[1].depth = 24.0;
  m.py_prints[2].group = 3;
  m.py_prints[2].depth = 60.0;
  m.py_prints[2].values.count = 2;
  m.py_prints[2].values[1] = 0.1;
  m.py_prints[2].values[2] = 0.2;

  m.py_sets.count = 1;
  UserPySet& set = m.py_sets[1];
  set.curves.count = 2;
  set.curves[1].x = 0.0;
  SetPoints(set.curves[1].points, {{0.0, 0.0}, {50.0, 0.1}, {100.0, 1.0}});
  set.curves[2].x = 100.0;
  SetPoints(set.curves[2].points, {{0.0, 0.0}, {80.0, 0.1}, {160.0, 1.0}});

  m.ls_curves.count = 1;
  SetPoints(m.ls_curves[1].points, {{-1.0, -500.0}, {0.0, 0.0}, {1.0, 800.0}});
  m.tr_curves.count = 1;
  SetPoints(m.tr_curves[1].points, {{-0.01, -2.0e5}, {0.0, 0.0}, {0.01, 2.0e5}});

  m.mc_sets.count = 1;
  m.mc_sets[1].curves.count = 1;
  m.mc_sets[1].curves[1].axial_load = 1000.0;
  SetPoints(m.mc_sets[1].curves[1].points, {{0.0, 0.0}, {5.0e6, 1.0e-4}, {9.0e6, 1.0e-3}});

  m.rf_sets.count = 1;
  m.rf_sets[1].points.count = 2;
  m.rf_sets[1].points[1] = {0.0, 0.5, 1.0};
  m.rf_sets[1].points[2] = {120.0, 1.0, 1.0};

  m.soil_movement.count = 2;
  m.soil_movement[1] = {0.0, 1.0, 0.5};
  m.soil_movement[2] = {100.0, 0.0, 0.0};
}

}  // namespace

std::string Pad80(const std::string& text) {
  std::string s = text.substr(0, 80);
  s.resize(80, ' ');
  return s;
}

std::unique_ptr<ModelStore> EchoModel3D() {
  auto store = NewModelStore();
  ModelStore& m = *store;
  ModelHeader& h = m.header;
  h.title1 = Pad80("ECHO FIXTURE: THREE PILE GROUPS IN ELEVEN SOIL LAYERS");
  h.title2 = Pad80("EVERY TABLE OF THE INPUT ECHO");
  h.units_system = 1;
  h.analysis_type = 3;
  h.cap_embedment = 2;
  h.user_py_curves = 1;
  h.user_ls_curves = 1;
  h.user_tr_curves = 1;
  h.group_reduction = 2;
  h.moment_curvature = 1;
  h.axial_factor_column = 1;
  h.printed_py_curves = 1;
  h.reduction_along_depth = 1;
  h.soil_movement = 1;
  m.units = UnitLabelsFor(h.units_system);

  m.cap.length = 3.0;
  m.cap.width = 4.0;
  m.cap.thickness = 2.0;
  m.cap.lateral_mode = 1;
  m.cap.passive_model = 2;
  m.cap.increments = 10;
  m.cap.k50 = 500.0;
  m.cap.f_ult = 800.0;
  m.cap.y_max = 0.5;

  FillLoadsAndCases3D(m);
  FillGroups3D(m);
  FillProperties3D(m);
  FillSoils3D(m);
  FillCurves3D(m);
  return store;
}

std::unique_ptr<ModelStore> EchoModel2D() {
  auto store = NewModelStore();
  ModelStore& m = *store;
  ModelHeader& h = m.header;
  h.title1 = Pad80("ECHO FIXTURE: TWO PILE ROWS");
  h.units_system = 2;
  h.analysis_type = 2;
  h.group_reduction = 1;
  h.moment_curvature = 1;
  h.soil_movement = 1;
  m.units = UnitLabelsFor(h.units_system);

  m.cap.length = 2.0;
  m.cap.width = 1.5;
  m.cap.thickness = 0.8;

  m.cases.count = 1;
  LoadCase& c = m.cases[1];
  c.name = Pad80("LATERAL");
  c.load_type = 4;
  c.scale_factor = 1.0;
  c.controls = Controls(1, 100, 100, 1.0e-5, 1.0e-5, 1.0, 0.01, 1, 1);
  c.concentrated.count = 1;
  c.concentrated[1] = {500.0, -60.0, 10.0, 99.0, 99.0, 99.0, 0.5, 0.25, 99.0};
  c.distributed.count = 1;
  c.distributed[1] = {0, 0, 2, 0, 0, 1, 1.0, 0, 0.0};

  m.load_sets.count = 1;
  m.load_sets[1].count = 2;
  m.load_sets[1][1] = {0.0, 5.0};
  m.load_sets[1][2] = {3.0, 0.0};

  m.groups.count = 2;
  PileGroup& g1 = m.groups[1];
  g1.connect_y = 2;
  g1.piles = 3;
  g1.property = 1;
  g1.spacing = 1.2;
  g1.x = 0.5;
  g1.y = -1.0;
  g1.alpha = 0.0;
  g1.ground = 0.5;
  PileGroup& g2 = m.groups[2];
  g2.connect_y = 3;
  g2.piles = 2;
  g2.property = 1;
  g2.spring_y = 5.0e4;
  g2.spacing = 1.2;
  g2.axial_factor = 0.8;
  g2.x = 0.5;
  g2.y = 1.0;
  g2.alpha = 45.0;
  g2.ground = 0.7;

  m.properties.count = 1;
  PileProperty& p = m.properties[1];
  p.increments = 50;
  p.length = 12.0;
  p.pile_type = 2;
  p.sections.count = 1;
  p.sections[1] = {0.0, 12.0, 1, 2.5e7, 1, 0};
  AddCrossSection(
      m, 1, 0, "PIPE 0.6 M",
      Set18({{1, 0.6}, {2, 0.55}, {9, 8.0e7}, {10, 0.045}, {11, 0.0}, {15, 900.0}, {16, 400.0}}),
      {});

  AddLayer(m, 1, 1.0, 4.0, Soil9({8.0, 20.0, 0.0, 0.0, 0.0, 0.02, 0.0, 0.0, 0.0}),
           Soil9({8.5, 30.0, 0.0, 0.0, 0.0, 0.01, 0.0, 0.0, 0.0}));
  AddLayer(m, 4, 4.0, 15.0, Soil9({9.0, 0.0, 35.0, 20000.0, 0.0, 0.0, 0.0, 40.0, 3000.0}),
           Soil9({9.5, 0.0, 36.0, 25000.0, 0.0, 0.0, 0.0, 50.0, 3500.0}));

  m.mc_sets.count = 1;
  m.mc_sets[1].curves.count = 1;
  m.mc_sets[1].curves[1].axial_load = -250.0;
  SetPoints(m.mc_sets[1].curves[1].points, {{0.0, 0.0}, {800.0, 0.002}});

  m.soil_movement.count = 1;
  m.soil_movement[1] = {1.0, 0.02, 7.0};
  return store;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

namespace {
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsTitle(const std::string& line) {
  return line.starts_with("     * TABLE ") || line == "     * DATA TO PRINT GENERATED P-Y CURVES *";
}
}  // namespace

std::string ReportPart(const std::string& report, const std::string& title) {
  const std::vector<std::string> lines = SplitLines(report);
  const int n = static_cast<int>(lines.size());
  int first = 0;
  if (!title.empty()) {
    first = -1;
    for (int i = 0; i < n; ++i) {
      if (IsTitle(lines[static_cast<std::size_t>(i)]) &&
          lines[static_cast<std::size_t>(i)].starts_with(title)) {
        first = i - 2;
        break;
      }
    }
    if (first < 0) return {};
  }
  int last = n;
  for (int i = first + 3; i < n; ++i) {
    if (IsTitle(lines[static_cast<std::size_t>(i)])) {
      last = i - 2;
      break;
    }
  }
  std::string part;
  for (int i = first; i < last; ++i) part += lines[static_cast<std::size_t>(i)] + "\n";
  return part;
}

std::vector<std::string> PartTitles(const std::string& report) {
  std::vector<std::string> titles;
  for (const std::string& l : SplitLines(report))
    if (IsTitle(l)) titles.push_back(l);
  return titles;
}

std::unique_ptr<Channels> MemoryChannels() {
  auto io = std::make_unique<Channels>();
  for (int n : {ch::kReport, ch::kPlot, ch::kRuntimeLog}) (*io)[n].OpenInMemory();
  return io;
}

EchoCalls RecordingCalls(EchoRecord& record, RunStatus analysis_status) {
  EchoCalls calls = EngineEchoCalls();
  auto curve = [](GeneratedCurve& c, int p, int direction, double step, double pulled,
                  double pushed) {
    for (int i = 1; i <= 9; ++i) {
      if (direction == 1) {
        c.points[10 - i] = {-step * i * p, -pulled * i * p};
      } else {
        c.points[10 + i] = {step * i * p, pushed * i * p};
      }
    }
    c.points[10] = {9.0, 9.0};
    c.count = 7;
  };
  calls.load_settlement = [&record, curve](ModelStore& s, Channels&, int p, int d, int g) {
    record.load_settlement.push_back({p, d, g});
    curve(s.work.ls_generated[p], p, d, 0.01, 100.0, 150.0);
    return RunStatus::Ok;
  };
  calls.torque_rotation = [&record, curve](ModelStore& s, Channels&, int p, int d, int g) {
    record.torque_rotation.push_back({p, d, g});
    curve(s.work.tr_generated[p], p, d, 0.001, 1000.0, 2000.0);
    return RunStatus::Ok;
  };
  calls.unit_resistance = [](ModelStore&, Channels&, int code, double x,
                             UnitResistanceEstimate& e) {
    e = UnitResistanceEstimate{};
    if (code == 1) {
      e.side_flag = 1;
      e.side_driven = 0.1 + x / 100.0;
      e.side_drilled = 0.2 + x / 100.0;
    }
    if (code == 1 || (code == 2 && x < 30.0)) {
      e.tip_flag = 1;
      e.tip_driven = 9.0 + x;
      e.tip_drilled = 4.5 + x;
    }
    return RunStatus::Ok;
  };
  calls.group_reduction = [&record](ModelStore& s, int direction, double sign) {
    record.reduction.push_back({direction, sign});
    for (int j = 1; j <= s.groups.count; ++j) {
      GroupRow& r = s.work.groups[j];
      if (direction == 1) {
        r.p_factor_y = 1.0 - 0.1 * j;
        r.y_factor_y = 1.0;
      } else {
        r.p_factor_z = 1.0 - 0.05 * j;
        r.y_factor_z = 1.0;
      }
    }
    return RunStatus::Ok;
  };
  calls.analysis = [&record, analysis_status](ModelStore& s, Channels&, int flag) {
    ++record.analysis_calls;
    record.analysis_flag = flag;
    record.header_flag_in_analysis = s.header.printed_py_curves;
    return analysis_status;
  };
  return calls;
}

EchoRun::EchoRun(std::unique_ptr<ModelStore> model, RunStatus analysis_status)
    : store(std::move(model)), io(MemoryChannels()) {
  status = EchoInput(*store, *io, RecordingCalls(record, analysis_status));
}

}  // namespace zanto::testing
