#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/photo_calculators/polar/core/polar_targets.h"

namespace orvane::planning {

// The steps of single-star alignment.
enum class AlignmentStep { intro = 0, aim = 1, read = 2, finish = 3 };

// What is wrong with the two typed mount readings.
enum class MountInputError { none, altitudeRange, azimuthRange, notANumber };

// The trimmed text read as a decimal number; none when empty or not a number.
std::optional<double> parseMountReading(std::string_view text);

// The message the read step shows for the two texts: none while either is
// empty; with both numbers, the altitude outside [−90, 90] first, then the
// azimuth outside [0, 360]; otherwise (a text that is not a number) notANumber.
MountInputError mountInputError(std::string_view azimuthText, std::string_view altitudeText);

// Whether the read step may go on to the result.
bool canCalculateCorrection(bool targetCaptured, std::optional<double> mountAltitudeDeg,
                            std::optional<double> mountAzimuthDeg);

// The target with `selectedId`, else the first (nearest to the pole); none for an empty list.
std::optional<PolarTarget> selectedPolarTarget(const std::vector<PolarTarget>& targets,
                                               const std::optional<std::string>& selectedId);

}  // namespace orvane::planning
