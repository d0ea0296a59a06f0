#pragma once

#include <string_view>

#include "engine/io/channel.h"

// Warnings of the p-y generators, each written whole to one channel.
namespace zanto {

// A friction angle of 0 in a layer of API sand ("SAND") or silt ("SILT").
void WriteZeroFrictionWarning(Channel& c, std::string_view soil);

// Silt: the slope of the ground (horizontal) is not below the friction angle.
void WriteSiltSlopeWarning(Channel& c);

// Weak rock with a uniaxial compressive strength of 0.
void WriteWeakRockStrengthWarning(Channel& c);

// A node below the deepest curve of a user p-y curve set.
void WriteUserCurvesExtentWarning(Channel& c);

// A point of a whole soft-clay curve below 1.0E-14, with the modulus used.
void WriteSmallDeflectionWarning(Channel& c, double ei);

}  // namespace zanto
