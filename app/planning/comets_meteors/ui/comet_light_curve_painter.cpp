/*
 * Draws a comet's light curve and its companion curves from one set of inputs. A paint first
 * samples the magnitude, the elongation and the forward scattering at evenly spaced instants, then
 * derives the magnitude range from those samples and the observations in the window, and only then
 * draws, from the background up to the cursor, with the month ticks below the plot. The magnitude,
 * elongation and altitude scales share one plot area and one time axis. The view keeps the latest
 * painter and schedules a repaint only when its inputs would draw differently.
 */
#include "planning/comets_meteors/ui/comet_light_curve_painter.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/canvas_painting.h"
#include "planning/comets_meteors/core/comet_chart_gestures.h"
#include "planning/comets_meteors/core/comet_light_curve_scale.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

// The number of intervals, so the arrays hold 121 points and both ends of the window are sampled.
constexpr int kSamples = 120;
const QColor kElongationOrange(0xFF, 0x9F, 0x0A);
const QColor kForwardPurple(0x8A, 0x5B, 0xFF);
const QColor kObservedBlue(0x5A, 0xC8, 0xFA);
const QColor kPerihelionPurple(0x8E, 0x44, 0xAD);
// The full-screen legend repeats this colour in its own constant; the two have to stay equal.
const QColor kCometAltitudeViolet(0xBF, 0x5A, 0xF2);
// Marks a sample without a value. Comparisons with it are false, so the loops below test for it
// explicitly.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool CometLightCurvePainter::shouldRepaint(const CometLightCurvePainter& old) const {
  const CometLightCurveInputs& a = inputs_;
  const CometLightCurveInputs& b = old.inputs_;
  // Values stand in for object identity: an equal comet, fit or series paints the same.
  return a.baseFontSize != b.baseFontSize || !a.cursor.isAtSameMomentAs(b.cursor) ||
         a.observations.size() != b.observations.size() || a.model != b.model || a.comet != b.comet ||
         !a.start.isAtSameMomentAs(b.start) || !a.end.isAtSameMomentAs(b.end) ||
         a.cometAltitudes != b.cometAltitudes || a.moonAltitudes != b.moonAltitudes;
}

