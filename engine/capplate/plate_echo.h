#pragma once

#include <span>
#include <string_view>

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"

// The echo of the plate model's tables on the plate report: each table after
// two blank lines, its title and a line of column headings.
namespace zanto {

void EchoPlateElements(const PlateModel& m, Channel& report);
void EchoPlateNodes(const PlateModel& m, Channel& report);
void EchoPlateRestraints(const PlateModel& m, Channel& report);
void EchoPlateMaterials(const PlateModel& m, Channel& report);
// Six values at a node ("NODAL LOADS", "NODAL STIFFNESSES").
void EchoPlateNodeValues(std::string_view title, std::span<const PlateNodeValues> rows,
                         Channel& report);
// Six values over an element ("DISTRIBUTED LOADS", "DISTRIBUTED STIFFNESSES").
void EchoPlateElementValues(std::string_view title, std::span<const PlateElementValues> rows,
                            Channel& report);
// Six values at a point ("CONCENTRATED LOADS", "CONCENTRATED STIFFNESSES").
void EchoPlatePointValues(std::string_view title, std::span<const PlatePoint> rows,
                          Channel& report);
// Three values along a side ("EDGE LOADS", "EDGE STIFFNESS").
void EchoPlateEdgeValues(std::string_view title, std::span<const PlateEdgeValues> rows,
                         Channel& report);
// The pile-group points ("CONCENTRATED TOTAL STIFFNESSES").
void EchoPlatePilePoints(const PlateModel& m, Channel& report);

}  // namespace zanto
