/*
 * Draws the exposure chart with a QPainter. The EVs of the subject, main and bracket series set
 * one vertical range, the first and last row times set the horizontal one, and a small geometry
 * object maps both to pixels. Layers go down in a fixed order, so later ones cover earlier ones:
 * grid and EV labels, subject curves, dashed planned curves, selection line, measured trail, peak
 * ring, clock labels. The path helpers smooth and dash in pixel space, after the mapping, and the
 * legend sample goes through the same dashing code as the curves.
 */
#include "planning/eclipse_planner/ui/exposure_guide_chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/eclipse_planner/core/exposure_guide_chart_geometry.h"

namespace orvane::planning {
namespace {

enum class LabelAlign { left, right, centre };

// Maps times and EVs to canvas pixels. The plot area is the canvas less 36 px across and 20 px
// down, and at least 1 px each way, so a tiny widget still gives finite positions.
class ChartGeometry {
 public:
  ChartGeometry(QSizeF size, std::int64_t t0, std::int64_t t1, ChartEvRange range)
      : size_(size), t0_(t0), range_(range) {
    pw_ = std::max(1.0, size.width() - 36);
    ph_ = std::max(1.0, size.height() - 20);
    span_ = static_cast<double>(t1 - t0);
    // Equal first and last times would make x() divide by zero; with a span of 1 they map to the
    // left edge.
    if (std::fabs(span_) < 1) span_ = 1;
  }
  double x(std::int64_t t) const { return static_cast<double>(t - t0_) / span_ * pw_ + kChartLeft; }
  // Pixels grow downwards, so the fraction is flipped: with a range of 4 to 12, EV 6 lies 0.25 of
  // the way up and lands at 0.75 of the plot height below the top.
  double y(double v) const { return (1 - (v - range_.lo) / (range_.hi - range_.lo)) * ph_ + kChartTop; }
  double ph() const { return ph_; }
  double width() const { return size_.width(); }

 private:
  QSizeF size_;
  std::int64_t t0_;
  ChartEvRange range_;
  double pw_ = 1;
  double ph_ = 1;
  double span_ = 1;
};

// The caller gives the top of the text, but drawText places the baseline, hence the added ascent.
// The width comes from the painter's current font, so the font must be set before this call.
void drawLabel(QPainter& painter, const QString& text, double x, double top, LabelAlign align) {
  const QFontMetricsF metrics(painter.font());
  const double w = metrics.horizontalAdvance(text);
  const double left = align == LabelAlign::left ? x : align == LabelAlign::right ? x - w : x - w / 2;
  painter.drawText(QPointF(left, top + metrics.ascent()), text);
}

// Both ends count as inside, and the bounds may come in either order.
bool within(std::int64_t t, std::int64_t a, std::int64_t b) { return t >= std::min(a, b) && t <= std::max(a, b); }

// Leaves the painter with no pen and no brush, so whoever draws a line or text next must set a pen
// first.
void dot(QPainter& painter, QPointF at, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(at, radius, radius);
  painter.setBrush(Qt::NoBrush);
}

QPen roundPen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace

QPainterPath smoothPathThrough(const std::vector<QPointF>& points) {
  QPainterPath path;
  if (points.empty()) return path;
  path.moveTo(points.front());
  if (points.size() < 3) {
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    return path;
  }
  // Each segment becomes one cubic Bezier whose control points lie a sixth of the neighbours'
  // distance from its ends. At the first and last segment the missing neighbour is replaced by the
  // end point itself. For x values 0, 6, 12 the first segment has p0 = p1 = 0, so its controls are
  // at 0 + 6/6 = 1 and 6 - 12/6 = 4.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const QPointF& p1 = points[i];
    const QPointF& p2 = points[i + 1];
    const QPointF& p0 = i > 0 ? points[i - 1] : p1;
    const QPointF& p3 = i + 2 < points.size() ? points[i + 2] : p2;
    path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
  }
  return path;
}

void drawDashedPath(QPainter& painter, const QPainterPath& path, const QPen& pen, double dash, double gap) {
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Each contour starts at its own move; walk them one by one.
  std::vector<QPainterPath> contours;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      contours.emplace_back();
      contours.back().moveTo(e);
    } else if (e.isLineTo()) {
      contours.back().lineTo(e);
    } else if (e.type == QPainterPath::CurveToElement) {
      // Qt stores a curve as three elements, the first control point and then two data elements,
      // so the index skips the two already used here.
      contours.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    }
  }
  for (const QPainterPath& contour : contours) {
    const double length = contour.length();
    // Dashes are measured along the curve and start afresh on each contour; the last is cut at the
    // end. A length of 20 with dash 5 and gap 3 gives 0-5, 8-13 and 16-20. The sum of dash and gap
    // must be above zero, or the loop would not advance.
    for (double d = 0; d < length; d += dash + gap) {
      const double end = std::min(d + dash, length);
      QPainterPath dashPath;
      // The dash is drawn as short straight pieces of about 1 px, at least two, so that it follows
      // the bend of the curve: a 5 px dash takes 5 pieces.
      const double steps = std::max(2.0, std::ceil((end - d) / 1.0));
      dashPath.moveTo(contour.pointAtPercent(contour.percentAtLength(d)));
      for (int s = 1; s <= static_cast<int>(steps); ++s) {
        dashPath.lineTo(contour.pointAtPercent(contour.percentAtLength(d + (end - d) * s / steps)));
      }
      painter.drawPath(dashPath);
    }
  }
  painter.restore();
}

