#pragma once

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"
#include "engine/io/run_status.h"
#include "engine/model/field_reader.h"

// The plate model file: a title, two control records and the model records,
// all free format, each table echoed to the plate report as it is read.
namespace zanto {

// Tables larger than these are refused before anything is sized for them
// (the cap plate models the engine writes stay far below).
inline constexpr int kMaxPlateNodes = 40000;
inline constexpr int kMaxPlateElements = 10000;
inline constexpr int kMaxPlateTableRecords = 100000;

// Reads the title (72 characters, written to `report` at once) and the two
// control records: NPOIN, NELEM, NMATS, NNODE, NGAUS, NVFIX, NNLOD, NNSTI,
// NDLOD, NDSTI, NCLOD, NCSTI, the numbers of edge loads and edge stiffnesses,
// NCTSTI and the pile-spring switch; then DT, TINI, TEND, DTMIN, MAXITER and
// one more real (kept). Sets NDOFN = 6, NPROP = 3, NDIME = 2, NSTRE = 8,
// NCASE = 1, NTYPE = 0, NEVAB = 6 NNODE and the tolerance 0.0001. Returns
// RunStatus::PlateModelUnreadable after the reader's message when a record
// ends early or holds a value of the wrong kind, or a count of nodes,
// elements or table records is negative or beyond its capacity above.
[[nodiscard]] RunStatus ReadPlateControl(FieldReader& in, Channel& report, PlateControl& c);

// The control values on the report: NPOIN to NDOFN on one line, NMATS to
// NEVAB on the next after a blank line, the load and stiffness counts, and
// the time stepping values.
void EchoPlateControl(const PlateControl& c, Channel& report);

// Sizes the tables from the control values and reads the model records in
// order: NELEM elements (number, a kept integer, property, NNODE nodes;
// stored at their number), nodes until the one numbered NPOIN (number, a
// kept integer, x, y; nodes not given stay at (0, 0)), NVFIX restraints,
// NMATS materials, nodal loads and stiffnesses, distributed loads and
// stiffnesses, concentrated loads and stiffnesses, edge loads and
// stiffnesses and the NCTSTI pile-group points; every table with a count is
// echoed under its heading. Returns RunStatus::PlateModelUnreadable after
// the reader's message when a record ends early, holds a value of the wrong
// kind, or numbers an element, node or material outside its table.
[[nodiscard]] RunStatus ReadPlateModel(FieldReader& in, Channel& report, PlateModel& m);

}  // namespace zanto
