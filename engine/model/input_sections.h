#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/field_reader.h"
#include "engine/model/input_validation.h"
#include "engine/model/model_store.h"

// The section readers of the input data file, called in file order by
// ReadInputData. Each reads its header line and records into the store,
// checks counts, codes and ranges as it reads (nothing is stored out of a
// table), and collects the references into tables read later. Every one
// returns RunStatus::InputDataError after reporting the first fault.
namespace zanto {

struct InputContext {
  FieldReader& in;
  ModelStore& store;
  Channels& io;
  ReferenceChecks& checks;
};

// Control section and, after it, the run set-up that depends on it: the
// curve data file (channel 28, binary or text) is opened, the unit labels,
// the result headings and the two-dimensional solver switches are set. An
// unopenable curve data file gives RunStatus::FileOpenError.
RunStatus ReadControlSection(InputContext& c);
RunStatus ReadCapSection(InputContext& c);
RunStatus ReadLoadCaseSection(InputContext& c);
RunStatus ReadCombinationSection(InputContext& c);
RunStatus ReadLoadSetSection(InputContext& c);

RunStatus ReadPileGroupSection(InputContext& c);
RunStatus ReadPilePropertySection(InputContext& c);
RunStatus ReadCrossSectionSection(InputContext& c);
RunStatus ReadSoilLayerSection(InputContext& c);

// The sections that the flags of the control record switch on (flag = 1).
RunStatus ReadOptionalSections(InputContext& c);

// The axial interaction under the cap: a section after all others, which
// older files never have (the option stays off without it).
RunStatus ReadAxialInteraction(InputContext& c);

}  // namespace zanto
