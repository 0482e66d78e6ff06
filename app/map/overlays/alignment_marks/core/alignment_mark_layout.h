#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

inline constexpr const char* kAlignmentDotPrefix = "alignment_dot_";
inline constexpr const char* kAlignmentBarPrefix = "alignment_bar_";
inline constexpr const char* kAlignmentBarsOwner = "alignment_bars";

// One place where a sky item or a track lines up with the target.
struct AlignmentMarkResult {
  common::GeoPoint point{};
  double bearing = 0;    // degrees from north, spot to target
  double altitude = 0;   // degrees
  double distance = 0;   // metres
  double tolerance = 0;  // degrees
  double score = 0;      // 0..1
  bool fixedColour = false;
};

// The fixed colour of results that carry no score colour (0xAARRGGBB).
inline constexpr std::uint32_t kAlignmentFixedColour = 0xFF2196F3u;

// Red for a score of 0 or less, orange just above 0, green (hue 144) at 1:
// an opaque colour of full saturation and value, hue 30 + 114 x score.
std::uint32_t alignmentScoreColour(double score);
std::uint32_t alignmentDotColour(const AlignmentMarkResult& result);
// The icon cache key: the colour in decimal, "|", "true" or "false" for the selected size.
std::string alignmentIconKey(std::uint32_t colour, bool selected);
// Half the width of the bar across the line of sight, metres; none when the
// result has no bar (not finite or not above 0).
std::optional<double> alignmentBarHalfWidth(const AlignmentMarkResult& result);

// One dot marker of the marks.
struct AlignmentDotSpec {
  std::string id;
  common::GeoPoint point{};
  std::uint32_t colour = 0;
  bool selected = false;
  double size = 16;  // logical pixels, square
  int zIndex = 900;
  int index = 0;
};
struct AlignmentMarkLayout {
  std::vector<AlignmentDotSpec> dots;
  std::vector<MapPolyline> bars;
};
// The dots and bars of `results` with `selectedIndex` drawn larger.
AlignmentMarkLayout layoutAlignmentMarks(const std::vector<AlignmentMarkResult>& results,
                                         std::optional<int> selectedIndex);

}  // namespace orvane::map
