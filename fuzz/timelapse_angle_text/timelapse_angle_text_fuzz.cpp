// Fuzzes the reading of the timelapse planner's stored angle texts
// (parseBandOverrideText, parseCoreAngleText). Neither may throw; every band
// angle read must lie within 6 degrees of its built-in altitude and every core
// start angle within −6..6, and what is written back must read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "planning/ephemeris/timelapse/core/timelapse_angle_texts.h"
#include "support/finding.h"

namespace {

using orvane::planning::BandAngles;
using orvane::planning::TimelapsePreset;

std::optional<BandAngles> builtIn(TimelapsePreset preset) {
  switch (preset) {
    case TimelapsePreset::dayToNight: return BandAngles{0, -18};
    case TimelapsePreset::nightToDay: return BandAngles{-18, 0};
    case TimelapsePreset::sunrise: return BandAngles{-6, 6};
    case TimelapsePreset::sunset: return BandAngles{6, -6};
    case TimelapsePreset::moonrise: return BandAngles{0, 6};
    case TimelapsePreset::moonset: return BandAngles{6, 0};
    default: return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using namespace orvane::planning;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const BandOverrideMap bands = parseBandOverrideText(text, builtIn);
  for (const auto& [preset, angles] : bands) {
    const std::optional<BandAngles> defaults = builtIn(preset);
    if (!defaults) finding("a band override for a preset without a band");
    if (!(std::fabs(angles.start - defaults->start) <= kAngleReach) ||
        !(std::fabs(angles.end - defaults->end) <= kAngleReach)) {
      finding("a band override beyond 6 degrees of its default");
    }
  }
  if (parseBandOverrideText(formatBandOverrideText(bands), builtIn) != bands) {
    finding("band overrides do not read back");
  }

  const CoreAngles core = parseCoreAngleText(text);
  for (const auto& [preset, angle] : core.startAngles) {
    if (!isCoreTimelapsePreset(preset) || !(std::fabs(angle) <= kAngleReach) || angle == 0) {
      finding("a core start angle out of range");
    }
  }
  if (parseCoreAngleText(formatCoreAngleText(core)) != core) finding("core angles do not read back");
  return 0;
}
