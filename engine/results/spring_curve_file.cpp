#include "engine/results/spring_curve_file.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/cap/diagnostic_messages.h"
#include "engine/pile/axial_spring_curves.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {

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

double Signed(double v) {
  return v == 0.0 ? 0.0 : -v;
}

}  // namespace

RunStatus WriteNodeSpringCurves(ModelStore& store, Channels& io, int group, CurveFamily family) {
  Diagnostics met;
  // What a look-up met is written before its status is passed on.
  const auto written = [&](RunStatus s) {
    WriteDiagnostics(io, store.units, met);
    met.clear();
    return s;
  };
  if (auto s = written(PrepareSpringCurves(store, met, group, family)); s != RunStatus::Ok)
    return s;
  const AxialWorkSet& w = store.axial.work;
  Channel& c = io[ch::kCurveData];
  const int n = w.increments;
  for (int k = 1; k <= n + 1; ++k) {
    SpringNode node = SpringNodeAt(w, k);
    Record(c).Int(group).Int(n + 1).Int(kCurveKinds).End();
    Record(c).Int(k).Fixed(node.x).End();
    Record(c).Int(k).Int(node.in_soil ? 1 : 0).Int(kWrittenPoints).End();
    if (auto s = written(SpringNodeCurve(store, met, group, family, k, node)); s != RunStatus::Ok)
      return s;
    int running = 0;
    for (int j = kTransferPoints; j >= 2; --j) {
      Record(c).Int(++running).General(Signed(node.z[j])).General(Signed(node.f[j])).End();
    }
    for (int j = 1; j <= kTransferPoints; ++j) {
      Record(c).Int(++running).General(node.z[j]).General(node.f[j]).End();
    }
  }
  return RunStatus::Ok;
}

RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::LoadSettlement);
}

RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::TorqueRotation);
}

}  // namespace zanto
