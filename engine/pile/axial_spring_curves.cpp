#include "engine/pile/axial_spring_curves.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/internal_fault.h"
#include "engine/model/axial_state.h"
#include "engine/model/section_lookup.h"
#include "engine/pile/axial_stations.h"
#include "engine/pile/axial_transfer_shapes.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {

// Perimeter factor of the node springs (3.14159).
constexpr double kSpringPi = 3.14159;
// Side transfer of a node at or above the ground surface, force per area.
constexpr double kSurfaceTmax = 1.0e-6;
// Depths below ground smaller than this count as above ground.
constexpr double kAboveGround = 1.0e-6;
// Curve kinds of the first record of a node.
constexpr int kCurveKinds = 2;
// Points written per node: the negative branch without the origin, then the
// positive branch.
constexpr int kWrittenPoints = 2 * kTransferPoints - 1;

// One record of the curve data file: a text line, or an unformatted record
// of 4-byte integers and 8-byte reals.
class Record {
 public:
  explicit Record(Channel& c) : c_(c) {}
  Record& Int(int v) {
    if (c_.IsBinary()) {
      const std::int32_t i = v;
      Put(&i, sizeof i);
    } else {
      text_ += FormatI(10, v);
    }
    return *this;
  }
  Record& Fixed(double v) {  // F10.4
    if (c_.IsBinary()) return Real(v);
    text_ += FormatF(10, 4, v);
    return *this;
  }
  Record& General(double v) {  // one blank, G15.8
    if (c_.IsBinary()) return Real(v);
    text_ += " " + FormatG(15, 8, v);
    return *this;
  }
  void End() {
    if (c_.IsBinary()) {
      c_.WriteRecord(bytes_, size_);
    } else {
      c_.WriteLine(text_);
    }
  }

 private:
  Record& Real(double v) {
    Put(&v, sizeof v);
    return *this;
  }
  void Put(const void* p, std::size_t n) {
    std::memcpy(bytes_ + size_, p, n);
    size_ += n;
  }
  Channel& c_;
  std::string text_;
  unsigned char bytes_[32] = {};
  std::size_t size_ = 0;
};

int LayerCodeAt(const WorkingTables& work, double x) {
  for (int l = 1; l <= work.soil.count; ++l) {
    if (x <= work.soil[l].x_bottom) return work.soil[l].model;
  }
  return work.soil.count >= 1 ? work.soil[work.soil.count].model : 1;
}

// The t-z curve of one adjacent increment at the node, soil code of the
// increment, unscaled.
RunStatus HalfCurve(ModelStore& store, Channels& io, const AxialWorkSet& w, double x, int code,
                    AxialStation& half) {
  half = AxialStation{};
  half.x = x;
  half.code = code;
  if (auto s = SideTransferAt(store, io, code, w.pile_type, x, w.ground_x, half.tmax, half.phi_deg);
      s != RunStatus::Ok) {
    return s;
  }
  if (x - w.ground_x < kAboveGround) half.tmax = kSurfaceTmax;
  BuildTzCurve(SelectTzShape(code, w.pile_type, half.phi_deg), half.tmax, half.phi_deg, w.diameter,
               w.units_system, half.t, half.z);
  return RunStatus::Ok;
}

double Signed(double v) {
  return v == 0.0 ? 0.0 : -v;
}

}  // namespace

RunStatus WriteNodeSpringCurves(ModelStore& store, Channels& io, int group, CurveFamily family) {
  AxialWorkSet& w = store.axial.work;
  const int property = store.work.groups[group].property;
  if (property < 1 || property > limits::kPileProperties) {
    return InternalFault(io[ch::kRuntimeLog], "the spring curves of pile group " +
                                                  std::to_string(group) + " got pile property " +
                                                  std::to_string(property));
  }
  if (auto s = BuildShaftCurves(store, io, group, property, family, false, w); s != RunStatus::Ok)
    return s;
  const bool torsion = family == CurveFamily::TorqueRotation;
  if (!torsion) {
    if (auto s = BuildTipCurve(store, io, kCompression, family, w); s != RunStatus::Ok) return s;
  }
  Channel& c = io[ch::kCurveData];
  const int n = w.increments;
  const int nsec = store.properties[property].sections.count;
  for (int k = 1; k <= n + 1; ++k) {
    const double s_pile = (k - 1) * w.h;
    const double x = w.head_x + s_pile;
    const bool in_soil = x - w.ground_x >= kAboveGround;
    Record(c).Int(group).Int(n + 1).Int(kCurveKinds).End();
    Record(c).Int(k).Fixed(x).End();
    Record(c).Int(k).Int(in_soil ? 1 : 0).Int(kWrittenPoints).End();

    const double dn = SectionAt(store.work, property, nsec, s_pile).values.diameter;
    const double rn = 0.5 * dn;
    double force_scale = 0.5 * dn * kSpringPi * w.h;
    double move_scale = 1.0;
    if (torsion) {
      force_scale *= rn;
      move_scale = rn > 0.0 ? 1.0 / rn : 0.0;
    }
    AxialStation above, below;
    const bool has_above = k >= 2;
    const bool has_below = k <= n;
    if (has_above) {
      if (auto s = HalfCurve(store, io, w, x, LayerCodeAt(store.work, x - 0.5 * w.h), above);
          s != RunStatus::Ok)
        return s;
    }
    if (has_below) {
      if (auto s = HalfCurve(store, io, w, x, LayerCodeAt(store.work, x + 0.5 * w.h), below);
          s != RunStatus::Ok)
        return s;
    }
    // The node curve takes the movements of the half-curve reaching
    // further; the other adds its force there, held at its last value
    // beyond its last point.
    const AxialStation* base = has_above ? &above : &below;
    const AxialStation* other = nullptr;
    if (has_above && has_below) {
      if (below.z[kTransferPoints] > above.z[kTransferPoints]) base = &below;
      other = base == &above ? &below : &above;
    }
    TransferColumn z, f;
    for (int j = 1; j <= kTransferPoints; ++j) {
      z[j] = base->z[j];
      f[j] = base->t[j] + (other != nullptr ? StationTransfer(*other, z[j]) : 0.0);
      f[j] *= force_scale;
      if (!torsion && k == n + 1) f[j] += TipLoadAt(w, z[j]);
      z[j] *= move_scale;
    }
    int running = 0;
    for (int j = kTransferPoints; j >= 2; --j) {
      Record(c).Int(++running).General(Signed(z[j])).General(Signed(f[j])).End();
    }
    for (int j = 1; j <= kTransferPoints; ++j) {
      Record(c).Int(++running).General(z[j]).General(f[j]).End();
    }
  }
  return RunStatus::Ok;
}

RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::LoadSettlement);
}

}  // namespace zanto
