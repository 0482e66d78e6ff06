#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "planning/deep_sky/ui/night_mark_label.h"

namespace orvane::planning {

// The four painters the night planner draws its charts with. Each keeps only
// the inputs it was built with (times as fractions of the chart's width,
// texts formatted, colours from the palette) and asks to be repainted when
// any input differs (the timeline always).

// The marked columns of the calendar chart: the first marked column in
// "text" (1.5 wide), the second in "dimText" (1 wide) unless it is today's,
// and today's in "dateToday" (1.5 wide), each a vertical line at the
// column's centre over the chart's height. An absent column draws nothing.
struct NightColumnMarkersPainter {
  double left = 0;
  double right = 0;
  int columns = 1;
  double chartHeight = 0;
  std::optional<int> firstMarked;
  std::optional<int> secondMarked;
  std::optional<int> today;
  QColor text;
  QColor dimText;
  QColor dateToday;

  // The centre of column k: midway between x(k) and x(k + 1), where
  // x(i) = left + i × max(right − left, 1) / columns.
  double columnCentre(int column) const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const NightColumnMarkersPainter& old) const;
  bool operator==(const NightColumnMarkersPainter&) const = default;
};

// The night band of "When they're shootable tonight": the sky's colour by
// the Sun's altitude over the night at the place, from a quarter to three
// quarters of the height, a label before its mark and one after, and the now
// marker.
struct NightBandPainter {
  base::DateTime start;
  base::DateTime end;
  double latitude = 0;
  double longitude = 0;
  NightMarkLabel firstLabel;
  NightMarkLabel secondLabel;
  NightLabelStyle labelStyle;
  std::optional<double> nowFraction;
  QColor accent;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const NightBandPainter& old) const;
  bool operator==(const NightBandPainter&) const = default;
};

// One target's bar in that chart: a rounded track in "dimText" at 18 %, the
// spans filled in the fill colour or, with per-span colours, as rounded runs
// of touching spans with each span's colour blending into the next one's;
// the labels and the now marker.
struct TargetSpanBarPainter {
  struct Span {
    double start = 0;
    double end = 0;
    bool operator==(const Span&) const = default;
  };
  std::vector<Span> spans;
  QColor fill;
  std::vector<QColor> spanColours;
  std::optional<double> nowFraction;
  NightMarkLabel firstLabel;
  NightMarkLabel secondLabel;
  NightLabelStyle labelStyle;
  QColor dimText;
  QColor accent;

  // The runs of touching spans (a span starting no more than 0.0001 after
  // the previous one ends joins its run), as index ranges [first, last].
  std::vector<std::pair<std::size_t, std::size_t>> runs() const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TargetSpanBarPainter& old) const;
  bool operator==(const TargetSpanBarPainter&) const = default;
};

// The labelled events of a night on rows: dashed guides, spans with end
// ticks and leaders to their labels, and point events with a dot.
struct NightTimelinePainter {
  struct Span {
    double start = 0;
    double end = 0;
    QColor colour;
    int row = 0;
    double labelLeft = 0;
    double labelWidth = 0;
  };
  struct Point {
    double fraction = 0;
    int row = 0;
    double labelLeft = 0;
    double labelWidth = 0;
  };
  std::vector<Span> spans;
  std::vector<Point> points;
  double firstRowTop = 0;
  double rowHeight = 0;
  std::vector<double> guides;
  QColor moon;
  QColor event;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const NightTimelinePainter&) const { return true; }
};

}  // namespace orvane::planning