void CometLightCurvePainter::paint(QPainter& painter, const QSizeF& size, const QWidget* context) const {
  const CometLightCurveInputs& in = inputs_;
  const platform::ui::ThemeColors& colors = Theme::of(context).colors();
  painter.setRenderHint(QPainter::Antialiasing);
  // The 32 px taken from the height are 10 above and 22 below, where the month labels go. A view
  // of 400 by 232 with side margins of 34 and 30 gets a plot from x 34 to 370 and from y 10 to
  // 210.
  const QRectF plot(kCometChartPlotLeft, 10, size.width() - kCometChartPlotLeft - kCometChartPlotRight,
                    size.height() - 32);
  if (plot.width() <= 0 || plot.height() <= 0) return;
  const double span = static_cast<double>(in.end.difference(in.start).inSeconds());
  // An empty or reversed window draws nothing, which also keeps the division in xOf valid.
  if (span <= 0) return;
  // Maps an instant linearly to x without clamping, so an instant outside the window lands outside
  // the plot. Callers either test inWindow first or set a clip.
  const auto xOf = [&](const base::DateTime& t) {
    return plot.left() + static_cast<double>(t.difference(in.start).inSeconds()) / span * plot.width();
  };
  // Both ends belong to the window.
  const auto inWindow = [&](const base::DateTime& t) { return !(t < in.start) && !(in.end < t); };

  // Samples of the model, the elongation and the forward-scattering brightening.
  std::array<base::DateTime, kSamples + 1> times;
  std::array<double, kSamples + 1> predicted;
  std::array<double, kSamples + 1> corrected;
  std::array<double, kSamples + 1> elongation;
  bool forwardScattering = false;
  // Without a fit both values are passed as absent, and cometMagnitudeAt decides whether the comet
  // still has a magnitude.
  const std::optional<double> slope = in.model ? std::optional(in.model->slope) : std::nullopt;
  const std::optional<double> absolute = in.model ? std::optional(in.model->absoluteMagnitude) : std::nullopt;
  for (int j = 0; j <= kSamples; ++j) {
    // Over ten days the span is 864,000 seconds, so samples are 7,200 seconds apart: j = 1 is two
    // hours after the start and j = 120 is the end.
    times[j] = in.start + base::Duration::seconds(std::llround(j * span / kSamples));
    const double jd = astro::julianDay(base::ZonedDateTime(times[j].toUtc()));
    predicted[j] = cometMagnitudeAt(in.comet, slope, absolute, jd).value_or(kNaN);
    // The arrays start uninitialised, so both entries must be set before the continue below leaves
    // the loop body for a comet without elements.
    elongation[j] = kNaN;
    corrected[j] = kNaN;
    if (!in.comet.elements) continue;
    const MinorBodyEphemerisPoint point = minorBodyEphemeris(*in.comet.elements, jd);
    elongation[j] = point.elongation;
    const double correction = forwardScatteringCorrection(point.phaseAngle);
    if (!std::isnan(predicted[j])) {
      corrected[j] = predicted[j] + correction;
      // Smaller magnitudes are brighter, so a negative correction brightens. One sample past this
      // threshold is enough to switch on the extra curve and its share of the magnitude range.
      if (correction < -0.05) forwardScattering = true;
    }
  }

  // The magnitude range: the model, its brightening and the observations shown.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  for (int j = 0; j <= kSamples; ++j) {
    if (std::isnan(predicted[j])) continue;
    lo = std::min(lo, predicted[j]);
    hi = std::max(hi, predicted[j]);
    // Only the low end is widened, because the brightened curve lies at smaller magnitudes.
    if (forwardScattering && !std::isnan(corrected[j])) lo = std::min(lo, corrected[j]);
  }
  for (const CometObservation& observation : in.observations) {
    // Observations outside the window must not stretch the scale of what is visible.
    if (!inWindow(observation.time)) continue;
    lo = std::min(lo, observation.magnitude);
    hi = std::max(hi, observation.magnitude);
  }
  // lo and hi leave infinity together, so testing one is enough. With neither a model value nor an
  // observation in the window, the axis falls back to 5 to 15.
  if (!std::isfinite(lo)) {
    lo = 5;
    hi = 15;
  }
  // The padding also keeps the range from being zero: a single observation at 9.0 gives 8.4 to
  // 9.6, so the division in yOfMagnitude is valid.
  lo -= 0.6;
  hi += 0.6;
  // The smallest magnitude is at the top, so brighter means higher. In the range 4.4 to 15.6,
  // magnitude 10 is exactly halfway down.
  const auto yOfMagnitude = [&](double m) { return plot.top() + (m - lo) / (hi - lo) * plot.height(); };
  const auto yOfElongation = [&](double e) { return plot.bottom() - plot.height() * std::clamp(e, 0.0, 180.0) / 180; };
  // A body below the horizon is held at 0 degrees, so its curve runs along the bottom edge instead
  // of leaving the plot.
  const auto yOfAltitude = [&](double a) { return plot.bottom() - std::clamp(a, 0.0, 90.0) / 90 * plot.height(); };

  QFont label = Theme::of(context).font();
  // A base size of 14 gives 8.4, rounded to 8 px. The lower bound of 1 is there because Qt does
  // not accept a pixel size of zero.
  label.setPixelSize(std::max(1, static_cast<int>(std::lround(in.baseFontSize * 0.6))));
  painter.setFont(label);
  // This changes the painter's pen, so a loop that draws both lines and labels has to set its line
  // pen again in each pass.
  const auto text = [&](QPointF topLeft, const QString& value, const QColor& colour) {
    painter.setPen(colour);
    painter.drawText(QRectF(topLeft, QSizeF(200, label.pixelSize() * 1.4)), Qt::AlignLeft | Qt::AlignTop, value);
  };

  // 1. Night and day behind a short window at a place.
  const bool shortWindow = span <= static_cast<double>(kCometAltitudeCurveMaxSeconds);
  // The tests ask whether a place is given, not whether its values differ from zero, so a place on
  // the equator still gets its shading.
  if (in.latitude && in.longitude && shortWindow) {
    common::paintDaylightGradient(painter, plot, in.end, in.start, *in.latitude, *in.longitude, false,
                                  lightCurveSkyBandSteps(span));
  }
  // 2. Glare.
  for (int i = 0; i < kSamples; ++i) {
    // The test for a missing value is needed because such a value is not >= 30 and the strip would
    // be shaded. Each strip takes its state from its left sample.
    if (std::isnan(elongation[i]) || elongation[i] >= 30) continue;
    painter.fillRect(QRectF(QPointF(xOf(times[i]), plot.top()), QPointF(xOf(times[i + 1]), plot.bottom())),
                     withAlpha(kElongationOrange, 0.16));
  }
  // 3. Magnitude grid.
  const double step = lightCurveGridStep(hi - lo);
  painter.setPen(QPen(withAlpha(colors.border, 0.5), 1));
  // Starts at the first multiple of the step inside the range and stops at the last whole
  // magnitude. For 4.4 to 15.6 and a step of 2 the lines are at 6, 8, 10, 12 and 14.
  for (double tick = std::ceil(lo / step) * step; std::floor(hi) >= tick; tick += step) {
    const double y = yOfMagnitude(tick);
    painter.setPen(QPen(withAlpha(colors.border, 0.5), 1));
    painter.drawLine(QPointF(kCometChartPlotLeft, y), QPointF(plot.right(), y));
    text(QPointF(2, y - 6), QString::number(static_cast<long long>(tick)), colors.dimText);
  }
  // 4, 5. Elongation curve and axis.
  if (in.comet.elements) {
    // With elements each sample has an elongation, so this path needs no handling of gaps, unlike
    // the predicted curve.
    QPainterPath curve;
    for (int j = 0; j <= kSamples; ++j) {
      const QPointF point(xOf(times[j]), yOfElongation(elongation[j]));
      j == 0 ? curve.moveTo(point) : curve.lineTo(point);
    }
    painter.setPen(QPen(withAlpha(kElongationOrange, 0.85), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
  }
  for (double degrees : {0.0, 90.0, 180.0}) {
    const double y = yOfElongation(degrees);
    painter.setPen(QPen(withAlpha(kElongationOrange, 0.7), 1));
    painter.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + 3, y));
    text(QPointF(plot.right() + 5, y - 5), QString::number(degrees) + QStringLiteral("°"), kElongationOrange);
  }
  // 6. Altitude curves, only with both series.
  if (in.cometAltitudes && in.moonAltitudes) {
    const auto series = [&](const CometAltitudeSeries& samples, const QPen& pen) {
      if (samples.empty()) return;
      QPainterPath path;
      for (std::size_t i = 0; i < samples.size(); ++i) {
        const QPointF point(xOf(samples[i].second), yOfAltitude(samples[i].first));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
      }
      painter.save();
      // Series points are not tested against the window, so the clip cuts off what falls outside
      // the plot. Save and restore keep the clip away from the later layers.
      painter.setClipRect(plot);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      painter.restore();
    };
    const QColor moon = QColor::fromRgba(common::currentPalette().moon.value);
    // The Moon comes first so that the comet's curve stays on top where they cross.
    series(*in.moonAltitudes, QPen(moon, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    series(*in.cometAltitudes, QPen(kCometAltitudeViolet, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  // 7. Predicted curve, jumping over gaps.
  QPainterPath model;
  // Tracks the first usable sample, which need not be sample 0. A missing sample is left out and
  // its neighbours are joined: if 40 to 44 are missing, a straight line runs from 39 to 45.
  bool started = false;
  for (int j = 0; j <= kSamples; ++j) {
    if (std::isnan(predicted[j])) continue;
    const QPointF point(xOf(times[j]), yOfMagnitude(predicted[j]));
    started ? model.lineTo(point) : model.moveTo(point);
    started = true;
  }
  painter.setPen(QPen(colors.accent, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  if (started) painter.drawPath(model);
  // 8. Forward scattering where it brightens by 0.05 or more.
  if (forwardScattering) {
    painter.setPen(QPen(kForwardPurple, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < kSamples; ++i) {
      if (std::isnan(corrected[i]) || std::isnan(corrected[i + 1])) continue;
      // A segment is left out only when neither end is brighter by at least 0.05. With a
      // prediction of 8.0 at both ends and corrected values of 7.97 and 7.90, the second end
      // qualifies and the segment is drawn.
      if (corrected[i] > predicted[i] - 0.05 && corrected[i + 1] > predicted[i + 1] - 0.05) continue;
      painter.drawLine(QPointF(xOf(times[i]), yOfMagnitude(corrected[i])),
                       QPointF(xOf(times[i + 1]), yOfMagnitude(corrected[i + 1])));
    }
  }
  // 9. Observations.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kObservedBlue);
  for (const CometObservation& observation : in.observations) {
    if (!inWindow(observation.time)) continue;
    painter.drawEllipse(QPointF(xOf(observation.time), yOfMagnitude(observation.magnitude)), 2.2, 2.2);
  }
  // 10. Perihelion.
  if (in.comet.elements) {
    // Julian day 2440587.5 is the Unix epoch.
    const base::DateTime perihelion = base::DateTime::fromMillisecondsSinceEpoch(
        std::llround((in.comet.elements->orbit.perihelionTime - 2440587.5) * 86'400'000.0), true);
    if (inWindow(perihelion)) {
      const double x = xOf(perihelion);
      painter.setPen(QPen(withAlpha(kPerihelionPurple, 0.8), 1));
      painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
      if (in.messages) {
        text(QPointF(x + 3, 12), QString::fromStdString(in.messages->message("comet_perihelion_short")),
             colors.dimText);
      }
    }
  }
  // 11. Cursor.
  if (inWindow(in.cursor)) {
    const double x = xOf(in.cursor);
    painter.setPen(QPen(colors.text, 1.5));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    if (in.messages) {
      QFont bold = label;
      bold.setWeight(QFont::Bold);
      painter.setFont(bold);
      text(QPointF(x + 3, plot.bottom() - 12), QString::fromStdString(in.messages->message("comet_now")), colors.text);
      // Puts the normal weight back for the month labels that follow.
      painter.setFont(label);
    }
  }
  // 12. Month ticks, English month names in every language.
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Month starts are built in the same kind of time as the window's start, so a tick stands at
  // midnight in the time the chart is given in.
  const bool utc = in.start.isUtc();
  const auto monthStart = [utc](std::int64_t year, int month) {
    return utc ? base::DateTime::utc(year, month) : base::DateTime::local(year, month);
  };
  // Begins with the start's own month, whose first day is usually before the window and is then
  // skipped. After December the next call asks for month 13, so the loop relies on DateTime
  // carrying that into January of the next year. A month that begins exactly at the end gets no
  // tick.
  for (base::DateTime month = monthStart(in.start.year(), in.start.month()); month < in.end;
       month = monthStart(month.year(), month.month() + 1)) {
    if (month < in.start) continue;
    const double x = xOf(month);
    painter.setPen(QPen(withAlpha(colors.border, 0.5), 1));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
    text(QPointF(x - 8, plot.bottom() + 4), QString::fromLatin1(kMonths[month.month() - 1]), colors.dimText);
  }
}

CometLightCurveView::CometLightCurveView(QWidget* parent) : QWidget(parent) {
  setObjectName("cometLightCurve");
  Theme::repaintOnChange(this);
}

void CometLightCurveView::setInputs(CometLightCurveInputs inputs) {
  CometLightCurvePainter next(std::move(inputs));
  // The comparison needs the old and the new inputs, so it comes before the new painter replaces
  // the old one. The replacement happens either way, so that the next paint for another reason,
  // such as a theme change, uses the latest inputs.
  const bool repaint = next.shouldRepaint(painter_);
  painter_ = std::move(next);
  if (repaint) update();
}

void CometLightCurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QSizeF(size()), this);
}

}  // namespace orvane::planning
