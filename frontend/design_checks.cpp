#include "frontend/design_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "design/structural.h"

namespace zanto::frontend {

namespace {
// Columns of the node table (index = column - 1).
constexpr std::size_t kMomentZ = 8, kMomentY = 9, kShearY = 11, kShearZ = 12, kAxial = 17;
constexpr std::size_t kMomentRatio = 23, kShearRatio = 24;
// Head displacement slots of a pile in its own axes.
constexpr std::size_t kLateralY = 1, kLateralZ = 2, kRotationY = 4, kRotationZ = 5;

double Value(const NodeTable& t, std::size_t column, std::size_t node) {
  return t.written[column] && node < t.values[column].size() ? t.values[column][node] : 0.0;
}

CheckRow Row(const std::string& analysis, int pile, const char* check) {
  CheckRow r;
  r.analysis = analysis;
  r.pile = pile;
  r.check = check;
  return r;
}

void Fill(CheckRow& r, double demand, double capacity, std::string rule) {
  r.demand = demand;
  r.capacity = capacity;
  r.utilization = capacity > 0.0 ? std::min(demand / capacity, design::kUtilizationCap)
                                 : (demand > 0.0 ? design::kUtilizationCap : 0.0);
  r.rule = std::move(rule);
}

class Checker {
 public:
  Checker(const RunRecord& record, const DesignData& data, DesignChecks& out)
      : record_(record), data_(data), out_(out) {}

  void Run() {
    Capacities();
    if (data_.block.given) {
      out_.has_block = true;
      out_.block = BlockOfGroup();
      out_.block_capacity = design::BlockCapacity(out_.block);
    }
    for (const CaseOutcome& c : record_.cases) {
      if (c.envelope) continue;  // an envelope pairs extremes that never act together
      const AnalysisResults* res = record_.ResultsOf(c);
      if (res == nullptr || !res->HasResults()) continue;
      const std::string id = AnalysisId(c);
      double block_demand = 0.0;
      for (const PileHead& p : res->piles) {
        Structural(id, p);
        Geotechnical(id, p, block_demand);
      }
      Foundation(id, *res, block_demand);
    }
  }

 private:
  const OutlineGroup* Group(int g) const {
    const auto& groups = record_.model.groups;
    return g >= 1 && static_cast<std::size_t>(g) <= groups.size() ? &groups[g - 1] : nullptr;
  }

  void Note(const std::string& text) {
    if (std::find(out_.notes.begin(), out_.notes.end(), text) == out_.notes.end())
      out_.notes.push_back(text);
  }

  // The ultimate axial capacities of each group: the design data's, or the
  // largest loads of the group's load-settlement curve either way.
  void Capacities() {
    for (std::size_t i = 0; i < record_.model.groups.size(); ++i) {
      const int group = static_cast<int>(i + 1);
      const OutlineGroup& g = record_.model.groups[i];
      // A property's curve is generated once, with one of its groups; a
      // curve of the group itself comes first.
      const int property = g.ls_curve < 0 ? -g.ls_curve : g.property;
      const GeneratedCurve* curve = nullptr;
      for (const GeneratedCurve& c : record_.curves.load_settlement) {
        if (g.ls_curve > 0) break;  // the user's curve stands for the pile
        if (c.group == group && c.property == property) {
          curve = &c;
          break;
        }
        if (c.property == property && curve == nullptr) curve = &c;
      }
      std::pair<double, double> q{g.user_compression, g.user_uplift};
      if (curve != nullptr) {
        for (double y : curve->y) {
          q.first = std::max(q.first, y);
          q.second = std::max(q.second, -y);
        }
      }
      if (const PropertyDesign* p = data_.Property(g.property); p != nullptr) {
        if (p->compression_capacity > 0.0) q.first = p->compression_capacity;
        if (p->uplift_capacity > 0.0) q.second = p->uplift_capacity;
      }
      ultimate_[group] = q;
    }
  }

