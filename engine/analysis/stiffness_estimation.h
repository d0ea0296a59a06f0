#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/analysis_state.h"
#include "engine/model/model_store.h"

// The routines the driver calls around the solver runs of a stiffness
// estimation: cap flexibility (one load per cap degree of freedom, per
// level) and foundation stiffness (the case solved at a series of load or
// target-deflection points, the piles condensed into a stiffness matrix at
// the origin).
namespace zanto {

// The smallest reference load component for which a cap degree of freedom
// is run: 1.0e-12 as a single-precision literal, 9.999999960041972e-13.
inline constexpr double kSmallestFlexibilityLoad = static_cast<double>(1.0e-12f);

// Before the passes of cap degree of freedom `dof` (kind is always 2):
// writes its heading and sets `skip` when the reference load has no
// component in that degree of freedom; a skipped degree of freedom gets its
// unit records and CaseStatus 5 lines for each of its `levels` levels.
void PrepareFlexibilityDof(ModelStore& store, Channels& io, int kind, int dof, int analysis_type,
                           int levels, int ndof, const CapVector& reference_load, bool& skip);

// After the passes of every point: in estimation mode 2 reads back the cap
// stiffness work file (channel 12) and writes the load-displacement and
// flexibility tables of the degree of freedom `point`. Keeps
// `cap_stiffness_open` in step with channel 12.
RunStatus EvaluateFlexibility(ModelStore& store, Channels& io, int mode, int point, int levels,
                              int analysis_type, int ndof, bool& cap_stiffness_open);

// At the start of the last point of a cap flexibility estimation: when
// parameter 1 is 1, inverts the flexibility matrix of every level (the
// diagonal only when parameter 2 is 1) and prints it as the cap stiffness.
RunStatus CapStiffnessFromFlexibility(ModelStore& store, Channels& io, int param1, int param2,
                                      int levels, int ndof,
                                      const Array1<double, limits::kStiffnessValues>& level_values);

// Before the first point of a foundation stiffness estimation: the heading,
// based on target deflection when `target_flag` is not 0.
void PrepareFoundationStiffness(ModelStore& store, Channels& io, int target_flag);

// The equivalent stiffness matrix at the origin of a foundation stiffness
// point (column by column into `ko`, n x n with n = 3 or 6), and the point's
// records on the results data file and the stiffness estimation data file.
RunStatus EquivalentFoundationStiffness(ModelStore& store, Channels& io, int axial_switch,
                                        int levels, int point, double level, const CapVector& load,
                                        const CapVector& displacement, Array1<double, 36>& ko);

}  // namespace zanto
