#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the pile and soil layers meet on their way and the run must hear of
// (a value beyond its input curve, a pile that did not close, an apparent
// failure, a trace line, a fault), handed up as records instead of being
// written: each names its condition, the values its words print and where
// it arose. The layer that owns the files writes them in the order they
// were added (engine/cap/diagnostic_messages.h), so that they stand in the
// files where the physics met them.
namespace zanto {

enum class Condition : std::uint8_t {
  // A soil profile look-up at X beyond the last point of its input curve;
  // the report and the runtime log (the average strength: the report only).
  UnitWeightBeyondProfile,
  StrengthBeyondProfile,
  FrictionAngleBeyondProfile,
  AverageStrengthBeyondProfile,
  // An axial strength parameter at X beyond its last depth point (values:
  // the number of depth points, the X of the last); the report and the
  // runtime log, the side transfer with its values first on the report.
  SideTransferBeyondProfile,
  TipResistanceBeyondProfile,
  AxialFrictionAngleBeyondProfile,
  // A p-y model at a node at X that cannot give its curve; the runtime log
  // and the report.
  SandZeroFrictionAngle,
  SiltZeroFrictionAngle,
  SiltSlopeTooSteep,
  WeakRockZeroStrength,
  // A node at X below the deepest curve of a user p-y curve set; the
  // report.
  UserCurvesTooShort,
  // The tip of the load-transfer curves of a property; the report and the
  // runtime log.
  LoadSettlementTipZeroE50,
  LoadSettlementTipZeroCohesion,
  TorqueRotationTipZeroE50,
  TorqueRotationTipZeroCohesion,
  // A section of the property without torsional rigidity (value: the
  // section); the report and the runtime log.
  ZeroTorsionalRigidity,
  // A segment of the tip-up walk of the property and group that stopped at
  // its repetition bound (values: the bound, the segment from the tip); the
  // runtime log.
  AxialSegmentUnconverged,
  TorsionSegmentUnconverged,
  // Trace records of the runtime log: a driven-pile station in sand
  // (values: the station, its tmax); the axial pile solution of the group
  // from its sixth pass (values: the pass, the target head displacement,
  // the head movement found), its last pass (value: the pass after it), a
  // new bracket of the tip movement (values: the estimate, the lower head
  // and tip movements, the upper ones) and a Newton estimate within it.
  SideTransferTrace,
  AxialSolutionPass,
  AxialSolutionLastPass,
  AxialSolutionBracket,
  AxialSolutionNewtonStep,
  // The lateral solution of the group did not close (value: the iteration
  // limit); the report and the runtime log.
  NoClosure,
  // A plastic hinge formed in the group; the report.
  PlasticHinge,
  // The tip of a pile of the property lies below the deepest layer (value:
  // the pile length); the report and the runtime log, and the run stops.
  PileBelowDeepestLayer,
  // Apparent failures of the group outside its curves (values: the head
  // displacement or rotation, the end of the curve passed, the force or
  // torque taken); the warnings work file.
  ApparentFailurePullOut,
  ApparentFailureBearing,
  ApparentFailureTorsion,
  // States the input reader rules out, met all the same: internal faults
  // on stderr and the runtime log (values: the lateral pile's nodes,
  // increment and property; the axial curves' sections and increments).
  LateralPileOutOfRange,
  AxialCurvesGroupOutOfRange,
  AxialCurvesPropertyOutOfRange,
  SpringCurvesPropertyOutOfRange,
};

struct Diagnostic {
  Condition condition{};
  // Where it arose: the pile group and the pile property (0 when it is not
  // one of theirs), and the coordinate X of the soil axis of a look-up.
  int group = 0;
  int property = 0;
  double x = 0.0;
  // The numbers its words print besides those, in their order.
  std::array<double, 5> values{};
};

// The diagnostics of one analysis or look-up, in the order they arose. A
// record kept from one analysis to the next and cleared between them keeps
// its storage: it allocates only when it grows beyond what it held before.
using Diagnostics = std::vector<Diagnostic>;

}  // namespace zanto
