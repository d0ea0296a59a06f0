#include "tests/cap/cap_model_run.h"

#include <cmath>
#include <cstdio>

#include "engine/analysis/analysis_driver.h"
#include "engine/analysis/analysis_hooks.h"
#include "engine/analysis/engine_echo_calls.h"
#include "engine/cap/cap_transforms.h"
#include "engine/model/input_echo.h"
#include "engine/model/input_reader.h"

namespace zanto::test {

namespace {

// The engine's own solver and writers, with the cap state recorded after
// every solver call.
class RecordingHooks : public AnalysisHooks {
 public:
  explicit RecordingHooks(std::vector<CapOutcome>& out) : out_(out) {}
  RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) override {
    CapOutcome o;
    o.status = AnalysisHooks::SolveCap(store, io, kind, saved_py_flag);
    const CapState& cap = store.cap_state;
    o.dv = cap.dv;
    o.fv = cap.fv;
    o.rv = cap.rv;
    o.last_converged = cap.last_converged;
    o.steps = cap.step;
    o.last_iteration = cap.iteration;
    o.progress = ReadText(io.path[ch::kProgress]);
    out_.push_back(o);
    return o.status;
  }

 private:
  std::vector<CapOutcome>& out_;
};

constexpr int kMemory[] = {ch::kRuntimeLog, ch::kResultsData,   ch::kReport,
                           ch::kSummary,    ch::kPlot,          ch::kCaseStatus,
                           ch::kCapTrace,   ch::kStiffnessData, ch::kCapSummary};

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

}  // namespace

CapModelRun::CapModelRun(const std::string& name, const std::string& input)
    : store(NewModelStore()), io(std::make_unique<Channels>()), dir_(name) {
  Channels& c = *io;
  c.dir = dir_.Path();
  for (int n : kNamesFileChannels) c.path[static_cast<std::size_t>(n)] = dir_.File(n).string();
  c.path[ch::kCurveData] = "/dev/null";
  for (int n : kMemory) c[n].OpenInMemory();
  c[ch::kInput].OpenInMemory(input);
  status = ReadInputData(*store, c);
  if (status != RunStatus::Ok) return;
  RecordingHooks hooks(outcomes);
  EchoCalls calls = EngineEchoCalls();
  calls.analysis = [&hooks](ModelStore& s, Channels& ch, int flag) {
    return RunAnalysis(s, ch, flag, hooks);
  };
  status = EchoInput(*store, c, calls);
}

std::string LinearModel::Input() const {
  std::string t;
  auto line = [&t](const std::string& l) { t += l + "\n"; };
  std::string switches;
  for (int k = 0; k < 25; ++k) switches += k == 0 ? "1" : " 1";
  const bool planar = analysis_type == 2;
  line("LINEAR PILE GROUP");
  line("STRAIGHT-LINE P-Y, LOAD-SETTLEMENT AND TORQUE-ROTATION CURVES");
  line("CONTROL");
  line(planar ? "2 2 0 0 1 1 0 0 0 0 0 0 0 0 0 0" : "2 3 0 0 1 1 1 0 0 0 0 0 0 0 0 0");
  line("CAP");
  line("3.0 3.0 1.0");
  line("LOAD CASES");
  line("1 0 0 1 0");
  line("0 0 0 1 0 100 100");
  line("1.0E-06 1.0E-10 1.0 " + Num(min_increment));
  line("LINEAR CASE");
  line("0 " + std::to_string(stiffness_option) + " " + std::to_string(stiffness_params[0]) + " " +
       std::to_string(stiffness_params[1]) + " 0 0 0");
  line("0 1 1.0 0 1.0E-05 1.0E-05 0 0");
  line("0");
  line(switches);
  line("1");
  // Fx, Fy, Mz, Fz, My, Mx, X, Y, Z
  line(Num(load[0]) + " " + Num(load[1]) + " " + Num(load[5]) + " " + Num(load[2]) + " " +
       Num(load[4]) + " " + Num(load[3]) + " 0 0 0");
  line("0");
  line(std::to_string(stiffness_values.size()));
  for (double v : stiffness_values) line(Num(v));
  line("LOAD COMBINATIONS");
  line("0 0 0 1 0");
  line("DISTRIBUTED LOAD SETS");
  line("0");
  line("PILE GROUPS");
  line(std::to_string(piles.size()));
  for (const LinearPile& p : piles) {
    const std::string c = std::to_string(p.connection);
    if (planar) {
      line(c + " " + std::to_string(p.piles) + " 1 -1 1 0");  // p-y set 1, user L-S curve 1
      line("0 1.0 1 1 " + Num(axial_factor));
      line(Num(p.x) + " " + Num(p.y) + " " + Num(p.alpha_deg) + " " + Num(ground));
      continue;
    }
    line(c + " " + c + " 1 -1 1 1 0 0");  // p-y set 1 on the whole pile, user curves 1
    line("0 0 1 1 1 1 " + Num(axial_factor));
    line(Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " " + Num(p.alpha_deg) + " " +
         Num(p.beta_deg) + " " + Num(ground));
  }
  line("PILE PROPERTIES");
  line("1");
  line("1 1");
  line(std::to_string(increments) + " " + Num(length) + " 1");
  line("0.0 " + Num(length) + " 1 " + Num(e) + " 0 0");
  line("CROSS SECTIONS");
  line("1");
  line("1 0 1");
  line("'LINEAR PIPE'");
  line("0.610 0.5846 0 0 0 0 0 0");
  line("7.7E+07 0.023831 " + Num(inertia) + " " + Num(inertia) +
       " 0.0 1.6374E+05 1.0E+09 1.0E+09 0.0 0");
  line("SOIL LAYERS");
  line("1");
  line("1 5");
  line("0.0 " + Num(10.0 * length));
  line("2 9");
  line("10 0 0 0 0 0 0 0 0");
  line("10 0 0 0 0 0 0 0 0");
  // Straight lines far beyond the displacements of the tests: y to 10
  // lengths, axial displacement and rotation to +-10.
  line("USER P-Y CURVES");
  line("1");
  line("1 2");
  for (double x : {0.0, 10.0 * length}) {
    line(Num(x));
    line("2");
    line("0 0");  // p, y
    line(Num(k_py * 10.0) + " 10.0");
  }
  line("LOAD-SETTLEMENT CURVES");
  line("1");
  if (ls_points.empty()) {
    line("1 3");
    line("-10.0 " + Num(-10.0 * k_axial));  // displacement, axial load
    line("0 0");
    line("10.0 " + Num(10.0 * k_axial));
  } else {
    line("1 " + std::to_string(ls_points.size()));
    for (const auto& [s, f] : ls_points) line(Num(s) + " " + Num(f));
  }
  if (planar) return t + trailing;
  line("TORQUE-ROTATION CURVES");
  line("1");
  line("1 3");
  line("-10.0 " + Num(-10.0 * k_torsion));
  line("0 0");
  line("10.0 " + Num(10.0 * k_torsion));
  return t + trailing;
}

