#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/planets/core/night_sky_body.h"

namespace orvane::planning {

// A span of the chart's night as fractions 0..1 of the window.
using NightFractionSpan = std::pair<double, double>;

// Where one body is above the horizon during the chart's night. Instants in
// milliseconds since the epoch.
struct BodyVisibilityRow {
  NightSkyBody body;
  std::vector<NightFractionSpan> intervals;
  // The Moon only: one opacity of the Moon colour per interval (0.32 for a
  // new Moon up to 1 for a full one).
  std::optional<std::vector<double>> segmentOpacities;
  std::optional<std::int64_t> riseTimeMs;
  std::optional<std::int64_t> setTimeMs;
  bool operator==(const BodyVisibilityRow&) const = default;
};

// The night from the Sun setting through +6° to it rising through +6° (or
// 24 hours from local noon when it never crosses +6° and stays below it),
// with astronomical dusk and dawn (−18°) and one row per body of the table.
struct NightVisibilityChart {
  std::int64_t windowStartMs = 0;
  std::int64_t windowEndMs = 0;
  std::optional<std::int64_t> astroDuskMs;
  std::optional<std::int64_t> astroDawnMs;
  std::vector<BodyVisibilityRow> rows;
  bool operator==(const NightVisibilityChart&) const = default;
};

inline constexpr int kVisibilitySteps = 220;

// A body's intervals above the horizon from its altitudes at the fractions
// i / 220 (i = 0..220; a NaN altitude is skipped), with the indexes of the
// rise (the first opening after the start) and the last set.
struct PlanetIntervals {
  std::vector<NightFractionSpan> intervals;
  std::optional<int> riseStep;
  std::optional<int> setStep;
};
PlanetIntervals planetIntervals(const std::vector<double>& altitudes);

// The night's chart from local noon (`startMs`) at a place (degrees, height
// 0); none in a polar day or when the Sun's +6° rise is not after its set.
std::optional<NightVisibilityChart> computeNightVisibility(std::int64_t startMs, double latitude, double longitude);

// The fraction of the window for an instant, none outside 0..1.
std::optional<double> nightFraction(const NightVisibilityChart& chart, std::int64_t instantMs);

// The places of a row's rise and set labels: the start of its first interval
// that starts after the window start, when it has a rise; the end of its last
// interval that ends before the window end, when it has a set.
struct RowLabelPlaces {
  std::optional<double> rise;
  std::optional<double> set;
};
RowLabelPlaces rowLabelPlaces(const BodyVisibilityRow& row);

// The chart kept for the place (two decimals) and the night's start: a kept
// chart serves the same key, an absent one is computed again.
class NightVisibilityCache {
 public:
  std::optional<NightVisibilityChart> chart(std::int64_t startMs, double latitude, double longitude);
  static std::string key(std::int64_t startMs, double latitude, double longitude);

 private:
  std::optional<std::string> key_;
  std::optional<NightVisibilityChart> chart_;
};

}  // namespace orvane::planning
