#include "weather/cards/ui/night_altitude_strip_painter.h"

#include <QPainter>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/milky_way_rows.h"
#include "base/date_time.h"
#include "common/widgets/painters/canvas_painting.h"
#include "weather/cards/ui/card_chart_style.h"

namespace orvane::weather {
namespace {

constexpr int kSamples = 180;  // intervals: 181 instants
constexpr double kMoonLane = 7;
constexpr double kCoreLane = 37;

// Appends the runs of consecutive true flags as segments of their first and
// last instants.
void appendRuns(const std::vector<bool>& flags, const std::vector<std::int64_t>& times,
                std::vector<NightStripSegment>& out) {
  std::optional<std::size_t> start;
  for (std::size_t k = 0; k < flags.size(); ++k) {
    if (flags[k] && !start) start = k;
    if (!flags[k] && start) {
      out.push_back({times[*start], times[k - 1]});
      start.reset();
    }
  }
  // A run still open at the end reaches the right edge, the last instant.
  if (start) out.push_back({times[*start], times.back()});
}

}  // namespace

NightAltitudeStripPainter::Lanes NightAltitudeStripPainter::lanes() const {
  Lanes lanes;
  const std::int64_t span = sunriseMs - sunsetMs;
  if (span <= 0) return lanes;
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  std::vector<std::int64_t> times;
  std::vector<bool> moonUp;
  std::vector<bool> coreVisible;
  times.reserve(kSamples + 1);
  for (int k = 0; k <= kSamples; ++k) {
    const std::int64_t t =
        sunsetMs + static_cast<std::int64_t>(std::llround(static_cast<double>(k) * static_cast<double>(span) / kSamples));
    const astro::AstroTime time = astro::astroTimeFromEpochMillis(t);
    const double moon =
        astro::horizontalCoordinatesAt(astro::Body::Moon, time, observer, astro::Refraction::Normal).altitude;
    const double core = astro::galacticCenterAltAz(t, latitude, longitude).altitude;
    const double sun = astro::horizontalCoordinatesAt(astro::Body::Sun, time, observer, astro::Refraction::Normal).altitude;
    times.push_back(t);
    moonUp.push_back(moon > 0);
    coreVisible.push_back(core > 0 && sun < -18);
  }
  appendRuns(moonUp, times, lanes.moonUp);
  appendRuns(coreVisible, times, lanes.coreVisible);
  return lanes;
}

void NightAltitudeStripPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  const std::int64_t span = sunriseMs - sunsetMs;
  if (span <= 0) return;
  const double width = size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(cardGridColour(context), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(0, kMoonLane), QPointF(width, kMoonLane));
  painter.drawLine(QPointF(0, kCoreLane), QPointF(width, kCoreLane));
  common::paintDaylightGradient(painter, QRectF(0, 16, width, 12), base::DateTime::fromMillisecondsSinceEpoch(sunriseMs, true),
                                base::DateTime::fromMillisecondsSinceEpoch(sunsetMs, true), latitude, longitude, true, 96);
  const Lanes runs = lanes();
  const auto xOf = [&](std::int64_t t) { return static_cast<double>(t - sunsetMs) / static_cast<double>(span) * width; };
  const auto drawRuns = [&](const std::vector<NightStripSegment>& segments, double y, QRgb colour) {
    painter.setPen(QPen(QColor::fromRgb(colour), 3, Qt::SolidLine, Qt::RoundCap));
    for (const NightStripSegment& segment : segments) {
      painter.drawLine(QPointF(xOf(segment.startMs), y), QPointF(xOf(segment.endMs), y));
    }
  };
  drawRuns(runs.moonUp, kMoonLane, 0x4F9DFF);
  drawRuns(runs.coreVisible, kCoreLane, 0x4ED47A);
  painter.restore();
}

bool NightAltitudeStripPainter::shouldRepaint(const NightAltitudeStripPainter& old) const {
  return latitude != old.latitude || longitude != old.longitude || sunsetMs != old.sunsetMs ||
         sunriseMs != old.sunriseMs;
}

}  // namespace orvane::weather
