#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/settings/theme_palette.h"

class QPainter;

namespace orvane::planning {

// The painters of a shoot plan's horizontal timeline. A span of time runs
// left to right across the box; every position on it is a fraction of the
// span (0 = start, 1 = end) drawn at x = fraction × width.

// The bar's height (half the box) and its top (centred).
double timelineBarHeight(QSizeF size);
double timelineBarTop(QSizeF size);

// The tint under the whole timeline outside the shooting window: statusBad
// at alpha 0.18 left of the window's start and right of its end; the whole
// box when a fraction is missing or the start is not before the end.
struct TimelineWindowShadePainter {
  std::optional<double> windowStart, windowEnd;

  void paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const;
  bool shouldRepaint(const TimelineWindowShadePainter& old) const;
};

// The top bar: the sky colours of the span at the place, the present moment
// and the times of the window's two ends, written inside the window.
struct DaylightTrackPainter {
  base::DateTime spanStart, spanEnd;
  double latitude = 0, longitude = 0;  // degrees
  std::optional<double> now;           // null when the present lies outside the span
  std::optional<QString> windowStartLabel;
  std::optional<double> windowStart;
  std::optional<QString> windowEndLabel;
  std::optional<double> windowEnd;
  QColor labelColor;
  double labelSize = 10;  // pixels

  void paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const;
  bool shouldRepaint(const DaylightTrackPainter& old) const;
};

// A span on a range bar: start and end fractions of the bar's width.
struct RangeSegment {
  double start = 0;
  double end = 0;
  bool operator==(const RangeSegment&) const = default;
};

// The segments of a range bar in the band from `bandTop`, `bandHeight` high,
// across the width of `size`. Without colours each segment at least 0.5 px
// wide is its own pill of `cornerRadius` in `defaultColour`. With colours,
// segments that touch (up to 0.0001 apart) form one run clipped to a pill, so
// that only the run's outer ends are rounded; inside it each segment blends
// from its colour into the next segment's (the last of the run is solid).
// Colour i is `defaultColour` past the end of the list.
void paintRangeSegments(QPainter& painter, QSizeF size, const QColor& defaultColour, const std::vector<QColor>& colours,
                        const std::vector<RangeSegment>& segments, double cornerRadius, double bandTop,
                        double bandHeight);

// One row of the plan: its occupied intervals in the row's colours, the
// present moment and the row's two edge labels. With interval colours,
// intervals that touch (up to 0.0001 apart) form one pill whose colour flows
// from interval to interval.
struct TimelineRowPainter {
  using Interval = RangeSegment;
  std::shared_ptr<const std::vector<Interval>> intervals;  // in time order; compared by identity
  QColor baseColor;
  std::shared_ptr<const std::vector<QColor>> intervalColors;  // one per interval; compared by identity
  std::optional<double> now;
  std::optional<QString> startLabel;
  std::optional<double> startLabelAt;
  std::optional<QString> endLabel;
  std::optional<double> endLabelAt;
  QColor labelColor;
  double labelSize = 10;  // pixels

  void paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const;
  bool shouldRepaint(const TimelineRowPainter& old) const;
};

}  // namespace orvane::planning
