#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// p-y curves printed at requested depths, and the p-y curves of a pile group
// written to the curve data file.
namespace zanto {

// Prints the requested p-y curves to the report and the plot file (the
// caller has written the table heading). Statuses of the soil models.
RunStatus PrintPyCurves(ModelStore& store, Channels& io);

// The warning before a point of a whole soft-clay curve below 1.0E-14, with
// the modulus used there.
void WriteSmallDeflectionWarning(Channel& c, double ei);

// Writes the p-y curves of every node of pile group `group` to the curve
// data file (channel 28). Statuses of the soil models.
RunStatus WritePyCurves(ModelStore& store, Channels& io, int group);

}  // namespace zanto
