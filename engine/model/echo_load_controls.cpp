/*
 * Writes the part of Table C after the load cases: the case envelope, the load combinations with
 * their members and controls, the combination envelope and the distributed load sets.
 * WriteCombinationTables writes these in that fixed order, and each section is skipped when its
 * count is below 1. Each combination repeats its own solution controls through
 * WriteSolutionControls. That function ends with WritePrintOption, which also follows each
 * envelope heading. Member names are looked up in store.cases by their load case number.
 */
#include <array>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

// The rest of Table C: controls of cases and combinations, the envelopes,
// the load combinations and the distributed load sets.
namespace zanto::echo {

namespace {
constexpr std::string_view kStatic = "     * THE LOADING IS STATIC *";
constexpr std::string_view kCyclic = "     * THE LOADING IS CYCLIC *";
constexpr std::string_view kCycles = "     NO. OF CYCLES =";
constexpr std::string_view kControlParameters = "     * CONTROL PARAMETERS *";
constexpr std::string_view kAxialVariation = "     INCLUDE VARIATION OF AXIAL LOAD AT PILES";
constexpr std::string_view kNotForUserCurves = "     * NOT FOR USER DEFINED LOAD SETTL. CURVE";
constexpr std::string_view kPrintIndent = "     ";
// Indexed by the print option code 0 to 2. Only code 2, which prints along the piles, also takes a
// node interval.
constexpr std::array<std::string_view, 3> kPrintOptions = {
    "PRINT RESULTS ONLY AT PILE CAP", "PRINT RESULTS AT PILE CAP AND PILE HEADS",
    "PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES"};
constexpr std::string_view kPrintEvery = "     PRINT RESULTS EVERY ";
constexpr std::string_view kNodes = " NODE(S)";

// Control parameter labels, padded to the longest so the values align.
constexpr int kControlLabelWidth = 52;
constexpr std::string_view kCapTolerance = "TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT";
constexpr std::string_view kPileTolerance = "TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS";
constexpr std::string_view kAltDeflection = "ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION";
constexpr std::string_view kAltRotation = "ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION";
// At exactly 52 characters this is the longest label and sets kControlLabelWidth. Any longer label
// would be cut by Padded.
constexpr std::string_view kCapIterations = "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS";
constexpr std::string_view kPileIterations = "MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS";
constexpr std::string_view kIncrementFactor = "FACTOR TO APPLY THE LOAD IN INCREMENTS";
constexpr std::string_view kMinIncrementFactor = "MINIMUM FACTOR FOR LOAD INCREMENTS";
constexpr std::string_view kRadian = "RAD";

constexpr std::string_view kCaseEnvelope = "     ** LOAD CASES ENVELOPES **";
constexpr std::string_view kCombinationEnvelope = "     ** LOAD COMBINATION ENVELOPES **";
constexpr std::string_view kCombinations = "     ** LOAD COMBINATIONS **";
constexpr std::string_view kNumberOfCombinations = "     NUMBER OF LOAD COMB. :";
constexpr std::string_view kCombination = "     LOAD COMB. : ";
constexpr std::string_view kCombinationName = "     COMB. NAME : ";
constexpr std::string_view kNotAnalysed = "     NOTE: LOAD COMB. WILL NOT BE ANALYZED";
constexpr std::string_view kBendingRf = "     BENDING RF : ";
constexpr std::string_view kShearRf = "     SHEAR RF   : ";
// Two leading blanks plus 26 name characters make 28, the width of the name column, so the
// left-aligned cell adds no further padding.
constexpr int kMemberNameWidth = 26;
// The load name column is left-aligned. The factor column takes the default width 13 with right
// alignment.
constexpr std::array<Column, 4> kMemberColumns = {{{"NL", Unit::None, 7},
                                                   {"LOAD NUMBER", Unit::None, 13},
                                                   {"  LOAD NAME", Unit::None, 28, Align::Left},
                                                   {"LOAD FACTOR"}}};

constexpr std::string_view kLoadSets = "     ** SETS OF DISTRIBUTED LOAD **";
constexpr std::string_view kNumberOfSets = "     NUMBER OF SETS :";
constexpr std::string_view kLoadSet = "     DIST. LOAD SET : ";
constexpr std::array<Column, 3> kLoadSetColumns = {
    {{"NL", Unit::None, 7}, {"DEPTH", Unit::Length}, {"LOAD", Unit::ForcePerLength}}};

// Returns 5 blanks, the label padded to 52 characters, and " = ", a 60-character prefix, so every
// control value starts in the same column.
std::string ControlLabel(std::string_view label) {
  return std::string(kPrintIndent) + Padded(label, kControlLabelWidth) + " = ";
}

void WriteEnvelope(Channel& out, std::string_view title, const EnvelopeRequest& envelope) {
  // An envelope with a count below 1 writes nothing, not even its empty line.
  if (envelope.count < 1) return;
  WriteEmptyLines(out, 1);
  out.WriteLine(title);
  WritePrintOption(out, envelope.print_option, envelope.print_interval);
}

void WriteCombination(Channel& out, int number, const LoadCombination& c, const ModelStore& store,
                      const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kCombination, 5, number);
  out.WriteLine(std::string(kCombinationName) + c.name);
  // The note appears only for a flag of exactly 1.
  if (c.controls.not_analysed == 1) out.WriteLine(kNotAnalysed);
  // Both reduction factors use Format1PG with width 12 and 5 digits.
  out.WriteLine(std::string(kBendingRf) + Format1PG(12, 5, c.bending_rf));
  out.WriteLine(std::string(kShearRf) + Format1PG(12, 5, c.shear_rf));
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, kMemberColumns);
  for (int i = 1; i <= c.members.count; ++i) {
    const CombinationMember& m = c.members[i];
    WriteIntCell(out, kMemberColumns[0], i);
    WriteIntCell(out, kMemberColumns[1], m.load_case);
    // The member's load_case number indexes store.cases directly, so it must lie within the cases
    // that were read.
    const std::string& name = store.cases[m.load_case].name;
    WriteTextCell(out, kMemberColumns[2], "  " + Padded(name, kMemberNameWidth));
    WriteRealCell(out, kMemberColumns[3], m.factor);
    EndLine(out);
  }
  // Each combination ends with its own controls block, including its print option.
  WriteSolutionControls(out, c.controls, u);
}

