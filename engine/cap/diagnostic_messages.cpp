#include "engine/cap/diagnostic_messages.h"

#include <string>
#include <string_view>

#include "engine/io/internal_fault.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/list_directed.h"

namespace zanto {

namespace {

// Each warning of a look-up beyond its input curve begins with a blank line
// and the banner in column 30, then names X.
constexpr std::string_view kWarningBanner = "                             **** WARNING ****";
constexpr std::string_view kValueOfX = "     THE VALUE OF X =";
constexpr std::string_view kStrengthCurveLine = "     THE INPUT STRENGTH CURVE";
constexpr std::string_view kPhiCurveLine = "     THE INPUT PHI CURVE";
constexpr std::string_view kLoadTransferLine = "     THE INPUT MAX. LOAD TRANSFER";
constexpr std::string_view kBphiLine = "     THE INPUT STRENGTH CURVE, BPHI";

// The warnings of the p-y models.
constexpr std::string_view kDashedWarning =
    "       --------------------WARNING----------------------";

// The tip of the load-transfer curves.
constexpr std::string_view kLsZeroE50 =
    "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
constexpr std::string_view kLsZeroCohesion =
    "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
constexpr std::string_view kTrZeroE50 =
    "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE";
constexpr std::string_view kTrZeroCohesion =
    "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE";
constexpr std::string_view kZeroGjLine = "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO";

// The single-pile analysis.
constexpr std::string_view kWarningTag = "     ** WARNING **  ";
constexpr std::string_view kNoClosureText = "NO CLOSURE OF A LLP AFTER ";
constexpr std::string_view kIterationsText = "  ITERATIONS          PILE GROUP";
constexpr std::string_view kHingeText = "          PLASTIC HINGE IS FORMED IN GROUP";
constexpr std::string_view kPullOutText = "APPARENT FAILURE IN PULL OUT    ";
constexpr std::string_view kBearingText = "APPARENT FAILURE IN BEARING    ,";
constexpr std::string_view kTorsionText = "APPARENT FAILURE IN TORSION     ";

int Int(double v) {
  return static_cast<int>(v);
}

// The value of X and where its curve ends: a blank line, the banner, X in
// E9.d followed by `after_x`, and `curve_line` when the words go on.
void BeyondCurve(Channel& c, double x, int decimals, std::string_view after_x,
                 std::string_view curve_line = {}) {
  c.WriteLine("");
  c.WriteLine(kWarningBanner);
  c.WriteLine(std::string(kValueOfX) + FormatE(9, decimals, x) + std::string(after_x));
  if (!curve_line.empty()) c.WriteLine(curve_line);
}

void ZeroFriction(Channel& c, std::string_view soil) {
  c.WriteLine("");
  c.WriteLine(kDashedWarning);
  c.WriteLine("       THE FRICTION ANGLE IS 0 FOR " + std::string(soil) + " ACCORING TO THE INPUT");
  c.WriteLine("       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.");
}

void SiltSlope(Channel& c) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("       WARNING-------The Angle of the slope can not");
  c.WriteLine("                     be greater than the internal  ");
  c.WriteLine("                     friction angle of the silt.   ");
  c.WriteLine("");
}

void WeakRockStrength(Channel& c) {
  c.WriteLine("");
  c.WriteLine(kDashedWarning);
  c.WriteLine("       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ");
  c.WriteLine("       ACCORDING TO THE INPUT DATA.");
  c.WriteLine("       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.");
}

void UserCurvesTooShort(Channel& c) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("     P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE");
}

void TipWarning(Channels& io, std::string_view text) {
  for (int n : {ch::kReport, ch::kRuntimeLog}) {
    io[n].WriteLine("");
    io[n].WriteLine(kWarningBanner);
    io[n].WriteLine(text);
  }
}

void ZeroTorsionalRigidity(Channels& io) {
  for (int n : {ch::kReport, ch::kRuntimeLog}) {
    io[n].WriteLine("");
    io[n].WriteLine("");
    io[n].WriteLine(kZeroGjLine);
    io[n].WriteLine("");
    io[n].WriteLine("");
  }
}

