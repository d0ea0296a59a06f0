#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/run_status.h"
#include "engine/model/field_reader.h"
#include "engine/model/model_store.h"

// Checks of the indices by which one input table points into another. A
// pile group names its pile property before the properties are read, so
// such references are collected while reading and checked once the whole
// file is in the store; references into tables already read are checked at
// once with the same rules.
namespace zanto {

enum class ReferenceKind {
  kPileProperty,        // 1 .. pile properties, one with at least one section
  kCrossSection,        // 1 .. cross sections
  kMomentCurvatureSet,  // 0 (linear) .. moment-curvature sets
  kPySet,               // magnitude 0 .. user p-y sets; at least 1 when a layer uses user curves
  kLoadSettlement,      // n > 0 user curve n; n <= 0 generated for pile property |n| (0: own),
                        // which has sections
  kTorqueRotation,      // as kLoadSettlement, for torque-rotation curves
  kReductionFactorSet,  // 0 (none) .. reduction-factor sets
  kLoadSet,             // 0 (no load in that direction) .. distributed load sets
  kPileGroup,           // 1 .. pile groups
  kLastPileGroup,       // 0 (only the first) .. pile groups
  kLoadCase,            // 1 .. load cases
};

struct ReferenceCheck {
  ReferenceKind kind;
  int value = 0;
  int line = 0;  // where the index stands in the input data file
  std::string section;
  std::string place;
  std::string field;
};

using ReferenceChecks = std::vector<ReferenceCheck>;

// A reference just read by `in` (its line, section and record), to be
// checked later.
void DeferReference(ReferenceChecks& checks, const FieldReader& in, ReferenceKind kind,
                    std::string_view field, int value);

// Checks one reference against the tables of the store; a failure is
// reported through `in` with the reference's own line, section and record.
RunStatus CheckReference(const ModelStore& store, const ReferenceCheck& check, FieldReader& in);
// Checks a reference just read by `in`, at once.
RunStatus CheckReferenceNow(const ModelStore& store, FieldReader& in, ReferenceKind kind,
                            std::string_view field, int value);
// Every deferred reference, in file order; the first failure is reported.
RunStatus CheckReferences(const ModelStore& store, const ReferenceChecks& checks, FieldReader& in);

}  // namespace zanto
