#include "engine/capplate/frontal_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/capplate/file_name_list.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
constexpr int kRestrained = 1;
// A multiplier this small leaves the front stiffness as it is.
constexpr double kNegligible = 1.0e-30;

std::size_t Packed(int i, int j) {
  if (i > j) std::swap(i, j);
  return static_cast<std::size_t>(j) * static_cast<std::size_t>(j + 1) / 2 +
         static_cast<std::size_t>(i);
}

RunStatus ZeroPivot(Channel& report, Channel& console, int variable, double pivot) {
  const std::string line = "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. " +
                           FormatI(4, variable) + " OF VALUE " + FormatE(17, 6, pivot);
  report.WriteLine(line);
  console.WriteLine(line);
  return RunStatus::PlateZeroPivot;
}

// A scratch file that was made but cannot take or give back its records is a
// full disk or a file size limit: a write error, as for every other file.
RunStatus ScratchFailure(Channel& console, const PlateScratchFile& scratch) {
  ReportRunError(console,
                 "cannot write or read back the plate scratch file " + scratch.Path().string());
  return RunStatus::WriteError;
}

// The solution's state: the front, the slots of the element in hand and
// the number of slots in use (every slot from `used` on is empty).
struct Front {
  FrontalWork& w;
  int used = 0;

  double& K(int i, int j) { return w.stiffness[Packed(i, j)]; }

  // The slot that holds `variable`, else the first empty one; -1 when the
  // front is full.
  int SlotFor(int variable) {
    const auto v = static_cast<std::size_t>(variable - 1);
    if (w.slot_of_variable[v] >= 0) return w.slot_of_variable[v];
    for (int s = 0; s < w.width; ++s) {
      if (w.variable[static_cast<std::size_t>(s)] != 0) continue;
      w.variable[static_cast<std::size_t>(s)] = variable;
      w.slot_of_variable[v] = s;
      used = std::max(used, s + 1);
      return s;
    }
    return -1;
  }

  // Takes the variable of slot s out of the front.
  void Free(int s) {
    for (int j = 0; j < used; ++j) K(s, j) = 0.0;
    w.rhs[static_cast<std::size_t>(s)] = 0.0;
    w.slot_of_variable[static_cast<std::size_t>(w.variable[static_cast<std::size_t>(s)] - 1)] = -1;
    w.variable[static_cast<std::size_t>(s)] = 0;
    while (used > 0 && w.variable[static_cast<std::size_t>(used - 1)] == 0) --used;
  }
};

RunStatus Eliminate(Front& f, int s, const FrontalRestraints& restraints, PlateScratchFile& scratch,
                    Channel& report, Channel& console) {
  FrontalWork& w = f.w;
  const int variable = w.variable[static_cast<std::size_t>(s)];
  const auto v = static_cast<std::size_t>(variable - 1);
  std::fill(w.row.begin(), w.row.end(), 0.0);
  for (int j = 0; j < f.used; ++j) w.row[static_cast<std::size_t>(j)] = f.K(s, j);
  const double pivot = w.row[static_cast<std::size_t>(s)];
  const double rhs = w.rhs[static_cast<std::size_t>(s)];
  if (!scratch.Write({w.row, rhs, s, variable})) return ScratchFailure(console, scratch);
  // A restrained variable is not solved for: its pivot is never divided by.
  const bool restrained = restraints.code[v] == kRestrained;
  if (!restrained && pivot == 0.0) return ZeroPivot(report, console, variable, pivot);
  w.row[static_cast<std::size_t>(s)] = 0.0;
  if (restrained) {
    const double prescribed = restraints.prescribed[v];
    for (int i = 0; i < f.used; ++i)
      w.rhs[static_cast<std::size_t>(i)] -= w.row[static_cast<std::size_t>(i)] * prescribed;
  } else {
    for (int i = 0; i < f.used; ++i) {
      const double ri = w.row[static_cast<std::size_t>(i)];
      w.rhs[static_cast<std::size_t>(i)] -= ri * rhs / pivot;
      if (std::fabs(ri) < kNegligible) continue;
      const double factor = ri / pivot;
      for (int j = i; j < f.used; ++j) f.K(i, j) -= factor * w.row[static_cast<std::size_t>(j)];
    }
  }
  f.Free(s);
  return RunStatus::Ok;
}

