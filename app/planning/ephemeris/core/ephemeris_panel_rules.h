#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/context/core/scale_step_profile.h"
#include "common/geo/plane_point.h"

namespace orvane::planning {

// What the ephemeris page shows in place of (or as) its tabs, as far as the
// date-time panel's level profile depends on it.
enum class EphemerisShown {
  tabs,
  skySearchResults,
  // The tide search, or the alignment results while a hit exists: every level 0..4.
  tallTool,
  otherTool,
};

// The panel-level profile the page imposes for what it shows.
common::ScaleStepProfile ephemerisPanelProfile(EphemerisShown shown);

// Where the header's level toggle sends the panel: to the lowest allowed
// level unless the panel is within 0.001 of it, then to the highest.
double togglePanelTarget(const common::ScaleStepProfile& profile, double level);

// The folding of an embedded tool's frame with the panel level L:
// d = clamp(1 − L/2, 0, 1), e = clamp((d − 0.5)·2, 0, 1), f = clamp(2d, 0, 1).
struct ToolFrameFactors {
  double d = 1, e = 1, f = 1;
};
ToolFrameFactors toolFrameFactors(double level);

// The most height the alignment results box takes: H at level 0, shrinking
// towards the rows of at most three hits as the level rises to 1.
double alignmentResultsMaxHeight(double maxHeight, int hits, double rowHeight, double level);
// A result row's height from the heights of its two text lines.
double alignmentResultRowHeight(double titleAndSubtitleHeight);

// "i + 1 / n" for a valid selection, else just n.
std::string resultPositionText(int count, std::optional<int> selected);

// The target of a step (−1 or +1) through n results: none without results;
// from a selection, the neighbour; without one, the last for −1 and the
// first for +1; none when it falls outside.
std::optional<int> resultStepTarget(int count, std::optional<int> selected, int direction);

// The new screen offset of the map centre that brings `point` into the
// visible area (the view less its covered bottom); none when it shows already.
std::optional<common::PlanePoint> keepPointVisible(common::PlanePoint point, double viewWidth, double viewHeight,
                                                  double coveredHeight, std::optional<common::PlanePoint> anchor);

// The section keys that belong to the exposure tools, not to the page.
bool isExposureSectionKey(const std::string& key);

}  // namespace orvane::planning
