/*
 * Answers, from its arguments alone, how far the date-time panel may fold, how tall tool frames
 * and result boxes get, which result a step reaches and where the map centre must go to uncover a
 * point. No state is kept between calls. The page state picks a profile for what it shows, gives
 * it to the panel, and later passes a profile back in to find the target of the level toggle.
 */
#include "planning/ephemeris/core/ephemeris_panel_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

common::ScaleStepProfile ephemerisPanelProfile(EphemerisShown shown) {
  common::ScaleStepProfile profile;
  switch (shown) {
    case EphemerisShown::skySearchResults:
      // The default 1.8 is not one of these stops; it lies in the continuous range from 0 to 2.
      profile.stops = {3, 4};
      profile.continuousRange = common::ScaleStepRange{0, 2.0};
      profile.defaultStep = 1.8;
      profile.forceDefault = true;
      // readSkySearchResultsRest dereferences this key untested, so this profile has to keep one.
      profile.preferenceKey = "PREF_SKY_SEARCH_RESULTS_REST";
      break;
    case EphemerisShown::tallTool:
      profile.stops = {0, 1, 2, 3, 4};
      profile.defaultStep = 1.0;
      break;
    case EphemerisShown::tabs:
    case EphemerisShown::otherTool:
      profile.stops = {0, 2, 3, 4};
      profile.defaultStep = 2.0;
      break;
  }
  return profile;
}

double togglePanelTarget(const common::ScaleStepProfile& profile, double level) {
  const std::vector<double> stops = common::profileStops(profile);
  if (stops.empty()) return level;
  // Relies on ascending stops: with 0, 2, 3 and 4, level 2 goes to 0 and level 0 goes to 4.
  return level > stops.front() + 0.001 ? stops.front() : stops.back();
}

ToolFrameFactors toolFrameFactors(double level) {
  ToolFrameFactors factors;
  factors.d = std::clamp(1 - level / 2, 0.0, 1.0);
  // e has folded away at level 1, just where f starts to shrink: level 1 gives d 0.5, e 0, f 1,
  // and level 1.5 gives d 0.25, e 0, f 0.5.
  factors.e = std::clamp((factors.d - 0.5) * 2, 0.0, 1.0);
  factors.f = std::clamp(2 * factors.d, 0.0, 1.0);
  return factors;
}

double alignmentResultsMaxHeight(double maxHeight, int hits, double rowHeight, double level) {
  const double rows = std::min(maxHeight, std::min(hits, 3) * rowHeight);
  // With a height of 300, five hits and rows of 54, the rows take 162, so level 0.5 gives 231.
  // Without hits the box reaches 0 at level 1.
  return maxHeight + (rows - maxHeight) * std::clamp(level, 0.0, 1.0);
}

double alignmentResultRowHeight(double titleAndSubtitleHeight) {
  // The two cases meet at 38, since 38 + 16 is 54.
  return titleAndSubtitleHeight > 38 ? titleAndSubtitleHeight + 16 : 54;
}

std::string resultPositionText(int count, std::optional<int> selected) {
  if (selected && *selected >= 0 && *selected < count) {
    return std::to_string(*selected + 1) + " / " + std::to_string(count);
  }
  return std::to_string(count);
}

std::optional<int> resultStepTarget(int count, std::optional<int> selected, int direction) {
  if (count <= 0) return std::nullopt;
  const int target = selected ? *selected + direction : (direction < 0 ? count - 1 : 0);
  if (target < 0 || target >= count) return std::nullopt;
  return target;
}

namespace {

bool finite(common::PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool inside(common::PlanePoint p, double width, double height) {
  return finite(p) && p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

}  // namespace

std::optional<common::PlanePoint> keepPointVisible(common::PlanePoint point, double viewWidth, double viewHeight,
                                                  double coveredHeight, std::optional<common::PlanePoint> anchor) {
  // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its
  // bounds are reversed.
  const double visibleHeight = std::clamp(viewHeight - coveredHeight, 0.0, std::max(0.0, viewHeight));
  if (inside(point, viewWidth, visibleHeight)) return std::nullopt;
  const common::PlanePoint target = anchor && inside(*anchor, viewWidth, visibleHeight)
                                 ? *anchor
                                 : common::PlanePoint{viewWidth / 2, visibleHeight / 2};
  // In a 400 × 800 view with 300 covered and no anchor, the target is (200, 250). A point at (100,
  // 700) gives (100, 850); centring the map there moves the point by (100, −450), onto the target.
  return common::PlanePoint{viewWidth / 2 + point.x - target.x, viewHeight / 2 + point.y - target.y};
}

bool isExposureSectionKey(const std::string& key) { return key.starts_with("ephemeris.exposure."); }

}  // namespace orvane::planning
