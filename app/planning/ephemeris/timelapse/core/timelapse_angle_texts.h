#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

namespace orvane::planning {

// A start and an end altitude, degrees.
struct BandAngles {
  double start = 0;
  double end = 0;

  friend bool operator==(const BandAngles&, const BandAngles&) = default;
};

// User angles of the Sun and Moon presets, in preset order.
using BandOverrideMap = std::map<TimelapsePreset, BandAngles>;
// Per-preset altitudes of the Milky-Way core presets, in preset order.
using CoreAngleMap = std::map<TimelapsePreset, double>;

// The built-in band altitudes of a preset, none when it has no band.
using BuiltInBandAltitudes = std::function<std::optional<BandAngles>(TimelapsePreset)>;

// How far a stored or edited angle may move from its default, degrees.
inline constexpr double kAngleReach = 6;

// x within reference − 6 .. reference + 6.
double clampWithinSixDegrees(double reference, double x);

// The stored band overrides "sunrise:-5.0:6.0,moonset:7.0:0.0": entries with
// a known band preset and two numbers, each kept within 6° of its built-in
// altitude; malformed entries are skipped, a later entry replaces an earlier.
BandOverrideMap parseBandOverrideText(std::string_view text, const BuiltInBandAltitudes& builtIn);
std::string formatBandOverrideText(const BandOverrideMap& overrides);

// The core angles: start angles other than 0 and end altitudes.
struct CoreAngles {
  CoreAngleMap startAngles;
  CoreAngleMap endAltitudes;

  friend bool operator==(const CoreAngles&, const CoreAngles&) = default;
};

// The stored core text "mwcRise:3.0,mwcSet:0.0:20.0": a core preset, its start
// angle (kept within −6..6) and optionally its end altitude; an entry whose
// numbers do not parse is skipped, a later entry replaces an earlier.
CoreAngles parseCoreAngleText(std::string_view text);
// mwcRise then mwcSet, each when either map holds it; the start is 0 when only
// an end altitude is set.
std::string formatCoreAngleText(const CoreAngles& angles);

// A finite decimal number of the whole text, or none.
std::optional<double> parseAngleNumber(std::string_view text);

}  // namespace orvane::planning
