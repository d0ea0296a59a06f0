#include "engine/capplate/cap_model_files.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/capplate/file_name_list.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

namespace zanto {

namespace {
constexpr double kNoTwist = 1.0e-10;      // |P4| up to this: no torsion couples
constexpr double kNoDirection = 1.0e-10;  // direction values below this are 0
constexpr int kPinned = 1;
constexpr std::string_view kTitle = "TEST OF ZANTO5_FC";

std::string Reals(const double* v, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += FormatE(13, 5, v[i]);
  return s;
}

std::string ControlRecord(const CapPlateModel& m) {
  const int nclod = static_cast<int>(m.loads.size());
  const int groups = static_cast<int>(m.pile_groups.size());
  const int values[] = {
      m.mesh.npoin, m.mesh.nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, groups, 1};
  std::string s;
  for (int v : values) s += FormatI(8, v);
  return s;
}

std::string TimeRecord(const CapPlateModel& m) {
  return FormatF(10, 4, m.dt) + FormatF(10, 4, 0.0) + FormatF(10, 4, 1.0) +
         FormatF(10, 4, m.dtmin) + FormatI(10, m.maxiter) + FormatE(13, 5, m.toler);
}

std::string NodeCoordinates(const PlateMesh& mesh, int n) {
  const auto& xy = mesh.xy[static_cast<std::size_t>(n - 1)];
  return FormatF(12, 4, 0.0) + FormatF(12, 4, xy[0]) + FormatF(12, 4, xy[1]);
}

std::string ElementNodes(const PlateMesh& mesh, int e) {
  std::string s;
  for (int n : mesh.connectivity[static_cast<std::size_t>(e - 1)]) s += FormatI(8, n);
  return s;
}

std::string MaterialValues(const CapPlateModel& m) {
  const double v[] = {m.e, m.nu, m.t};
  return Reals(v, 3);
}

std::string LoadValues(const CapLoadRecord& r) {
  return Reals(r.at.data(), r.at.size()) + Reals(r.c.data(), r.c.size());
}

void Keyword(Channel& out, std::string_view word) {
  WriteFreeText(out, word);
}

RunStatus WriteModel(Channel& log, const std::filesystem::path& path, const CapPlateModel& m,
                     void (*write)(Channel&, const CapPlateModel&)) {
  Channel out;
  if (!out.OpenForWriting(path.string())) {
    ReportRunError(log, "cannot write the cap plate model file " + path.string());
    return RunStatus::FileOpenError;
  }
  write(out, m);
  if (!out.CloseChecked()) {
    ReportRunError(log, "cannot write the cap plate model file " + path.string());
    return RunStatus::FileOpenError;
  }
  return RunStatus::Ok;
}
// The distance from the cap origin to the nearest edge of the plate along
// the plate's axes (0 or less: the origin is not inside the plate). The
// plate spans xc - L/2 to xc + L/2 along the first axis of the loads and
// -yc - W/2 to -yc + W/2 along the second (the mesh of CapPlateMesh).
double PlateReach(const PileCap& cap) {
  const double hx = cap.length / 2.0;
  const double hy = cap.width_as_read / 2.0;
  const double xc = cap.plate.xc;
  const double yc = cap.plate.yc;
  return std::min({hx + xc, hx - xc, hy - yc, hy + yc});
}
}  // namespace

std::vector<CapLoadRecord> CapPlateLoads(const Vec6& p, double a) {
  std::vector<CapLoadRecord> loads;
  loads.push_back({{0.0, 0.0, 0.0}, {p[0], p[1], p[2], 0.0, p[4], p[5]}});
  if (!(std::fabs(p[3]) > kNoTwist)) return loads;
  const double f_axis = p[3] / (8.0 * a);
  const double b = a * std::sqrt(2.0) / 2.0;
  const double f = f_axis * std::sqrt(2.0) / 2.0;
  // (Y, Z; Fy, Fz): each has Y Fz - Z Fy = a F.
  const double rows[8][4] = {{a, 0.0, 0.0, f_axis},   {0.0, a, -f_axis, 0.0},
                             {-a, 0.0, 0.0, -f_axis}, {0.0, -a, f_axis, 0.0},
                             {b, b, -f, f},           {-b, b, -f, -f},
                             {-b, -b, f, -f},         {b, -b, f, f}};
  for (const auto& r : rows) loads.push_back({{0.0, r[0], r[1]}, {0.0, r[2], r[3], 0.0, 0.0, 0.0}});
  return loads;
}

CapPlateModel BuildCapPlateModel(const ModelStore& store) {
  const PileCap& cap = store.cap;
  CapPlateModel m;
  m.mesh = CapPlateMesh(cap);
  m.e = cap.plate.e;
  m.nu = cap.plate.nu;
  m.t = cap.thickness;
  const AnalysisState& a = store.analysis;
  m.dt = a.load_increment_factor;
  m.dtmin = a.min_load_increment_factor;
  m.maxiter = a.max_cap_iterations;
  m.toler = a.cap_tolerance;
  // The twisting couple's points lie at `a` from the origin along both axes:
  // beyond an edge of the plate they would be lost, and with them part of the
  // moment about the vertical axis, so they come no nearer an edge than the
  // origin is. (An origin off the plate keeps `a`; its points are then
  // found off the plate and the analysis fails.)
  double arm = std::min({cap.thickness, cap.length, cap.width_as_read});
  const double reach = PlateReach(cap);
  if (reach > 0.0 && reach < arm) arm = reach;
  m.loads = CapPlateLoads(store.cap_state.fv, arm);
  for (int g = 1; g <= store.work.groups.count; ++g) {
    const GroupRow& row = store.work.groups[g];
    std::array<double, 9> r = {row.x,
                               row.y,
                               row.z,
                               std::fabs(std::cos(row.alpha)),
                               std::fabs(std::cos(row.beta) * std::cos(row.alpha)),
                               std::fabs(std::sin(row.beta) * std::cos(row.alpha)),
                               1.0,
                               1.0,
                               1.0};
    for (std::size_t k = 3; k < 6; ++k)
      if (r[k] < kNoDirection) r[k] = 0.0;
    // A head pinned in either direction carries no torque (as in the
    // single-pile analysis): it is a pinned group.
    if (row.connect_y == kPinned || row.connect_z == kPinned) r[6] = r[7] = r[8] = 0.0;
    m.pile_groups.push_back(r);
  }
  return m;
}

void WriteNumericModelFile(Channel& out, const CapPlateModel& m) {
  WriteFreeText(out, kTitle);
  out.WriteLine(ControlRecord(m));
  out.WriteLine(TimeRecord(m));
  for (int e = 1; e <= m.mesh.nelem; ++e)
    out.WriteLine(FormatI(8, e) + FormatI(8, e) + FormatI(8, 1) + ElementNodes(m.mesh, e));
  for (int n = 1; n <= m.mesh.npoin; ++n)
    out.WriteLine(FormatI(8, n) + FormatI(8, n) + NodeCoordinates(m.mesh, n));
  out.WriteLine(FormatI(8, 1) + MaterialValues(m));
  for (const CapLoadRecord& r : m.loads) out.WriteLine(LoadValues(r));
  for (const auto& g : m.pile_groups) out.WriteLine(Reals(g.data(), g.size()));
}

void WriteKeywordModelFile(Channel& out, const CapPlateModel& m) {
  Keyword(out, "ZANTO5_FC");
  Keyword(out, "TITLE");
  Keyword(out, kTitle);
  Keyword(out, "ELEMENT_DATA");
  Keyword(out, "QUAD8  REDUCED_INTEGRATION");
  for (int e = 1; e <= m.mesh.nelem; ++e)
    out.WriteLine("*" + FormatI(8, e) + FormatI(8, 1) + ElementNodes(m.mesh, e));
  Keyword(out, "END_ELEMENT_DATA");
  Keyword(out, "NODE_DATA");
  for (int n = 1; n <= m.mesh.npoin; ++n)
    out.WriteLine("*" + FormatI(8, n) + NodeCoordinates(m.mesh, n));
  Keyword(out, "END_NODE_DATA");
  Keyword(out, "MATERIAL_DATA");
  out.WriteLine("*    ALL" + MaterialValues(m));
  Keyword(out, "END_MATERIAL_DATA");
  Keyword(out, "CONCENTRATED_LOAD_DATA");
  for (const CapLoadRecord& r : m.loads) out.WriteLine("*" + LoadValues(r));
  Keyword(out, "END_CONCENTRATED_LOAD_DATA");
  Keyword(out, "TOTAL_CONCENTRATED_STIFFNESS_DATA");
  for (const auto& g : m.pile_groups) out.WriteLine("*" + Reals(g.data(), g.size()));
  Keyword(out, "END_TOTAL_CONCENTRATED_STIFFNESS_DATA");
  Keyword(out, "TIME_STEPPING_DATA");
  out.WriteLine(TimeRecord(m));
  Keyword(out, "END_TIME_STEPPING_DATA");
  Keyword(out, "END_DATA");
}

std::filesystem::path KeywordModelBeside(const std::filesystem::path& numeric) {
  std::filesystem::path k = numeric;
  k.replace_extension(".key");
  if (k == numeric) k += ".key";
  return k;
}

RunStatus WriteCapModelFiles(ModelStore& store, Channels& io) {
  Channel& log = io[ch::kRuntimeLog];
  PlateFileNames names;
  if (auto s = WriteFileNameList(io.dir, log, names); s != RunStatus::Ok) return s;
  const std::filesystem::path numeric = RunPath(io.dir, names.first);
  std::filesystem::path keyword = RunPath(io.dir, names.ninth);
  if (RunFileChannel(io, keyword) == ch::kRuntimeLog) keyword = KeywordModelBeside(numeric);
  for (const std::filesystem::path& p : {numeric, keyword}) {
    if (int n = RunFileChannel(io, p); n != 0) {
      ReportRunError(log, "the cap plate model file " + p.string() +
                              " would replace the file of channel " + std::to_string(n));
      return RunStatus::FileOpenError;
    }
  }
  const CapPlateModel m = BuildCapPlateModel(store);
  if (auto s = WriteModel(log, numeric, m, WriteNumericModelFile); s != RunStatus::Ok) return s;
  return WriteModel(log, keyword, m, WriteKeywordModelFile);
}

}  // namespace zanto
