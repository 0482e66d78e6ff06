#pragma once

#include <optional>

namespace orvane::user_data {

// The heights of the recording panel for a screen, logical pixels.
struct RecordingPanelHeights {
  double collapsed = 0;  // 0.34 x H within 268 .. 336
  double maximum = 0;    // H - top inset - 8, within collapsed .. H
  double full = 0;       // bottom inset + 678, within collapsed .. maximum

  friend bool operator==(const RecordingPanelHeights&, const RecordingPanelHeights&) = default;
};

// The panel's widest extent.
inline constexpr double kRecordingPanelMaxWidth = 640;
// How close to the full height the display counts as expanded.
inline constexpr double kRecordingPanelExpandedSlack = 28;

RecordingPanelHeights recordingPanelHeights(double screenHeight, double topInset, double bottomInset);

// The dragged height when set, else full; within collapsed .. maximum.
double currentPanelHeight(const RecordingPanelHeights& heights, std::optional<double> dragged);
// After a drag by `dy` (down is positive: dragging up makes the panel taller).
double draggedPanelHeight(const RecordingPanelHeights& heights, double current, double dy);
// Where a released panel settles: full from half way between collapsed and full on, else collapsed.
double settledPanelHeight(const RecordingPanelHeights& heights, double current);
// Whether the display shows its expanded form at `current`.
bool panelShowsExpanded(const RecordingPanelHeights& heights, double current);

// The top of the recording pill: 53 below the top inset, and under the map
// legend (its height plus 8) while one is shown.
double recordingPillTop(double topInset, double legendHeight);

}  // namespace orvane::user_data