void SegmentUnconverged(Channel& log, std::string_view kind, const Diagnostic& d) {
  log.WriteLine(std::string(kWarningTag) + std::string(kind) + " SEGMENT ITERATION STOPPED AFTER" +
                FormatI(4, Int(d.values[0])) + " REPETITIONS, PILE PROPERTY" +
                FormatI(3, d.property) + ", PILE GROUP" + FormatI(5, d.group) +
                ", SEGMENT FROM TIP" + FormatI(4, Int(d.values[1])));
}

void NoClosure(Channel& c, const Diagnostic& d) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine(std::string(kWarningTag) + std::string(kNoClosureText) +
              FormatI(5, Int(d.values[0])) + std::string(kIterationsText) + FormatI(5, d.group));
}

void PileBelowDeepestLayer(Channels& io, const UnitLabels& units, const Diagnostic& d) {
  for (int n : {ch::kReport, ch::kRuntimeLog}) {
    Channel& c = io[n];
    c.WriteLine("");
    c.WriteLine("");
    c.WriteLine("");
    c.WriteLine("     **** FATAL ERROR ****");
    c.WriteLine("     THE PILE LENGTH, " + FormatE(10, 2, d.values[0]) + "(" + units.length3 + ")" +
                ", EXTENDS BELOW THE");
    c.WriteLine("     BOTTOM OF THE DEEPEST LAYER.");
  }
  io[ch::kRuntimeLog].Commit();
}

// An apparent failure: the group, then the displacement beyond the end of
// the curve and the force taken, each labelled.
void ApparentFailure(Channel& c, std::string_view text, std::string_view displacement,
                     std::string_view force, const Diagnostic& d) {
  c.WriteLine("");
  c.WriteLine(std::string(kWarningTag) + std::string(text) + "  PILE GROUP" + FormatI(5, d.group));
  c.WriteLine(Blanks(20) + std::string(displacement) + FormatE(12, 4, d.values[0]) + " > " +
              FormatE(12, 4, d.values[1]) + Blanks(5) + std::string(force) +
              FormatE(12, 4, d.values[2]));
}

std::string FaultText(const Diagnostic& d) {
  switch (d.condition) {
    case Condition::LateralPileOutOfRange:
      return "the lateral solver got a pile of " + std::to_string(Int(d.values[0])) +
             " nodes, increment " + std::to_string(d.values[1]) + ", pile property " +
             std::to_string(d.property);
    case Condition::AxialCurvesGroupOutOfRange:
      return "the axial curves got pile group " + std::to_string(d.group) + " and pile property " +
             std::to_string(d.property);
    case Condition::AxialCurvesPropertyOutOfRange:
      return "the axial curves got pile property " + std::to_string(d.property) + " with " +
             std::to_string(Int(d.values[0])) + " sections and " +
             std::to_string(Int(d.values[1])) + " increments";
    case Condition::SpringCurvesPropertyOutOfRange:
      return "the spring curves of pile group " + std::to_string(d.group) + " got pile property " +
             std::to_string(d.property);
    default:
      break;
  }
  return {};
}