  void Structural(const std::string& id, const PileHead& p) {
    const OutlineGroup* g = Group(p.group);
    const PropertyDesign* d = g != nullptr ? data_.Property(g->property) : nullptr;
    const NodeTable& t = p.nodes;
    const bool section = d != nullptr && d->has_section;
    if (!section && !t.written[kMomentRatio] && !t.written[kShearRatio]) return;
    // Without axial load variation the engine holds the head's axial force
    // along the whole pile and writes no axial column.
    const double head_axial = -p.local.force[0];
    for (std::size_t n = 0; n < t.x.size(); ++n) {
      const double depth = t.x[n] - t.x.front();
      auto add = [&](const char* check, double demand, double capacity, std::string_view rule) {
        CheckRow r = Row(id, p.group, check);
        r.has_depth = true;
        r.depth = depth;
        Fill(r, demand, capacity, std::string(rule));
        out_.rows.push_back(std::move(r));
      };
      if (section) {
        design::NodeForces f;
        f.p = t.written[kAxial] ? Value(t, kAxial, n) : head_axial;
        f.mz = Value(t, kMomentZ, n);
        f.my = Value(t, kMomentY, n);
        f.vy = Value(t, kShearY, n);
        f.vz = Value(t, kShearZ, n);
        const design::NodeChecks c = design::CheckNode(d->section, f);
        const std::pair<const char*, const design::Utilization*> list[] = {
            {"interaction", &c.interaction}, {"shear", &c.shear}, {"steel_stress", &c.stress}};
        for (const auto& [name, u] : list)
          if (u->checked) add(name, u->demand, u->capacity, u->rule);
      } else {
        // The capacities typed in the input: the engine's own ratios, with
        // the factors of the input.
        if (t.written[kMomentRatio]) add("typed_moment", Value(t, kMomentRatio, n), 1.0, "M/Mn");
        if (t.written[kShearRatio]) add("typed_shear", Value(t, kShearRatio, n), 1.0, "V/Vn");
      }
    }
  }

  void Geotechnical(const std::string& id, const PileHead& p, double& block_demand) {
    const OutlineGroup* g = Group(p.group);
    // The force the pile exerts on the cap: negative when it pushes the cap
    // up, i.e. when the pile is in compression.
    const double axial = -p.local.force[0];
    block_demand += std::max(axial, 0.0) * (g != nullptr ? g->piles : 1);
    const auto& q = ultimate_[p.group];
    const bool compression = axial >= 0.0;
    const double ultimate = compression ? q.first : q.second;
    if (ultimate > 0.0) {
      CheckRow r = Row(id, p.group, compression ? "axial_compression" : "uplift");
      r.has_depth = true;
      const design::AxialSense sense =
          compression ? design::AxialSense::kCompression : design::AxialSense::kUplift;
      Fill(r, std::fabs(axial), design::DesignCapacity(ultimate, sense, data_.axial),
           MethodRule(sense));
      out_.rows.push_back(std::move(r));
    } else {
      Note("pile " + std::to_string(p.group) + ": no " + (compression ? "compression" : "uplift") +
           " capacity (no load-settlement curve reaches it and the design data give none)");
    }
    if (data_.head_deflection > 0.0) {
      CheckRow r = Row(id, p.group, "head_deflection");
      r.has_depth = true;
      Fill(r, std::hypot(p.local.disp[kLateralY], p.local.disp[kLateralZ]), data_.head_deflection,
           "limit");
      out_.rows.push_back(std::move(r));
    }
    if (data_.head_rotation > 0.0) {
      CheckRow r = Row(id, p.group, "head_rotation");
      r.has_depth = true;
      Fill(r, std::hypot(p.local.disp[kRotationY], p.local.disp[kRotationZ]), data_.head_rotation,
           "limit");
      out_.rows.push_back(std::move(r));
    }
  }

  std::string MethodRule(design::AxialSense s) const {
    const design::AxialFactors& a = data_.axial;
    auto text = [](double v) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", v);
      return std::string(buf);
    };
    const bool fs = a.method == design::AxialMethod::kSafetyFactor;
    switch (s) {
      case design::AxialSense::kCompression:
        return fs ? "Qult/FS, FS " + text(a.fs_compression)
                  : "phi Qn, phi " + text(a.phi_compression);
      case design::AxialSense::kUplift:
        return fs ? "Qult/FS, FS " + text(a.fs_uplift) : "phi Qn, phi " + text(a.phi_uplift);
      case design::AxialSense::kBlock:
        return fs ? "Qult/FS, FS " + text(a.fs_block) : "phi Qn, phi " + text(a.phi_block);
    }
    return "";
  }

