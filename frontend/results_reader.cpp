#include "frontend/results_reader.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "frontend/text.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kTableL = "* TABLE L *   COMPUTATION ON PILE CAP";
constexpr std::string_view kLoadLabel = "* EQUIVALENT CONC. LOAD AT ORIGIN *";
constexpr std::string_view kCapLabel = "* DISPLACEMENT OF PILE CAP AT ORIGIN *";
constexpr std::string_view kGroupLabel = "* PILE GROUP *";
constexpr std::string_view kGlobalLabel = "* PILE TOP DISP. AND REACT. GLOBAL";
constexpr std::string_view kLocalLabel = "* PILE TOP DISP. AND REACT. LOCAL";
constexpr std::string_view kNodeLabel = "* EFFECTS FOR LATERALLY LOADED PILE *";
constexpr std::string_view kFactorsLabel = "* INTERACTION FACTORS OF PILE GROUP *";
constexpr std::string_view kSettlementLabel = "* SETTLEMENT OF PILE GROUP *";
constexpr std::string_view kGroupSettlementLabel = "* GROUP SETTLEMENT *";
constexpr std::size_t kSettlementValues = 5;
constexpr std::size_t kGroupSettlementValues = 3;

struct Heading {
  std::string_view prefix;
  AnalysisKind kind;
};
// The envelope prefixes first: "LOAD CASE ENV :" also starts "LOAD CASE".
constexpr Heading kHeadings[] = {{"LOAD CASE ENV :", AnalysisKind::CaseEnvelope},
                                 {"LOAD COMB. ENV :", AnalysisKind::CombinationEnvelope},
                                 {"LOAD CASE :", AnalysisKind::LoadCase},
                                 {"LOAD COMB. :", AnalysisKind::Combination}};

// The slots of the two-dimensional components among the six: axial or
// vertical, lateral or horizontal, in-plane rotation.
constexpr std::size_t kPlanarSlots[3] = {0, 1, 5};

// What the next line must be.
enum class Expect {
  Anything, Load, Cap, GlobalTop, LocalTop, Flags, NodeRows, Factors, Settlement, GroupSettlement
};

class Reader {
 public:
  Reader(int components, std::vector<AnalysisResults>& out, std::string& error)
      : n_(static_cast<std::size_t>(components)), out_(out), error_(error) {}

  bool Line(std::string_view line, int number);

 private:
  bool Fail(int number, const std::string& what) {
    error_ = "line " + std::to_string(number) + ": " + what;
    return false;
  }
  bool Heading(std::string_view t);
  bool Expected(std::string_view t, int number);
  bool PileTopLine(const std::vector<double>& v, PileHead& p, bool global, int number);

  std::size_t n_;
  std::vector<AnalysisResults>& out_;  // the analysis in hand is the last
  std::string& error_;
  std::optional<EstimationReader> estimation_;  // of the analysis in hand
  bool in_results_ = false;
  Expect expect_ = Expect::Anything;
  std::vector<double> v_;
};

bool Reader::Heading(std::string_view t) {
  AnalysisResults r;
  if (!ParseAnalysisHeading(t, r.kind, r.number)) return false;
  r.combination = IsCombinationKind(r.kind);
  r.components = static_cast<int>(n_);
  out_.push_back(std::move(r));
  estimation_.emplace(out_.back().estimation, static_cast<int>(n_));
  in_results_ = false;
  expect_ = Expect::Anything;
  return true;
}

bool Reader::PileTopLine(const std::vector<double>& v, PileHead& p, bool global, int number) {
  if (v.size() != 2 * n_ + 1)
    return Fail(number, "expected " + std::to_string(2 * n_ + 1) +
                            " numbers (pile-top displacements, reactions and stress), found " +
                            std::to_string(v.size()));
  PileTop& top = global ? p.global : p.local;
  for (std::size_t i = 0; i < n_; ++i) {
    const std::size_t slot = n_ == 6 ? i : kPlanarSlots[i];
    top.disp[slot] = v[i];
    top.force[slot] = v[n_ + i];
  }
  p.stress = v[2 * n_];
  if (global) p.has_global = true;
  return true;
}

