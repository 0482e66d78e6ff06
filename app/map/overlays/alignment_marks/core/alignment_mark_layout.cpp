/*
 * Turns alignment results into plain dot and bar descriptions, without calling the map engine.
 * Each result gives one dot, in its score colour or the fixed colour, and a bar if its tolerance
 * yields a positive width. Ids are built from the position in the list, so they identify a result
 * only within one result set.
 */
#include "map/overlays/alignment_marks/core/alignment_mark_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// HSV with full saturation and value to opaque 0xAARRGGBB.
std::uint32_t hueColour(double hue) {
  // The double fmod brings negative hues into range too: -30 becomes 330, which is 5.5 here. A hue
  // of 144 gives 2.4, so x is 0.4 and the colour 0xFF00FF66.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double x = 1 - std::abs(std::fmod(h, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace

std::uint32_t alignmentScoreColour(double score) {
  // Written as a negation so that NaN also ends up red.
  if (!(score > 0)) return hueColour(0);
  return hueColour(30 + 114 * std::min(score, 1.0));
}

std::uint32_t alignmentDotColour(const AlignmentMarkResult& result) {
  return result.fixedColour ? kAlignmentFixedColour : alignmentScoreColour(result.score);
}

std::string alignmentIconKey(std::uint32_t colour, bool selected) {
  return std::to_string(colour) + "|" + (selected ? "true" : "false");
}

// Takes the difference in height that the two sight lines reach at the distance: 1000 m, 10
// degrees and a tolerance of 0.5 give about 9 m. A tolerance of 0 gives no bar, nor does a sum
// just past 90 degrees, where the tangent turns negative.
std::optional<double> alignmentBarHalfWidth(const AlignmentMarkResult& result) {
  const double w =
      result.distance * (std::tan((result.altitude + result.tolerance) * kRad) - std::tan(result.altitude * kRad));
  if (!std::isfinite(w) || !(w > 0)) return std::nullopt;
  return w;
}

AlignmentMarkLayout layoutAlignmentMarks(const std::vector<AlignmentMarkResult>& results,
                                         std::optional<int> selectedIndex) {
  AlignmentMarkLayout layout;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const AlignmentMarkResult& result = results[i];
    const bool selected = selectedIndex && *selectedIndex == static_cast<int>(i);
    const std::uint32_t colour = alignmentDotColour(result);
    const std::string index = std::to_string(i);
    layout.dots.push_back({kAlignmentDotPrefix + index, result.point, colour, selected, selected ? 24.0 : 16.0,
                           selected ? 901 : 900, static_cast<int>(i)});
    if (const auto w = alignmentBarHalfWidth(result)) {
      MapPolyline bar;
      bar.id = kAlignmentBarPrefix + index;
      // The bar runs through the dot at right angles to the line of sight; its order of 899 is
      // below the dots' 900 and 901.
      bar.points = {common::destinationPoint(result.point, *w, result.bearing + 90), result.point,
                    common::destinationPoint(result.point, *w, result.bearing - 90)};
      bar.colour = colour;
      bar.width = selected ? 6 : 4;
      bar.drawingOrder = 899;
      layout.bars.push_back(std::move(bar));
    }
  }
  return layout;
}

}  // namespace orvane::map
