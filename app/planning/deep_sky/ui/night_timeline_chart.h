#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/night_target_ranking.h"
#include "planning/deep_sky/core/night_timeline_layout.h"
#include "planning/exposure/painters/night_chart_header_painter.h"

class QPainter;

namespace orvane::planning {

// One local night as a time axis with lanes under it: "Night" coloured by the
// Sun's altitude with full darkness marked, "Moon" with its up-time, and one
// lane per target with its spans above the minimum altitude coloured by how
// much moonlight spoils them.

// What the chart shows.
struct NightTimelineChartInput {
  // One target alone, with its crossings and windows labelled under its lane;
  // else the overview of the night's best targets.
  bool singleTarget = false;
  double minTargetAltitude = 20;  // degrees, for the crossing labels
  bool moonTimeCounts = true;     // false strikes moonlit window labels through
  DeepSkyNightWindow frame;
  std::vector<NightTimelineTarget> targets;  // one lane each, in this order
};

// A clock text at a fraction of a lane.
struct SpanLaneMark {
  QString text;
  double fraction = 0;
  bool operator==(const SpanLaneMark&) const = default;
};

// The night lane: the sky gradient of the night at the place, the dark
// window's start and end with their clock times, and "now".
struct NightLanePainter {
  std::int64_t nightStartMs = 0;
  std::int64_t nightEndMs = 0;
  double latitude = 0;
  double longitude = 0;
  std::optional<double> darkStartFraction;
  QString darkStartText;
  std::optional<double> darkEndFraction;
  QString darkEndText;
  std::optional<double> nowFraction;
  double fontSize = 10;
  QColor labelColour;

  void paint(QPainter& painter, const QSizeF& size) const;
  bool operator==(const NightLanePainter&) const = default;
};

// A lane of spans (the Moon's, a target's): a faint track in the bar colour,
// each span in its own colour, "now", and optional clock marks.
struct SpanLanePainter {
  QColor barColour;
  std::vector<NightLaneSpan> spans;
  std::vector<QColor> spanColours;
  std::optional<double> nowFraction;
  std::optional<SpanLaneMark> startMark;
  std::optional<SpanLaneMark> endMark;
  QColor labelColour;
  double fontSize = 10;

  void paint(QPainter& painter, const QSizeF& size) const;
};

// Under a single target's lane: ticks from the lane down to its crossing
// labels, a bracket over each window label, and the Moon's rises and sets.
struct CrossingMarksPainter {
  std::vector<LaneLabel> crossingLabels;
  std::vector<LaneLabel> windowLabels;
  double windowBlockTop = 0;
  double rowHeight = 0;
  std::vector<double> moonMarks;  // fractions where the Moon rises or sets
  QColor dimText;
  QColor text;
  QColor typeColour;

  void paint(QPainter& painter, const QSizeF& size) const;
};

using TimelineLanePainter = std::variant<NightLanePainter, SpanLanePainter, NightChartHeaderPainter>;

// A lane of fixed height drawn by one painter, vertically centred in its row.
class TimelineLaneBox : public QWidget {
 public:
  TimelineLaneBox(double rowHeight, double laneHeight, TimelineLanePainter painter, QWidget* parent = nullptr);

  const TimelineLanePainter& painter() const { return painter_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double rowHeight_;
  double laneHeight_;
  TimelineLanePainter painter_;
};

// A single target's lane with its labels: the span lane in the top 26 units,
// then the crossing labels and the window labels packed into rows at the
// lane's width.
class CrossingLaneView : public QWidget {
 public:
  CrossingLaneView(SpanLanePainter lane, std::vector<LaneLabel> crossingLabels, std::vector<LaneLabel> windowLabels,
                   std::vector<double> moonMarks, QFont labelFont, QColor typeColour, QWidget* parent = nullptr);

  // The labels as packed at the current width.
  const std::vector<LaneLabel>& crossingLabels() const { return crossings_; }
  const std::vector<LaneLabel>& windowLabels() const { return windows_; }
  const CrossingLaneGeometry& geometry() const { return geometry_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CrossingLaneGeometry layoutFor(double width, std::vector<LaneLabel>& crossings,
                                 std::vector<LaneLabel>& windows) const;

  SpanLanePainter lane_;
  std::vector<LaneLabel> crossings_;
  std::vector<LaneLabel> windows_;
  std::vector<double> moonMarks_;
  QFont labelFont_;
  QColor typeColour_;
  CrossingLaneGeometry geometry_;
};

// The shape of a row's 8 px swatch.
enum class LaneSwatch { roundedSquare, circle };

// One row of the chart: a fixed-width cell with the swatch and the label,
// then the lane over the remaining width.
class TimelineLaneRow : public QWidget {
 public:
  TimelineLaneRow(double labelWidth, double rowHeight, QColor colour, QString label, QFont style, QWidget* lane,
                  QWidget* parent = nullptr, LaneSwatch swatch = LaneSwatch::roundedSquare);

  QString label() const { return label_; }
  QColor colour() const { return colour_; }
  QWidget* lane() const { return lane_; }

 private:
  QString label_;
  QColor colour_;
  QWidget* lane_;
};

// A target lane of a deep-sky object with its label in the view's language
// and its type colour; the caller adds its spans, windows and crossings.
NightTimelineTarget nightTimelineTargetFor(const QObject* view, const common::DeepSkyObject& object);
// The lane of a ranked target: its usable spans with their moonlight ratios,
// its first and last usable moments, its windows and its crossings.
NightTimelineTarget nightTimelineTargetFor(const QObject* view, const NightTargetResult& result);

// The chart column, built once from its input; rebuilt by its page when the
// results or the settings change.
class NightTimelineChart : public QWidget {
 public:
  explicit NightTimelineChart(NightTimelineChartInput input, QWidget* parent = nullptr);

  const NightTimelineChartInput& input() const { return input_; }
  double labelWidth() const { return labelWidth_; }
  const std::vector<TimelineLaneRow*>& rows() const { return rows_; }

 private:
  NightTimelineChartInput input_;
  double labelWidth_ = 82;
  std::vector<TimelineLaneRow*> rows_;
};

}  // namespace orvane::planning
