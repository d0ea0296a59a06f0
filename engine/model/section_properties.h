#pragma once

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/records.h"
#include "engine/model/working_tables.h"

// The section property table the pile analyses read: per pile property and
// section, the cross-section values at the top and the bottom of the section
// with the default moments of inertia and the flexural rigidities.
namespace zanto {

using PropertyTable = FixedTable<PileProperty, limits::kPileProperties>;
using CrossSectionTable = FixedTable<CrossSection, limits::kCrossSections>;
using SectionPropertyTable = decltype(WorkingTables::sections);

// A moment of inertia below this is not a value: the default replaces it.
// 1.0e-10 as a single-precision literal (1.00000001335e-10); a value that
// reads as 1.0e-10 counts as reaching it (see MomentOfInertiaGiven).
inline constexpr float kMinMomentOfInertia = 1.0e-10f;
// Default I = 0.0491 D^4, the single-precision factor (0.04910000041127205)
// rather than pi/64.
inline constexpr double kDefaultInertiaFactor = static_cast<double>(0.0491f);

// True when `i` is at least 1.0e-10 in single precision; zero, negative and
// undefined (NaN) values are not.
bool MomentOfInertiaGiven(double i);

// Section values at one end from an 18-value cross-section set and the
// section's elastic modulus `e`: diameter (1), area (10), Iz (11), Iy (12),
// GJ (14), Mn (15), Vn (16); Iz and Iy default to 0.0491 D^4 when not given;
// EIz = e Iz, EIy = e Iy.
SectionEnd SectionEndFrom(const SectionValues& v, double e);

// Fills `table` for every section of every pile property. The cross-section
// index of each section must lie within `cross_sections`.
void FillSectionProperties(const PropertyTable& properties, const CrossSectionTable& cross_sections,
                           SectionPropertyTable& table);

}  // namespace zanto
