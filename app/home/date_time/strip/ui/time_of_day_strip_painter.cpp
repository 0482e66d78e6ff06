/*
 * Paints the time-of-day strip from the back to the front: sky band, Moon bar, core bar, event
 * ticks, labels, triangles. Each part that depends on time maps it to x through the same
 * StripWindow over the full strip width, which keeps them aligned, although the band is visible
 * only inside the shorter capsule. Altitudes come from the day source; sky colours and the night
 * test need the Sun's altitude without refraction, while the Moon and core tests use the sampled
 * values directly. A day without a timeline leaves gaps in the bars and ticks, and the band then
 * falls back on the current Sun altitude at its ends.
 */
#include "home/date_time/strip/ui/time_of_day_strip_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "astronomy/engine/refraction_model.h"
#include "common/context/sun_event_timeline.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "home/date_time/strip/ui/strip_text.h"

namespace orvane::home {

namespace {

// 144 intervals need 145 samples, both ends included; over a 24-hour window that is one every 10
// minutes.
constexpr int kBarIntervals = 144;
const QColor kSunTickColour = QColor::fromRgb(0xFFB74D);
const QColor kAstronomicalTickColour = QColor::fromRgb(0x0E1B33);

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

struct StripGeometry {
  double width;
  double height;
  QRectF band;     // the full-width band
  QRectF capsule;  // the band less 30 px at each end
};

// The labels start at y = 12, so the band begins one label row below that: a row of 20 px puts it
// at 32 to 42. On a 360 px strip the capsule runs from 30 to 330; below 60 px its width stays at
// zero instead of turning negative.
StripGeometry geometryOf(QSizeF size, double labelRowHeight) {
  const double w = size.width();
  const double top = labelRowHeight + 12;
  return {w, size.height(), QRectF(0, top, w, 10), QRectF(30, top, std::max(0.0, w - 60), 10)};
}

// The offset is added as it comes, so its sign has to be the one that takes refraction away.
double geometric(double apparent) { return apparent + astro::inverseRefractionOffset(apparent); }

}  // namespace

std::optional<double> TimeOfDayStripPainter::sampledSunAltitude(const base::DateTime& t) const {
  return home::sampledSunAltitude(days, t);
}

std::optional<double> TimeOfDayStripPainter::sampledMoonAltitude(const base::DateTime& t) const {
  return home::sampledMoonAltitude(days, t);
}

std::optional<double> TimeOfDayStripPainter::sampledCoreAltitude(const base::DateTime& t) const {
  return home::sampledCoreAltitude(days, t);
}

// No sample stays no value here; the caller chooses the fallback, which differs between the band
// and the night bar.
std::optional<double> TimeOfDayStripPainter::geometricSunAltitude(const base::DateTime& t) const {
  const std::optional<double> apparent = sampledSunAltitude(t);
  if (!apparent) return std::nullopt;
  return geometric(*apparent);
}

// Builds the gradient from a colour at each end of the window and one at each twilight event
// between them. Qt blends linearly between stops, so the events put the colour changes at their
// true times.
std::vector<SkyBandStop> skyBandStops(const TimeOfDayStripPainter& painter, double width) {
  const StripWindow window = painter.stripWindow();
  const auto colourAt = [&](const base::DateTime& t) {
    // The fallback is an apparent altitude like the samples, so it gets the same conversion before
    // the colour is looked up.
    const double altitude = painter.geometricSunAltitude(t).value_or(geometric(painter.currentSunAltitude));
    return painter.skyColour(altitude);
  };
  std::vector<SkyBandStop> stops{{0, colourAt(window.start)}};
  for (const base::DateTime& day : windowDays(window.start, window.end, false)) {
    const common::SunEventTimeline* timeline = painter.days.timelineOf(day);
    if (!timeline) continue;
    for (const common::DayEvent& event : timeline->twilightSlots()) {
      if (event.isEmpty()) continue;
      // Events exactly on an end are left out, since both ends have stops of their own.
      if (!event.time.isAfter(window.start) || !event.time.isBefore(window.end)) continue;
      // On a linear axis an event 3 hours into a 12-hour window lies at x = 90 of 360, which is
      // stop 0.25. Zero width would divide by zero, so it gives stop 0.
      const double stop = width > 0 ? std::clamp(window.xOf(event.time, width) / width, 0.0, 1.0) : 0;
      stops.push_back({stop, painter.skyColour(event.altitude)});
    }
  }
  stops.push_back({1, colourAt(window.end)});
  // Events are collected day by day, so they are sorted by place here. Stability keeps the start
  // colour ahead of an event that shares its stop, and the end colour behind one.
  std::stable_sort(stops.begin(), stops.end(), [](const SkyBandStop& a, const SkyBandStop& b) { return a.stop < b.stop; });
  return stops;
}

namespace {

// The border is a capsule 1 px larger all round, filled first so that only its rim stays visible
// once the sky covers it.
void paintSkyColourBand(const TimeOfDayStripPainter& p, QPainter& painter, const StripGeometry& g) {
  const common::ThemePalette& palette = common::currentPalette();
  const double radius = g.capsule.height() / 2;
  QPainterPath outer;
  outer.addRoundedRect(g.capsule.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
  painter.fillPath(outer, withOpacity(common::toQColor(palette.border), 0.75));

  // The gradient spans the whole band, not the capsule, because the stops are fractions of the
  // full width. Stretching it over the capsule would shift the colours against ticks and labels.
  QLinearGradient gradient(QPointF(g.band.left(), 0), QPointF(g.band.right(), 0));
  gradient.setSpread(QGradient::PadSpread);
  for (const SkyBandStop& stop : skyBandStops(p, g.width)) gradient.setColorAt(stop.stop, stop.colour);
  QPainterPath capsule;
  capsule.addRoundedRect(g.capsule, radius, radius);
  // The clip is undone before the outline, as half of the outline's 1 px pen lies outside the
  // capsule.
  painter.save();
  painter.setClipPath(capsule);
  painter.fillRect(g.band, gradient);
  painter.restore();

  painter.setPen(QPen(QColor(255, 255, 255, static_cast<int>(std::lround(0.16 * 255))), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(capsule);
}

// Runs of the 145 samples that meet the condition, as lines along y.
void paintConditionBar(const TimeOfDayStripPainter& p, QPainter& painter, const StripGeometry& g, double y,
                       const QColor& colour, const std::function<bool(const base::DateTime&)>& condition) {
  const StripWindow window = p.stripWindow();
  std::vector<bool> holds;
  std::vector<double> xs;
  for (int j = 0; j <= kBarIntervals; ++j) {
    const base::DateTime t = window.sampleTime(j, kBarIntervals);
    holds.push_back(condition(t));
    // Clamping keeps the bar as long as the capsule. With a 24-hour window on 360 px the samples
    // are 2.5 px apart, so samples 0 to 12 all land on x = 30.
    xs.push_back(std::clamp(window.xOf(t, g.width), g.capsule.left(), g.capsule.right()));
  }
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
  for (const auto& [first, last] : conditionRuns(holds)) {
    const double x0 = xs[static_cast<std::size_t>(first)];
    // At least 1 px long, so that a run whose two ends share an x is still drawn as a line.
    const double x1 = std::max(xs[static_cast<std::size_t>(last)], x0 + 1);
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
  }
}

void paintStripEventTicks(const TimeOfDayStripPainter& p, QPainter& painter, const StripGeometry& g) {
  const StripWindow window = p.stripWindow();
  // Drops times outside the window and those within 2 px of the capsule's ends. The extension
  // lengthens a tick at both top and bottom: 0 gives the capsule's 10 px, 3 gives 16.
  const auto tick = [&](const base::DateTime& t, const QColor& colour, double extension) {
    if (t.isBefore(window.start) || t.isAfter(window.end)) return;
    const double x = window.xOf(t, g.width);
    if (x < g.capsule.left() + 2 || x > g.capsule.right() - 2) return;
    painter.fillRect(QRectF(x - 1, g.capsule.top() - extension, 2, g.capsule.height() + 2 * extension), colour);
  };
  for (const base::DateTime& day : windowDays(window.start, window.end, true)) {
    const common::SunEventTimeline* timeline = p.days.timelineOf(day);
    if (!timeline) continue;
    using common::TimelineSlot;
    const std::pair<TimelineSlot, QColor> tickSlots[] = {{TimelineSlot::sunrise, kSunTickColour},
                                                     {TimelineSlot::sunset, kSunTickColour},
                                                     {TimelineSlot::astronomicalRise, kAstronomicalTickColour},
                                                     {TimelineSlot::astronomicalSet, kAstronomicalTickColour}};
    for (const auto& [slot, colour] : tickSlots) {
      const common::DayEvent& event = timeline->slot(slot);
      if (!event.isEmpty()) tick(event.time, colour, 0);
    }
  }
  // Drawn last so that it covers an event tick at the same place.
  tick(p.now, common::toQColor(common::currentPalette().accent), 3);
}

void paintStripTimeLabels(const TimeOfDayStripPainter& p, QPainter& painter, const StripGeometry& g) {
  const StripWindow window = p.stripWindow();
  const QFont font = stripLabelFont(0.85 * p.bodyFontSize, QFont::Normal);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QColor base = stripLabelColour();
  const std::string pattern = p.tickPlan.pattern(p.uses24HourClock);
  for (const base::DateTime& t : stripLabelTicks(p.tickPlan, window)) {
    const double x = window.xOf(t, g.width);
    const double alpha = stripEdgeAlpha(x, g.width);
    // Fully faded labels are skipped before their text is formatted.
    if (alpha <= 0) continue;
    const QString text = QString::fromStdString(formatStripTime(p.localeName, pattern, t));
    const double textWidth = metrics.horizontalAdvance(text);
    QColor colour = base;
    colour.setAlphaF(static_cast<float>(alpha));
    painter.setPen(colour);
    // Starts 1 px below the tip of the upper triangle; geometryOf counts on this 12 when it places
    // the band.
    painter.drawText(QRectF(x - textWidth / 2, 12, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
  }
}

// Both triangles point inwards at the middle of the width, which is the selected time because the
// window is centred on it.
void paintCentreTriangles(QPainter& painter, const StripGeometry& g) {
  const double c = g.width / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(common::currentPalette().accent));
  const QPointF top[] = {{c - 5, 6}, {c + 5, 6}, {c, 11}};
  const QPointF bottom[] = {{c - 5, g.height}, {c + 5, g.height}, {c, g.height - 5}};
  painter.drawPolygon(top, 3);
  painter.drawPolygon(bottom, 3);
}

}  // namespace

void TimeOfDayStripPainter::paint(QPainter& painter, QSizeF size) const {
  // skyColour is called for the band's end stops at every paint, and calling an empty
  // std::function throws, so nothing is drawn without it.
  if (!(size.width() > 0) || !(size.height() > 0) || !skyColour) return;
  const StripGeometry g = geometryOf(size, labelRowHeight);
  const common::ThemePalette& palette = common::currentPalette();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintSkyColourBand(*this, painter, g);
  // The 2 px line covers 2 to 4 px above the capsule, which leaves 1 px between it and the
  // border's rim. An unknown altitude counts as not up and so ends a run.
  paintConditionBar(*this, painter, g, g.capsule.top() - 3, withOpacity(common::toQColor(palette.moon), 0.95),
                    [&](const base::DateTime& t) {
                      const std::optional<double> moon = sampledMoonAltitude(t);
                      return moon && *moon > 0;
                    });
  // A fixed -18 degrees: the bar marks astronomical night, whatever the night setting.
  paintConditionBar(*this, painter, g, g.capsule.bottom() + 3,
                    withOpacity(common::toQColor(palette.milkyWayCore), 0.95), [&](const base::DateTime& t) {
                      // Both altitudes must be known: with only one of the two the sample counts
                      // as not met, and the bar has a gap there.
                      const std::optional<double> sun = geometricSunAltitude(t);
                      const std::optional<double> core = sampledCoreAltitude(t);
                      return sun && core && *sun <= -18 && *core > 0;
                    });
  paintStripEventTicks(*this, painter, g);
  paintStripTimeLabels(*this, painter, g);
  paintCentreTriangles(painter, g);
  painter.restore();
}

// dataRevision stands for the answers of the day source, whose functions cannot be compared. It
// has to change when a day's timeline becomes ready, or the strip keeps its gaps.
bool TimeOfDayStripPainter::shouldRepaint(const TimeOfDayStripPainter& previous) const {
  return !(centreTime == previous.centreTime) || window != previous.window ||
         tickPlan.step != previous.tickPlan.step || dataRevision != previous.dataRevision ||
         uses24HourClock != previous.uses24HourClock || followedTargetKey != previous.followedTargetKey;
}

}  // namespace orvane::home