void WriteDiagnostic(Channels& io, const UnitLabels& units, const Diagnostic& d) {
  Channel& report = io[ch::kReport];
  Channel& log = io[ch::kRuntimeLog];
  const auto& v = d.values;
  switch (d.condition) {
    case Condition::UnitWeightBeyondProfile:
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 2, "IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT WEIGHT");
      return;
    case Condition::StrengthBeyondProfile:
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 1, " IS BEYOND THE EXTENT OF", kStrengthCurveLine);
      return;
    case Condition::FrictionAngleBeyondProfile:
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 1, " IS BEYOND THE EXTENT OF", kPhiCurveLine);
      return;
    case Condition::AverageStrengthBeyondProfile:
      BeyondCurve(report, d.x, 2, "IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR STRENGTH");
      return;
    case Condition::SideTransferBeyondProfile:
      report.WriteLine(ListRecord({d.x, Int(v[0]), v[1]}));
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 2, " IS BEYOND THE EXTENT OF", kLoadTransferLine);
      return;
    case Condition::TipResistanceBeyondProfile:
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 2, "IS BEYOND THE EXTENT OF/", kLoadTransferLine);
      return;
    case Condition::AxialFrictionAngleBeyondProfile:
      for (Channel* c : {&report, &log})
        BeyondCurve(*c, d.x, 2, "IS BEYOND THE EXTENT OF/", kBphiLine);
      return;
    case Condition::SandZeroFrictionAngle:
      for (Channel* c : {&log, &report}) ZeroFriction(*c, "SAND");
      return;
    case Condition::SiltZeroFrictionAngle:
      for (Channel* c : {&log, &report}) ZeroFriction(*c, "SILT");
      return;
    case Condition::SiltSlopeTooSteep:
      for (Channel* c : {&log, &report}) SiltSlope(*c);
      return;
    case Condition::WeakRockZeroStrength:
      for (Channel* c : {&log, &report}) WeakRockStrength(*c);
      return;
    case Condition::UserCurvesTooShort:
      UserCurvesTooShort(report);
      return;
    case Condition::LoadSettlementTipZeroE50:
      TipWarning(io, kLsZeroE50);
      return;
    case Condition::LoadSettlementTipZeroCohesion:
      TipWarning(io, kLsZeroCohesion);
      return;
    case Condition::TorqueRotationTipZeroE50:
      TipWarning(io, kTrZeroE50);
      return;
    case Condition::TorqueRotationTipZeroCohesion:
      TipWarning(io, kTrZeroCohesion);
      return;
    case Condition::ZeroTorsionalRigidity:
      ZeroTorsionalRigidity(io);
      return;
    case Condition::AxialSegmentUnconverged:
      SegmentUnconverged(log, "AXIAL", d);
      return;
    case Condition::TorsionSegmentUnconverged:
      SegmentUnconverged(log, "TORSION", d);
      return;
    case Condition::SideTransferTrace:
      log.WriteLine(ListRecord({"FMAX 1", Int(v[0]), v[1]}));
      return;
    case Condition::AxialSolutionPass:
      log.WriteLine(ListRecord({"ITER", Int(v[0]), d.group, v[1], v[2]}));
      return;
    case Condition::AxialSolutionLastPass:
      log.WriteLine(ListRecord({"ITER", Int(v[0]), Int(v[1])}));
      return;
    case Condition::AxialSolutionBracket:
      log.WriteLine(ListRecord({"DSPT", v[0], v[1], v[2], v[3], v[4]}));
      return;
    case Condition::AxialSolutionNewtonStep:
      log.WriteLine(ListRecord({"DSPTB", v[0]}));
      return;
    case Condition::NoClosure:
      NoClosure(report, d);
      NoClosure(log, d);
      return;
    case Condition::PlasticHinge:
      report.WriteLine("");
      report.WriteLine(std::string(kHingeText) + FormatI(5, d.group));
      return;
    case Condition::PileBelowDeepestLayer:
      PileBelowDeepestLayer(io, units, d);
      return;
    case Condition::ApparentFailurePullOut:
      ApparentFailure(io[ch::kWarnings], kPullOutText, "AX. DISP.=", "AX. FORCE=", d);
      return;
    case Condition::ApparentFailureBearing:
      ApparentFailure(io[ch::kWarnings], kBearingText, "AX. DISP.=", "AX. FORCE=", d);
      return;
    case Condition::ApparentFailureTorsion:
      ApparentFailure(io[ch::kWarnings], kTorsionText, "ROTATION =", "T. MOMENT=", d);
      return;
    case Condition::LateralPileOutOfRange:
    case Condition::AxialCurvesGroupOutOfRange:
    case Condition::AxialCurvesPropertyOutOfRange:
    case Condition::SpringCurvesPropertyOutOfRange:
      (void)InternalFault(log, FaultText(d));
      return;
  }
}

}  // namespace

void WriteDiagnostics(Channels& io, const UnitLabels& units,
                      std::span<const Diagnostic> diagnostics) {
  for (const Diagnostic& d : diagnostics) WriteDiagnostic(io, units, d);
}

void WriteAnalysisDiagnostics(Channels& io, const UnitLabels& units,
                              std::span<const Diagnostic> diagnostics, CapState& cap) {
  auto& said = cap.short_curves_said;
  for (const Diagnostic& d : diagnostics) {
    if (d.condition == Condition::UserCurvesTooShort && d.group > 0 &&
        static_cast<std::size_t>(d.group) < said.size()) {
      bool& once = said[static_cast<std::size_t>(d.group)];
      if (once) continue;
      once = true;
    }
    WriteDiagnostic(io, units, d);
  }
}

}  // namespace zanto