void WriteLoadSets(Channel& out, const ModelStore& store, const UnitLabels& u) {
  // Without distributed load sets, the whole section, heading included, is left out.
  if (store.load_sets.count < 1) return;
  WriteEmptyLines(out, 1);
  out.WriteLine(kLoadSets);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfSets, 5, store.load_sets.count);
  for (int s = 1; s <= store.load_sets.count; ++s) {
    const DistributedLoadSet& set = store.load_sets[s];
    WriteEmptyLines(out, 1);
    WriteIntLine(out, kLoadSet, 5, s);
    WriteEmptyLines(out, 1);
    WriteHeadings(out, u, kLoadSetColumns);
    // set.count is the number of depth and load points in the set, numbered from 1 in the NL
    // column.
    for (int i = 1; i <= set.count; ++i) {
      WriteIntCell(out, kLoadSetColumns[0], i);
      WriteRealCell(out, kLoadSetColumns[1], set[i].depth);
      WriteRealCell(out, kLoadSetColumns[2], set[i].load);
      EndLine(out);
    }
  }
}
}  // namespace

void WritePrintOption(Channel& out, int option, int interval) {
  WriteEmptyLines(out, 1);
  // The empty line comes before the range check, so an option outside 0 to 2 still leaves one
  // blank line and nothing else.
  if (option < 0 || option >= static_cast<int>(kPrintOptions.size())) return;
  out.WriteLine(std::string(kPrintIndent) +
                std::string(kPrintOptions[static_cast<std::size_t>(option)]));
  // Only option 2 prints the interval, in 5 characters. For example, interval 3 gives "     PRINT
  // RESULTS EVERY     3 NODE(S)".
  if (option != 2) return;
  out.Append(kPrintEvery);
  WriteInt(out, 5, interval);
  out.Append(kNodes);
  EndLine(out);
}

void WriteSolutionControls(Channel& out, const SolutionControls& controls, const UnitLabels& u) {
  // loading_kind 1 is static, and 0 is cyclic with its cycle count. Any other value prints neither
  // line and goes straight to the control parameters.
  if (controls.loading_kind == 1) {
    WriteEmptyLines(out, 1);
    out.WriteLine(kStatic);
  } else if (controls.loading_kind == 0) {
    WriteEmptyLines(out, 1);
    out.WriteLine(kCyclic);
    WriteRealLine(out, kCycles, controls.cycles);
  }
  WriteEmptyLines(out, 1);
  out.WriteLine(kControlParameters);
  WriteEmptyLines(out, 1);
  WriteRealLine(out, ControlLabel(kCapTolerance), controls.cap_tolerance);
  WriteRealLine(out, ControlLabel(kPileTolerance), controls.pile_tolerance, u.length2);
  // The alternative tolerances appear only when alt_tolerance is nonzero. Deflection takes the
  // length label and rotation the fixed RAD.
  if (controls.alt_tolerance != 0) {
    WriteRealLine(out, ControlLabel(kAltDeflection), controls.alt_deflection_tolerance, u.length2);
    WriteRealLine(out, ControlLabel(kAltRotation), controls.alt_rotation_tolerance, kRadian);
  }
  // Iteration counts are right-aligned in 12 characters, the width of the real field, so they line
  // up with the reals above them.
  WriteIntLine(out, ControlLabel(kCapIterations), kRealField, controls.cap_iterations);
  WriteIntLine(out, ControlLabel(kPileIterations), kRealField, controls.pile_iterations);
  WriteRealLine(out, ControlLabel(kIncrementFactor), controls.increment_factor);
  WriteRealLine(out, ControlLabel(kMinIncrementFactor), controls.min_increment_factor);
  // Any axial_variation of 1 or more prints the note, with its second line stating that it does
  // not apply to user load-settlement curves.
  if (controls.axial_variation >= 1) {
    WriteEmptyLines(out, 1);
    out.WriteLine(kAxialVariation);
    out.WriteLine(kNotForUserCurves);
  }
  WritePrintOption(out, controls.print_option, controls.print_interval);
}

void WriteCombinationTables(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEnvelope(out, kCaseEnvelope, store.case_envelope);
  if (store.combinations.count >= 1) {
    WriteEmptyLines(out, 1);
    out.WriteLine(kCombinations);
    WriteEmptyLines(out, 1);
    WriteIntLine(out, kNumberOfCombinations, 5, store.combinations.count);
    for (int i = 1; i <= store.combinations.count; ++i)
      WriteCombination(out, i, store.combinations[i], store, u);
  }
  // The combination envelope follows the combinations, even when there are none, and the load sets
  // come last.
  WriteEnvelope(out, kCombinationEnvelope, store.combination_envelope);
  WriteLoadSets(out, store, u);
}

}  // namespace zanto::echo
