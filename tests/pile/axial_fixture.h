#pragma once

#include <cmath>
#include <memory>

#include "engine/io/channels.h"
#include "engine/model/model_store.h"
#include "engine/results/axial_curve_listing.h"
#include "engine/soil/soil_profile.h"
#include "tests/support/written_diagnostics.h"

// A small model for the axial and torsional tests: soil layers straight into
// the working soil table, one pile property of one or more sections and pile
// groups, and the channels the load-transfer code reaches, held in memory:
// what the calls meet (Met()) is written there in its words, as the layer
// that owns the files writes it, before a channel is read (Out()).
namespace zanto::test {

struct LayerData {
  int code = 1;
  double x_top = 0.0, x_bottom = 0.0;
  double gamma = 0.0;    // effective unit weight
  double cu = 0.0;       // cohesion
  double phi_deg = 0.0;  // friction angle, degrees
  double e50 = 0.0;
  double fmax = 0.0;    // ultimate unit side friction (0 = estimate)
  double tipmax = 0.0;  // ultimate unit tip resistance (0 = estimate)
};

struct SectionData {
  double to = 0.0;
  double diameter = 0.0;
  double area = 0.0;
  double e = 0.0;
  double gj = 0.0;
};

class AxialFixture {
 public:
  AxialFixture() : store_(NewModelStore()) {
    store_->constants.pi = 2.0 * std::asin(1.0);
    // Besides the report, the runtime log and the warnings file: the
    // listings and the curve data file.
    for (int n : {ch::kAxialListing, ch::kTzListing, ch::kCurveData}) Io()[n].OpenInMemory();
  }

  ModelStore& Store() { return *store_; }
  Channels& Io() { return said_.Io(); }
  Diagnostics& Met() { return said_.Met(); }
  const std::string& Out(int channel) { return said_.Text(channel); }
  // The channel emptied, after what was met so far has been written.
  void Reset(int channel) {
    said_.Write();
    Io()[channel].OpenInMemory();
  }
  // The listings of a generation of `family`, on the fixture's channels.
  AxialCurveListing& Listing(CurveFamily family) {
    listing_ = std::make_unique<AxialListingWriter>(Io(), family, store_->header.units_system);
    return *listing_;
  }

  void Units(int units_system) { store_->header.units_system = units_system; }

  // Top and bottom rows hold the same values unless `bottom` is given.
  void AddLayer(const LayerData& top, const LayerData* bottom = nullptr) {
    const LayerData& b = bottom != nullptr ? *bottom : top;
    SoilRow& row = store_->work.soil[++store_->work.soil.count];
    row.model = top.code;
    row.x_top = top.x_top;
    row.x_bottom = top.x_bottom;
    Fill(top, row.top);
    Fill(b, row.bottom);
    store_->work.soil_surface = store_->work.soil[1].x_top;
  }

  // Pile property `p` of sections laid end to end from the head.
  void AddPile(int p, double length, int increments, int pile_type,
               std::initializer_list<SectionData> sections) {
    PileProperty& pp = store_->properties[p];
    if (store_->properties.count < p) store_->properties.count = p;
    pp.length = length;
    pp.increments = increments;
    pp.pile_type = pile_type;
    pp.sections.count = 0;
    double from = 0.0;
    for (const SectionData& s : sections) {
      const int i = ++pp.sections.count;
      pp.sections[i].from = from;
      pp.sections[i].to = s.to;
      SectionProperties& sp = store_->work.sections[p][i];
      sp.from = from;
      sp.to = s.to;
      sp.e = s.e;
      for (SectionEnd* end : {&sp.top, &sp.bottom}) {
        end->diameter = s.diameter;
        end->area = s.area;
        end->gj = s.gj;
      }
      from = s.to;
    }
  }

  // A vertical pile group of property `p` with its head at X = head_x and
  // the ground surface `ground` below the head.
  int AddGroup(int p, double head_x, double ground, int ls_curve = 0, int tr_curve = 0) {
    const int g = ++store_->work.groups.count;
    GroupRow& row = store_->work.groups[g];
    row.x = head_x;
    row.ground = ground;
    row.property = p;
    row.ls_curve = ls_curve == 0 ? -p : ls_curve;
    row.tr_curve = tr_curve == 0 ? -p : tr_curve;
    row.beta = std::asin(1.0);
    return g;
  }

  // The soil profiles the look-ups read, from the working soil table.
  void PrepareSoil() { BuildSoilProfiles(*store_); }

  // A coarse pile for hand calculation: property 1, 240 in long in two
  // segments, D = 12 in, EA = 1.0E11 lb, in one soft-clay layer (X 0 to
  // 299.9 in) with FMAX = 10 psi, TIPMAX = 9 psi, E50 = 0.01; group 1 with
  // its head at X = 0 on the ground surface.
  void CoarseClayPile() {
    Units(1);
    AddLayer({.code = 1,
              .x_top = 0.0,
              .x_bottom = 299.9,
              .gamma = 0.04,
              .cu = 10.0,
              .e50 = 0.01,
              .fmax = 10.0,
              .tipmax = 9.0});
    AddPile(1, 240.0, 2, 1, {{.to = 240.0, .diameter = 12.0, .area = 1000.0, .e = 1.0e8}});
    AddGroup(1, 0.0, 0.0);
    PrepareSoil();
  }

 private:
  void Fill(const LayerData& s, SoilValues& v) {
    v[1] = s.gamma;
    v[2] = s.cu;
    v[3] = s.phi_deg * store_->constants.pi / 180.0;
    v[6] = s.e50;
    v[8] = s.fmax;
    v[9] = s.tipmax;
  }

  std::unique_ptr<ModelStore> store_;
  WrittenDiagnostics said_;
  std::unique_ptr<AxialListingWriter> listing_;
};

}  // namespace zanto::test
