#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// The rules that rank the night's deep-sky targets: which objects take part,
// how moonlight weighs on each type, the score of one sample and the terrain
// horizon under a target.

// The Moon's light on a target: 0 with the Moon at or below the horizon;
// else the product of the illuminated fraction, the nearness (125° − separation)
// / 125° and the Moon's height 0.45 + 0.55 × (altitude + 5°) / 70°, each
// clamped to 0..1. A NaN altitude counts as above the horizon.
double moonInterference(double moonAltitude, double illumination, double separation);

// How much moonlight a type of object bears before it is washed out (0..1).
double moonTolerance(std::string_view type);

// How strongly moonlight weighs on a type (broadband galaxies and dust more,
// emission nebulae less).
double typeSensitivity(std::string_view type);

// The moonlight penalty of an object (0..1): the moonlight factor weighted by
// the type's sensitivity, raised to the floor a bright or near Moon sets for
// the type.
double moonPenalty(std::string_view type, double moonAltitude, double illumination, double separation);

enum class MoonQuality { good, caution, bad };

// How good the Moon leaves a sample for the timeline's colours and the good time.
MoonQuality moonQuality(double moonAltitude, double illumination, double separation);

// One sample of a target in the night.
struct NightTargetSample {
  std::int64_t timeMs = 0;  // since the epoch
  double altitude = 0;      // of the object, degrees
  double moonAltitude = 0;  // degrees
  double moonSeparation = 0;  // degrees between object and Moon
  double moonIllumination = 0;  // 0..1
};

// The ranking score of a sample: height, brightness (magnitude 12 when
// unknown), distance from the Moon and size (ln of the major axis in 1..180
// arc minutes, nothing without one), less the moonlight penalty.
double nightTargetScore(const common::DeepSkyObject& object, const NightTargetSample& sample);

// Whether an object takes part in the night's ranking: a type worth a
// night's exposure (no star associations or novae) and a magnitude not fainter
// than `faintestMagnitude`.
bool isNightTargetCandidate(const common::DeepSkyObject& object, double faintestMagnitude);

// The terrain horizon's altitude at an azimuth (degrees from north through
// east), interpolated between the profile's evenly spaced entries around the
// full circle; 0 for an empty profile.
double horizonProfileAltitude(const std::vector<double>& profile, double azimuth);

// The number of 20-minute steps over a span: its whole minutes / 20 rounded
// up, at least 1 (the first pass samples steps + 1 times).
int nightSampleSteps(std::int64_t spanMs);

}  // namespace orvane::planning