// The line after a label, or a row of the node table.
bool Reader::Expected(std::string_view t, int number) {
  const bool numbers = ParseNumbers(t, v_) && !v_.empty();
  if (expect_ == Expect::NodeRows) {
    NodeTable& nodes = out_.back().piles.back().nodes;
    if (!numbers) {
      expect_ = Expect::Anything;
      return true;  // the table has ended: the line is read as any other
    }
    std::size_t count = 1;
    for (bool w : nodes.written) count += w ? 1 : 0;
    if (v_.size() != count)
      return Fail(number, "expected " + std::to_string(count) + " numbers in a node row, found " +
                              std::to_string(v_.size()));
    nodes.x.push_back(v_[0]);
    std::size_t k = 1;
    for (std::size_t c = 0; c < nodes.written.size(); ++c)
      if (nodes.written[c]) nodes.values[c].push_back(v_[k++]);
    return true;
  }
  const Expect what = expect_;
  expect_ = Expect::Anything;
  if (!numbers) return Fail(number, "expected a line of numbers, found \"" + std::string(t) + "\"");
  switch (what) {
    case Expect::Load:
    case Expect::Cap:
      if (v_.size() != n_)
        return Fail(number, "expected " + std::to_string(n_) + " components at the origin, found " +
                                std::to_string(v_.size()));
      (what == Expect::Load ? out_.back().load : out_.back().cap) = v_;
      return true;
    case Expect::GlobalTop:
    case Expect::LocalTop:
      return PileTopLine(v_, out_.back().piles.back(), what == Expect::GlobalTop, number);
    case Expect::Flags: {
      NodeTable& nodes = out_.back().piles.back().nodes;
      if (v_.size() != kResultColumnCount + 1 || v_[0] != kResultColumnCount)
        return Fail(number, "expected the column count 25 and 25 column flags");
      for (std::size_t c = 0; c < nodes.written.size(); ++c) nodes.written[c] = v_[c + 1] > 0.0;
      expect_ = Expect::NodeRows;
      return true;
    }
    case Expect::Factors:
      out_.back().interaction_factors.push_back(v_);
      return true;
    case Expect::Settlement: {
      if (v_.size() != kSettlementValues)
        return Fail(number, "expected 5 numbers (group, axial force, own, interaction and total "
                            "settlement)");
      out_.back().settlement.push_back(
          {static_cast<int>(v_[0]), v_[1], v_[2], v_[3], v_[4]});
      return true;
    }
    case Expect::GroupSettlement:
      if (v_.size() != kGroupSettlementValues)
        return Fail(number, "expected 3 numbers (group settlement, single pile's, ratio)");
      out_.back().group_settlement = v_;
      return true;
    default:
      return true;
  }
}

bool Reader::Line(std::string_view line, int number) {
  const std::string_view t = Trim(line);
  if (expect_ != Expect::Anything) {
    const bool node_rows = expect_ == Expect::NodeRows;
    if (!Expected(t, number)) return false;
    if (!node_rows || expect_ == Expect::NodeRows) return true;
  }
  if (Heading(t) || out_.empty()) return true;
  if (t == kTableL) {
    estimation_->End();
    in_results_ = true;
    return true;
  }
  if (!in_results_ && estimation_->Take(line)) return true;
  if (!in_results_) return true;
  if (t == kLoadLabel) {
    expect_ = Expect::Load;
  } else if (t == kCapLabel) {
    expect_ = Expect::Cap;
  } else if (t.starts_with(kGroupLabel)) {
    PileHead p;
    if (!IntAfterPrefix(t, kGroupLabel, p.group))
      return Fail(number, "a pile group without its number");
    out_.back().piles.push_back(std::move(p));
  } else if (t == kFactorsLabel) {
    expect_ = Expect::Factors;
  } else if (t == kSettlementLabel) {
    expect_ = Expect::Settlement;
  } else if (t == kGroupSettlementLabel) {
    expect_ = Expect::GroupSettlement;
  } else if (t == kGlobalLabel || t == kLocalLabel || t == kNodeLabel) {
    if (out_.back().piles.empty()) return Fail(number, "pile results before \"* PILE GROUP *\"");
    expect_ = t == kGlobalLabel  ? Expect::GlobalTop
              : t == kLocalLabel ? Expect::LocalTop
                                 : Expect::Flags;
  } else if (ParseNumbers(t, v_) && !v_.empty()) {
    return Fail(number, "numbers where none belong: \"" + std::string(t) + "\"");
  }
  return true;
}
}  // namespace

bool ParseAnalysisHeading(std::string_view line, AnalysisKind& kind, int& number) {
  for (const auto& h : kHeadings) {
    if (!IntAfterPrefix(line, h.prefix, number)) continue;
    kind = h.kind;
    return true;
  }
  return false;
}

bool IsEnvelope(AnalysisKind kind) {
  return kind == AnalysisKind::CaseEnvelope || kind == AnalysisKind::CombinationEnvelope;
}

bool IsCombinationKind(AnalysisKind kind) {
  return kind == AnalysisKind::Combination || kind == AnalysisKind::CombinationEnvelope;
}

double AnalysisResults::Shear(const PileHead& p) const {
  return std::hypot(p.local.force[1], p.local.force[2]);
}

double AnalysisResults::Moment(const PileHead& p) const {
  return std::hypot(p.local.force[4], p.local.force[5]);
}

bool ReadResultsData(std::istream& in, int components, std::vector<AnalysisResults>& out,
                     std::string& error) {
  out.clear();
  if (components != 3 && components != 6) {
    error = "the number of components at the origin must be 3 or 6";
    return false;
  }
  Reader reader(components, out, error);
  std::string line;
  int number = 0;
  while (std::getline(in, line))
    if (!reader.Line(line, ++number)) return false;
  return true;
}

}  // namespace zanto::frontend