namespace {

constexpr double kPi = 3.141592653589793;

// c = a^T b a on the leading n by n blocks.
Mat6 Congruent(const Mat6& a, const Mat6& b, int n) {
  Mat6 c{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) At(c, i, j) += At(a, k, i) * At(b, k, l) * At(a, l, j);
  return c;
}

}  // namespace

Mat6 RigidCapStiffness(const LinearModel& m) {
  const double ei = m.e * m.inertia;
  const double b = std::pow(m.k_py / (4.0 * ei), 0.25);
  const bool planar = m.analysis_type == 2;
  Mat6 total{};
  for (const LinearPile& p : m.piles) {
    const bool fixed = p.connection == 2;
    const double lateral = fixed ? 4.0 * ei * b * b * b : 2.0 * ei * b * b * b;
    const double coupling = fixed ? 2.0 * ei * b * b : 0.0;
    const double rotation = fixed ? 2.0 * ei * b : 0.0;
    Mat6 local{};
    Mat6 t{};
    At(local, 1, 1) = m.k_axial;
    if (planar) {
      At(local, 2, 2) = lateral;
      At(local, 2, 3) = At(local, 3, 2) = coupling;
      At(local, 3, 3) = rotation;
      // Pile-axes displacement = M^T times the cap's: t = M^T, columns of M
      // (cos a, sin a, d sin a - e cos a), (-sin a, cos a, d cos a + e sin a),
      // (0, 0, 1).
      const double a = p.alpha_deg * kPi / 180.0, c = std::cos(a), s = std::sin(a);
      const double d = p.x, e = p.y;
      const double mm[3][3] = {{c, -s, 0.0}, {s, c, 0.0}, {d * s - e * c, d * c + e * s, 1.0}};
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) At(t, i, j) = mm[j - 1][i - 1];
      const Mat6 k = Congruent(t, local, 3);
      for (std::size_t i = 0; i < total.size(); ++i) total[i] += p.piles * k[i];
      continue;
    }
    At(local, 4, 4) = fixed ? m.k_torsion : 0.0;
    At(local, 2, 2) = At(local, 3, 3) = lateral;
    At(local, 6, 6) = At(local, 5, 5) = rotation;
    At(local, 2, 6) = At(local, 6, 2) = coupling;
    At(local, 3, 5) = At(local, 5, 3) = -coupling;
    const Mat6 rot = BuildTROT(p.alpha_deg * kPi / 180.0, p.beta_deg * kPi / 180.0);
    const Mat6 off = BuildTOFF(p.x, p.y, p.z);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        for (int k = 1; k <= 6; ++k) At(t, i, j) += At(rot, i, k) * At(off, k, j);
    const Mat6 k = Congruent(t, local, 6);
    for (std::size_t i = 0; i < total.size(); ++i) total[i] += k[i];
  }
  return total;
}

}  // namespace zanto::test
