#pragma once

#include <QSizeF>
#include <cstdint>
#include <vector>

class QPainter;
class QWidget;

namespace orvane::weather {

// A run of one condition across a night: from the first to the last sample
// that met it, in epoch milliseconds.
struct NightStripSegment {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  friend bool operator==(const NightStripSegment&, const NightStripSegment&) = default;
};

// The two lanes of a night from sunset to sunrise: when the Moon is up
// (topocentric, normal refraction, above 0°) at the top, and when the
// galactic core is up in an astronomically dark sky (Sun below −18°) at the
// bottom, around a daylight strip of the span. Nothing for an empty span.
struct NightAltitudeStripPainter {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  std::int64_t sunsetMs = 0;
  std::int64_t sunriseMs = 0;

  // The Moon-up and core-visible runs over 181 samples of the span.
  struct Lanes {
    std::vector<NightStripSegment> moonUp;
    std::vector<NightStripSegment> coreVisible;
  };
  Lanes lanes() const;

  // Paints on a canvas of `size` (about 44 px high) in the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
  bool shouldRepaint(const NightAltitudeStripPainter& old) const;
};

}  // namespace orvane::weather