// Adds element e into the front and eliminates the variables of the nodes
// that appear for the last time in it.
RunStatus AssembleAndEliminate(const PlateModel& model, const PlateWork& work, int e, Front& f,
                               const FrontalRestraints& restraints, PlateScratchFile& scratch,
                               Channel& report, Channel& console) {
  FrontalWork& w = f.w;
  const int nnode = model.control.nnode;
  const int nevab = model.control.nevab;
  const PlateElement& el = model.elements[static_cast<std::size_t>(e - 1)];
  for (int a = 0; a < nevab; ++a) {
    const int n = el.nodes[static_cast<std::size_t>(a / kPlateDofs)];
    const int s = f.SlotFor((n - 1) * kPlateDofs + a % kPlateDofs + 1);
    if (s < 0) return RunStatus::InternalError;
    w.slot_of[static_cast<std::size_t>(a)] = s;
  }
  const double* ke = ElementStiffness(work, e);
  const double* re = ElementRhs(work, e);
  for (int a = 0; a < nevab; ++a) {
    const int sa = w.slot_of[static_cast<std::size_t>(a)];
    w.rhs[static_cast<std::size_t>(sa)] += re[a];
    // The front keeps one triangle: of the two coefficients that couple two
    // slots, the one of the lower slot's row.
    for (int b = 0; b < nevab; ++b) {
      const int sb = w.slot_of[static_cast<std::size_t>(b)];
      if (sa <= sb) f.K(sa, sb) += ke[a * nevab + b];
    }
  }
  for (int i = 0; i < nnode; ++i) {
    if (w.last[static_cast<std::size_t>((e - 1) * nnode + i)] == 0) continue;
    for (int k = 0; k < kPlateDofs; ++k) {
      const int s = w.slot_of[static_cast<std::size_t>(i * kPlateDofs + k)];
      if (auto st = Eliminate(f, s, restraints, scratch, report, console); st != RunStatus::Ok)
        return st;
    }
  }
  return RunStatus::Ok;
}

RunStatus BackSubstitute(FrontalWork& w, const FrontalRestraints& restraints,
                         PlateScratchFile& scratch, Channel& console, std::span<double> correction,
                         std::span<double> reaction) {
  std::fill(w.value.begin(), w.value.end(), 0.0);
  ReducedEquation r{w.row};
  for (int k = scratch.Records() - 1; k >= 0; --k) {
    if (!scratch.Read(k, r)) return ScratchFailure(console, scratch);
    const auto v = static_cast<std::size_t>(r.variable - 1);
    const auto s = static_cast<std::size_t>(r.slot);
    const bool restrained = restraints.code[v] == kRestrained;
    if (restrained) w.value[s] = restraints.prescribed[v];
    double sum = 0.0;
    for (std::size_t j = 0; j < w.row.size(); ++j) {
      if (j == s && !restrained) continue;
      sum += w.row[j] * w.value[j];
    }
    const double rest = r.rhs - sum;
    if (restrained) {
      correction[v] = restraints.prescribed[v];
      reaction[v] = -rest;
    } else {
      w.value[s] = rest / w.row[s];
      correction[v] = w.value[s];
    }
  }
  return RunStatus::Ok;
}
}  // namespace

void SizeFrontalWork(const PlateModel& model, int max_front_width, FrontalWork& front) {
  const PlateControl& c = model.control;
  const auto width = static_cast<std::size_t>(max_front_width);
  front.width = max_front_width;
  front.variable.assign(width, 0);
  front.stiffness.assign(width * (width + 1) / 2, 0.0);
  front.rhs.assign(width, 0.0);
  front.value.assign(width, 0.0);
  front.row.assign(width, 0.0);
  front.slot_of_variable.assign(static_cast<std::size_t>(c.npoin) * kPlateDofs, -1);
  front.last.assign(static_cast<std::size_t>(c.nelem) * static_cast<std::size_t>(c.nnode), 0);
  std::vector<std::size_t> at(static_cast<std::size_t>(c.npoin), 0);  // last position + 1
  for (int e = 1; e <= c.nelem; ++e) {
    const PlateElement& el = model.elements[static_cast<std::size_t>(e - 1)];
    for (int i = 0; i < c.nnode; ++i) {
      const auto n = static_cast<std::size_t>(el.nodes[static_cast<std::size_t>(i)] - 1);
      at[n] = static_cast<std::size_t>((e - 1) * c.nnode + i) + 1;
    }
  }
  for (std::size_t p : at)
    if (p > 0) front.last[p - 1] = 1;
}

RunStatus FrontalSolve(const PlateModel& model, const PlateWork& work,
                       const FrontalRestraints& restraints, FrontalWork& front,
                       PlateScratchFile& scratch, Channel& report, Channel& console,
                       std::span<double> correction, std::span<double> reaction,
                       const RunPoll& poll) {
  std::fill(front.variable.begin(), front.variable.end(), 0);
  std::fill(front.stiffness.begin(), front.stiffness.end(), 0.0);
  std::fill(front.rhs.begin(), front.rhs.end(), 0.0);
  std::fill(front.slot_of_variable.begin(), front.slot_of_variable.end(), -1);
  std::fill(correction.begin(), correction.end(), 0.0);
  std::fill(reaction.begin(), reaction.end(), 0.0);
  scratch.Restart();
  Front f{front};
  for (int e = 1; e <= model.control.nelem; ++e) {
    if (auto s = poll(); s != RunStatus::Ok) return s;
    if (auto s = AssembleAndEliminate(model, work, e, f, restraints, scratch, report, console);
        s != RunStatus::Ok) {
      return s;
    }
  }
  return BackSubstitute(front, restraints, scratch, console, correction, reaction);
}

}  // namespace zanto
