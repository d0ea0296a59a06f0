#pragma once

#include <array>
#include <vector>

#include "engine/capplate/cap_plate_mesh.h"
#include "engine/io/channel.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The two plate model files of a flexible cap (option 2): a numeric file and
// a keyword file describing the same model.
namespace zanto {

inline constexpr int kWriteCapModelFilesOption = 2;

// A concentrated load of the model: three coordinates (vertical, x, y) and
// six components in the order of the cap load vector.
struct CapLoadRecord {
  std::array<double, 3> at{};
  Vec6 c{};
};

// Everything the two files hold, in the cap's axes.
struct CapPlateModel {
  PlateMesh mesh;
  double e = 0.0, nu = 0.0, t = 0.0;  // material
  double dt = 0.0, dtmin = 0.0, toler = 0.0;
  int maxiter = 0;
  std::vector<CapLoadRecord> loads;                // NCLOD: 1, or 9 with a twist
  std::vector<std::array<double, 9>> pile_groups;  // head, directions, rotation flags
};

// The load records for the cap load vector `p` (P1..P6 at the origin) of a
// cap whose smallest dimension is `a`. Record 1 carries everything but the
// moment about the vertical axis P4; when |P4| > 1.0E-10 eight point forces
// at distance a in the horizontal plane replace it: F = P4 / (8 a) on the
// four axes, f = F sqrt(2)/2 on the diagonals at b = a sqrt(2)/2, each with
// the moment a F about the vertical axis, so that together they carry P4
// and no force.
std::vector<CapLoadRecord> CapPlateLoads(const Vec6& p, double a);

// The model of the case in hand: the mesh and material of the cap plate
// record, the case's load at the origin (store.cap_state.fv), its cap
// solver controls as time-stepping data, and one record per pile group.
CapPlateModel BuildCapPlateModel(const ModelStore& store);

void WriteNumericModelFile(Channel& out, const CapPlateModel& m);
void WriteKeywordModelFile(Channel& out, const CapPlateModel& m);

// Option 2: "gslab.dat" (WriteFileNameList), then the numeric model file on
// the path of Names.dat line 5 and the keyword model file on the path of line
// 9, each on a channel of its own (the run's own files stay open). Line 9 is
// the runtime log the run is writing: when it names that file, the keyword
// model goes beside the numeric one instead, with the extension ".key", so
// that the log is neither overwritten nor lost. A model file that would land
// on another file the run has open is refused. Statuses: those of
// WriteFileNameList, RunStatus::FileOpenError when a model file cannot be
// written (message on the runtime log and stderr).
[[nodiscard]] RunStatus WriteCapModelFiles(ModelStore& store, Channels& io);

// Where the keyword model goes when line 9 is the runtime log.
std::filesystem::path KeywordModelBeside(const std::filesystem::path& numeric);

}  // namespace zanto
