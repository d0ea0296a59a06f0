#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/axial_state.h"
#include "engine/model/model_store.h"

// The load-transfer picture of one pile property in the soil of one pile
// group: stations along the shaft with their maximum unit side transfer and
// t-z curves, the stiffness table along the pile and the q-w curve of the
// tip. Both the load-settlement and the torque-rotation generation build it
// in the shared work set. The warnings of the soil look-ups, the tip and a
// fault, and the station trace, go to `out`.
namespace zanto {

enum class CurveFamily { LoadSettlement, TorqueRotation };

// Directions of a generation: 1 pull-out, 2 compression.
inline constexpr int kPullOut = 1;
inline constexpr int kCompression = 2;

// Maximum unit side transfer (force per area) and friction angle (degrees)
// at coordinate X of the soil axis for a soil code and installation: the
// input FMAX, else the driven-pile or drilled-shaft estimate; the friction
// angle from BPHI. `ground_x` is the X of the group's ground surface.
// Statuses 22 to 25 and 27.
[[nodiscard]] RunStatus SideTransferAt(ModelStore& store, Diagnostics& out, int code, int pile_type,
                                       double x, double ground_x, double& tmax, double& phi_deg);

// Fills the pile data of `property` with the offsets of `group`, then the
// stations (load-settlement: X = 0, the soil surface and three per layer
// from 0.1 below its top to 1.0 above its bottom; torque-rotation: three per
// layer from its top) with their tmax, friction angle and t-z curve, in the
// soil axis. With `trace` a line per driven-pile station in sand is traced
// (on the runtime log). Statuses 22 to 25, 27, and 43 for a property or
// group outside its table, a pile without sections or an increment count
// outside 1..100.
[[nodiscard]] RunStatus BuildShaftCurves(ModelStore& store, Diagnostics& out, int group,
                                         int property, CurveFamily family, bool trace,
                                         AxialWorkSet& w);

// Shifts the stations to coordinates along the pile from its head, builds
// the stiffness table (EA for load-settlement, GJ for torque-rotation) and
// the tip capacity and q-w curve (tip area of the last section in
// compression, 0.0001 in pull-out). Statuses 22 to 24, 26, and 32 and 33
// (load-settlement) or 34 and 35 (torque-rotation) with their warnings.
[[nodiscard]] RunStatus BuildTipCurve(ModelStore& store, Diagnostics& out, int direction,
                                      CurveFamily family, AxialWorkSet& w);

// t at distance s from the head and local movement z: each bracketing
// station's curve read at z (the last t beyond its last point), then linear
// in s between the two stations.
double TransferAt(const AxialWorkSet& w, double s, double z);

// t of one station's curve at movement z.
double StationTransfer(const AxialStation& st, double z);

// EA (or GJ) at distance s from the head.
double StiffnessAt(const AxialWorkSet& w, double s);

// Tip load at tip movement wt: 0 up to the first point, the last segment
// extended beyond the last point.
double TipLoadAt(const AxialWorkSet& w, double wt);

}  // namespace zanto
