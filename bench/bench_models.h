#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/io/channels.h"
#include "engine/model/model_store.h"

// The models of the benchmarks and the state the analysis driver hands to
// the cap solver for load case 1: the model read and echoed, every file of
// the driver open (the text ones in memory), the case's load and controls
// in the store.
namespace zanto::bench {

// The bundled three-dimensional example.
std::string ExampleText();

// N x N vertical piles of the bundled example's pile property, cross
// section and soils, 2.4 m apart both ways, fixed heads, and one load case
// of 500 kN down and 24 kN along Y per pile at the origin (the model of
// tools/grid-model.py).
std::string GridText(int n);

// Reads and echoes `text` and calls `at_case1` with the store and files as
// the driver hands them to the cap solver for load case 1; then ends the
// run. False when the model could not be read or case 1 was not reached.
bool AtLoadCase1(const std::string& text,
                 const std::function<void(ModelStore& store, Channels& io)>& at_case1);

// The text channels the benchmarks keep in memory.
void OpenInMemory(Channels& io);

}  // namespace zanto::bench