  void Foundation(const std::string& id, const AnalysisResults& res, double block_demand) {
    if (out_.has_block) {
      CheckRow r = Row(id, 0, "block");
      Fill(r, block_demand,
           design::DesignCapacity(out_.block_capacity, design::AxialSense::kBlock, data_.axial),
           MethodRule(design::AxialSense::kBlock));
      out_.rows.push_back(std::move(r));
    }
    if (data_.cap_settlement > 0.0 && !res.cap.empty()) {
      CheckRow r = Row(id, 0, "cap_settlement");
      Fill(r, std::fabs(res.cap[0]), data_.cap_settlement, "limit");
      out_.rows.push_back(std::move(r));
    }
  }

 public:
  // The block's plan is the outline of the pile heads with half a diameter
  // around (a row of a two-dimensional model is as wide as its piles and
  // their spacing), its depth the shortest pile; the design data may set
  // any of them.
  design::Block BlockOfGroup() const {
    design::Block b = data_.block.block;
    const auto& groups = record_.model.groups;
    if (groups.empty()) return b;
    const bool planar = record_.model.analysis_type == 2;
    double y0 = groups[0].y, y1 = y0, z0 = groups[0].z, z1 = z0, d = 0.0, row = 0.0;
    double depth = groups[0].length;
    for (const OutlineGroup& g : groups) {
      y0 = std::min(y0, g.y);
      y1 = std::max(y1, g.y);
      z0 = std::min(z0, g.z);
      z1 = std::max(z1, g.z);
      d = std::max(d, g.diameter);
      row = std::max(row, (g.piles - 1) * g.spacing);
      depth = std::min(depth, g.length);
    }
    if (b.length <= 0.0) b.length = y1 - y0 + d;
    if (b.width <= 0.0) b.width = (planar ? row : z1 - z0) + d;
    if (b.depth <= 0.0) b.depth = depth;
    return b;
  }

 private:
  const RunRecord& record_;
  const DesignData& data_;
  DesignChecks& out_;
  std::map<int, std::pair<double, double>> ultimate_;  // compression, uplift by group
};

void Govern(DesignChecks& out) {
  std::map<std::string, std::size_t> by_check;
  std::map<std::pair<int, std::string>, std::size_t> by_pile;
  for (const CheckRow& r : out.rows) {
    auto it = by_check.find(r.check);
    if (it == by_check.end()) {
      by_check[r.check] = out.governing.size();
      out.governing.push_back({r.check, r.pile, r});
    } else if (r.utilization > out.governing[it->second].row.utilization) {
      out.governing[it->second] = {r.check, r.pile, r};
    }
    const std::pair<int, std::string> key{r.pile, r.check};
    auto jt = by_pile.find(key);
    if (jt == by_pile.end()) {
      by_pile[key] = out.piles.size();
      out.piles.push_back({r.check, r.pile, r});
    } else if (r.utilization > out.piles[jt->second].row.utilization) {
      out.piles[jt->second] = {r.check, r.pile, r};
    }
  }
  std::stable_sort(out.piles.begin(), out.piles.end(),
                   [](const Governing& a, const Governing& b) { return a.pile < b.pile; });
}
}  // namespace

int DesignChecks::Failing() const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [](const CheckRow& r) { return r.utilization > 1.0; }));
}

DesignChecks RunDesignChecks(const RunRecord& record, const DesignData& data) {
  DesignChecks out;
  std::error_code ec;
  out.file = std::filesystem::absolute(data.file, ec).lexically_normal().string();
  out.data = data;
  Checker(record, data, out).Run();
  if (out.rows.empty())
    out.notes.push_back(
        "no load case or combination wrote results the checks can read (a flexible cap "
        "writes no tables along the piles)");
  Govern(out);
  return out;
}

std::vector<CheckRow> HighestUtilizations(const DesignChecks& checks, std::size_t count) {
  std::vector<CheckRow> list;
  for (const Governing& g : checks.piles) list.push_back(g.row);
  std::stable_sort(list.begin(), list.end(), [](const CheckRow& a, const CheckRow& b) {
    return a.utilization > b.utilization;
  });
  if (list.size() > count) list.resize(count);
  return list;
}

}  // namespace zanto::frontend
