#include "engine/results/cap_tables.h"

#include <string>
#include <string_view>

#include "engine/report/edit_descriptors.h"
#include "engine/results/envelopes.h"
#include "engine/results/interaction_tables.h"
#include "engine/results/table_l.h"

namespace zanto {

namespace {
constexpr std::string_view kTableM = "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE";

// The combined p- and y-multipliers of every group, before Table L.
void WriteReductionTable(const ModelStore& store, Channel& c) {
  const std::string indent(7, ' ');
  c.WriteLine("");
  c.WriteLine(indent +
              "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS");
  if (store.header.group_reduction == 3) {
    c.WriteLine(indent + "USING A PREDEFINED MOVEMENT" + indent + std::string(33, ' '));
  } else {
    c.WriteLine(indent + "ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS");
    c.WriteLine(indent + std::string(33, ' '));
  }
  c.WriteLine(indent + "     GROUP NO     P-FACTOR     Y-FACTOR        ");
  c.WriteLine("");
  for (int g = 1; g <= store.work.groups.count; ++g) {
    c.WriteLine(std::string(12, ' ') + FormatI(5, g) + std::string(5, ' ') +
                FormatF(12, 4, store.soil.pm[g]) + " " + FormatF(12, 4, store.soil.ym[g]));
  }
}
}  // namespace

void WriteCapTables2D(ModelStore& store, Channels& io) {
  const CapState& cap = store.cap_state;
  WriteTableL2D(io[ch::kReport], store.units, cap.fv, cap.dv, cap.iteration, true);
  WriteCapSummary2D(io[ch::kCapSummary], store.units, cap.fv, cap.dv);
  WriteTableL2D(io[ch::kSummary], store.units, cap.fv, cap.dv, cap.iteration, false);
  WriteResultsTableL(io[ch::kResultsData], cap.fv, cap.dv, 3);
  WriteInteractionTables(store, io);
}

void WriteCapTables3D(ModelStore& store, Channels& io) {
  const CapState& cap = store.cap_state;
  if (store.header.group_reduction >= 1) {
    WriteReductionTable(store, io[ch::kReport]);
    WriteReductionTable(store, io[ch::kSummary]);
  }
  WriteTableL3D(io[ch::kReport], store.units, cap.fv, cap.dv, cap.iteration, true);
  WriteCapSummary3D(io[ch::kCapSummary], store.units, cap.fv, cap.dv);
  WriteTableL3D(io[ch::kSummary], store.units, cap.fv, cap.dv, cap.iteration, false);
  WriteResultsTableL(io[ch::kResultsData], cap.fv, cap.dv, 6);
  WriteInteractionTables(store, io);
}

void UpdateCapEnvelopeOf(ModelStore& store) {
  UpdateCapEnvelope(store, store.cap_state.fv, store.cap_state.dv);
}

void WritePileTablesHeading(Channels& io, bool print) {
  if (print) {
    for (int n : {ch::kReport, ch::kSummary}) {
      io[n].WriteLine("");
      io[n].WriteLine("");
      io[n].WriteLine("");
      io[n].WriteLine("     " + std::string(kTableM));
    }
  }
  io[ch::kResultsData].WriteLine(kTableM);
}

}  // namespace zanto
