/*
 * Plain arithmetic for the panel's heights and the pill's position, with no state, so the same
 * input gives the same layout.
 */
#include "user_data/tracks/recording/ui/recording_panel_geometry.h"

#include <algorithm>

namespace orvane::user_data {
namespace {

// std::clamp requires low <= high; the Part's order of clamps guarantees it
// except on screens shorter than the collapsed height, where low wins.
double clampTo(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

RecordingPanelHeights recordingPanelHeights(double screenHeight, double topInset, double bottomInset) {
  RecordingPanelHeights heights;
  // The order matters, as each height is a bound for the next. A screen of 800 with a top inset of
  // 24 and no bottom inset gives collapsed 272, maximum 768 and full 678.
  heights.collapsed = clampTo(0.34 * screenHeight, 268, 336);
  heights.maximum = clampTo(screenHeight - topInset - 8, heights.collapsed, screenHeight);
  heights.full = clampTo(bottomInset + 678, heights.collapsed, heights.maximum);
  return heights;
}

double currentPanelHeight(const RecordingPanelHeights& heights, std::optional<double> dragged) {
  return clampTo(dragged.value_or(heights.full), heights.collapsed, heights.maximum);
}

double draggedPanelHeight(const RecordingPanelHeights& heights, double current, double dy) {
  return clampTo(current - dy, heights.collapsed, heights.maximum);
}

// With collapsed 272 and full 678 the middle is 475: a release at 475 goes to full, at 474 to
// collapsed.
double settledPanelHeight(const RecordingPanelHeights& heights, double current) {
  return current >= (heights.collapsed + heights.full) / 2 ? heights.full : heights.collapsed;
}

bool panelShowsExpanded(const RecordingPanelHeights& heights, double current) {
  return current >= heights.full - kRecordingPanelExpandedSlack;
}

// With an inset of 24 the top is 77; a legend 40 high moves it to 125.
double recordingPillTop(double topInset, double legendHeight) {
  return topInset + 53 + (legendHeight > 0 ? legendHeight + 8 : 0);
}

}  // namespace orvane::user_data