QString formatChartClock(std::int64_t timeMs) {
  const base::ZonedDateTime local =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(timeMs, true));
  return QStringLiteral("%1:%2").arg(local.hour(), 2, 10, QLatin1Char('0')).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

void paintExposureGuideChart(QPainter& painter, QSizeF size, const ExposureGuideChartInputs& in) {
  if (in.rowTimesMs.size() < 2) return;
  // The measured EVs stay out of this list, so they do not change the scale. Gaps in the subject
  // series go in as NaN.
  std::vector<double> all;
  for (const ChartSubjectSeries& s : in.subjectSeries) all.insert(all.end(), s.evs.begin(), s.evs.end());
  all.insert(all.end(), in.mainSeries.begin(), in.mainSeries.end());
  if (in.bracketBottomSeries) all.insert(all.end(), in.bracketBottomSeries->begin(), in.bracketBottomSeries->end());
  const std::optional<ChartEvRange> range = chartEvRange(all);
  if (!range) return;
  const std::int64_t t0 = in.rowTimesMs.front();
  const std::int64_t t1 = in.rowTimesMs.back();
  const ChartGeometry g(size, t0, t1, *range);
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(9);
  painter.setFont(font);

  // Vertical grid on multiples of the interval after local midnight.
  const int interval = chartTickMinutes(t0, t1);
  const std::int64_t m = static_cast<std::int64_t>(interval) * 60000;
  const base::ZonedDateTime local = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(t0, true));
  // Milliseconds of the local day at the first row, the phase the grid is aligned to: 21:47:30
  // gives 1307 minutes, 78450 seconds, 78450000 ms.
  const std::int64_t sinceMidnight =
      ((local.hour() * 60 + local.minute()) * 60 + local.second()) * 1000 + local.millisecond();
  QPen gridPen(in.gridColour, 1);
  QColor faint = in.gridColour;
  // Scales the colour's own alpha instead of replacing it, so a grid colour that is already
  // translucent gets fainter still.
  faint.setAlphaF(0.55 * in.gridColour.alphaF());
  for (std::int64_t t = t0 + firstGridOffsetMs(sinceMidnight, interval); t <= t1; t += m) {
    painter.setPen(QPen(faint, 1));
    painter.drawLine(QPointF(g.x(t), kChartTop), QPointF(g.x(t), g.ph() + kChartTop));
  }
  // Horizontal grid with the EV labels at the bottom, middle and top.
  for (int j = 0; j <= 2; ++j) {
    const double y = (1 - j / 2.0) * g.ph() + kChartTop;
    painter.setPen(gridPen);
    painter.drawLine(QPointF(kChartLeft, y), QPointF(w - kChartRightInset, y));
    painter.setPen(in.labelColour);
    // Starting 5 px above the line roughly centres the 9 px text on it. With a range of 4 to 12
    // the three labels stand for 4, 8 and 12.
    drawLabel(painter, QString::fromStdString(chartEvLabel(range->lo + (range->hi - range->lo) * j / 2)), 28, y - 5,
              LabelAlign::right);
  }
  // The subjects: runs between gaps, a lone value as a dot.
  for (const ChartSubjectSeries& series : in.subjectSeries) {
    const QColor colour = in.subjectColour ? in.subjectColour(series.subject) : in.labelColour;
    std::vector<QPointF> run;
    // Draws the points gathered since the last gap and empties the run. The values 5, 6, NaN, 7
    // give a curve through the first two points and a dot for the last.
    const auto flush = [&] {
      if (run.size() >= 2) {
        painter.setPen(roundPen(colour, 1.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(smoothPathThrough(run));
      } else if (run.size() == 1) {
        dot(painter, run.front(), 1.4, colour);
      }
      run.clear();
    };
    for (std::size_t i = 0; i < in.rowTimesMs.size(); ++i) {
      // A series shorter than the rows counts as a gap from its end on.
      const double v = i < series.evs.size() ? series.evs[i] : NAN;
      if (std::isnan(v)) {
        flush();
      } else {
        run.emplace_back(g.x(in.rowTimesMs[i]), g.y(v));
      }
    }
    // No NaN follows the last run, so it has to be drawn here.
    flush();
  }
  // Unlike the subject series, these values are not split at NaN, so each one must be a real EV.
  // Surplus rows or values are ignored.
  const auto curve = [&](const std::vector<double>& values) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < in.rowTimesMs.size() && i < values.size(); ++i) {
      points.emplace_back(g.x(in.rowTimesMs[i]), g.y(values[i]));
    }
    return smoothPathThrough(points);
  };
  QPen mainPen(in.curveColour, 2);
  // Round caps add half the pen width at both ends, so the 5 px dashes look about 7 px long with
  // about 1 px between them.
  mainPen.setCapStyle(Qt::RoundCap);
  drawDashedPath(painter, curve(in.mainSeries), mainPen);
  if (in.bracketBottomSeries) {
    QColor bottom = in.curveColour;
    bottom.setAlphaF(0.6 * in.curveColour.alphaF());
    QPen bottomPen(bottom, 2);
    bottomPen.setCapStyle(Qt::RoundCap);
    drawDashedPath(painter, curve(*in.bracketBottomSeries), bottomPen);
  }
  if (in.selectedTimeMs && within(*in.selectedTimeMs, t0, t1)) {
    QColor selection = in.selectionColour;
    selection.setAlphaF(0.55 * in.selectionColour.alphaF());
    painter.setPen(QPen(selection, 1.5));
    const double x = g.x(*in.selectedTimeMs);
    painter.drawLine(QPointF(x, kChartTop), QPointF(x, g.ph() + kChartTop));
  }
  std::vector<QPointF> measured;
  for (const auto& [t, ev] : in.measured) {
    // Samples outside the rows' time span are dropped. The rest keep their given order, which
    // decides how the trail is joined and which sample gets the end dot.
    if (within(t, t0, t1)) measured.emplace_back(g.x(t), g.y(ev));
  }
  if (measured.size() >= 2) {
    QPen pen(in.measuredColour, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(smoothPathThrough(measured));
  }
  if (!measured.empty()) dot(painter, measured.back(), 3.5, in.measuredColour);
  if (in.peakTimeMs) {
    // The peak must equal a row time exactly, since its height is read from the main series at
    // that row's index; otherwise no ring is drawn.
    const auto it = std::find(in.rowTimesMs.begin(), in.rowTimesMs.end(), *in.peakTimeMs);
    const auto i = static_cast<std::size_t>(it - in.rowTimesMs.begin());
    if (it != in.rowTimesMs.end() && i < in.mainSeries.size()) {
      const QPointF at(g.x(*it), g.y(in.mainSeries[i]));
      QColor ring = in.labelColour;
      ring.setAlphaF(0.9 * in.labelColour.alphaF());
      // The ring is two discs: the 5 px one is covered by the 3.2 px one, which leaves a 1.8 px
      // rim.
      dot(painter, at, 5, ring);
      dot(painter, at, 3.2, in.curveColour);
    }
  }
  // The dots above may have left the painter without a pen, and text is drawn with the pen.
  painter.setPen(in.labelColour);
  drawLabel(painter, formatChartClock(t0), kChartLeft, h - 13, LabelAlign::left);
  drawLabel(painter, formatChartClock(t1), w - kChartRightInset, h - 13, LabelAlign::right);
  painter.restore();
}

// A straight line at half height; a 20 px wide box gets dashes starting at 0, 5, 10 and 15.
void paintLegendDash(QPainter& painter, QSizeF size, const QColor& colour) {
  QPainterPath path;
  path.moveTo(0, size.height() / 2);
  path.lineTo(size.width(), size.height() / 2);
  drawDashedPath(painter, path, QPen(colour, 2), 2, 3);
}

}  // namespace orvane::planning
