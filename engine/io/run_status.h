#pragma once

// The value a run returns through IZANTO, and every error code that travels
// up from the Parts that detect it. Each enumerator carries its published
// code, so a value keeps its meaning wherever it is passed.
namespace zanto {

enum class [[nodiscard]] RunStatus : int {
  Ok = 0,
  Code1 = 1,
  Code2 = 2,
  PileBelowDeepestLayer3D = 3,
  StoppedByUser = 4,
  Code12 = 12,
  PileBelowDeepestLayer2D = 13,
  WeakRockZeroStrength = 21,
  UnitWeightOutOfRange = 22,
  CohesionOutOfRange = 23,
  FrictionAngleOutOfRange = 24,
  SideFrictionOutOfRange = 25,
  TipResistanceOutOfRange = 26,
  AxialFrictionAngleOutOfRange = 27,
  SiltZeroFrictionAngle = 28,
  SiltSlopeTooSteep = 29,
  SandZeroFrictionAngle = 30,
  LoadSettlementZeroE50 = 32,
  LoadSettlementZeroCohesion = 33,
  TorqueRotationZeroE50 = 34,
  TorqueRotationZeroCohesion = 35,
  // Codes of this implementation: failures of the run's files and of the
  // engine itself.
  RunControlFileError = 40,  // "Names.dat" missing, short or unreadable
  FileOpenError = 41,        // a file of the run cannot be opened
  InputDataError = 42,       // the input data file is malformed or invalid
  InternalError = 43,        // an unexpected failure inside the engine (out of memory)
  WriteError = 44,           // a result file cannot be written (full disk, /dev/full)
  // Halts of the plate model of a flexible cap.
  PlateNonPositiveJacobian = 45,  // a plate element has zero or negative area at a point
  PlateModelOutOfRange = 46,      // a plate model record names what the model does not have
  PlateModelDiagnosed = 47,       // the checks of the plate model found errors
  PlateZeroPivot = 48,            // a free plate freedom has a zero pivot
  PlateModelUnreadable = 49,      // the plate model file ends early or holds an unreadable value
};

constexpr int ToInt(RunStatus s) { return static_cast<int>(s); }

}  // namespace zanto
