#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "base/date_time.h"

class QPainter;
class QSizeF;
class QWidget;

namespace orvane::common::inline widgets {

// The hour ticks of a strip from `start` to `end` (wall-clock times): whole
// hours from the first one not before the start, every 1, 2 or 3 hours for
// spans up to 4, up to 8 and above 8 hours (counted from the start's hour),
// and the end itself unless the last tick lies within 31 minutes of it.
std::vector<base::DateTime> daylightStripTicks(const base::DateTime& start, const base::DateTime& end);

// A day-light time strip: a bar coloured by the Sun's altitude over the span
// with hour ticks and their labels under it. Times are wall-clock times of the
// display zone; zoneSamples' first pair (wall clock, instant) gives the offset
// to instants.
struct DaylightStripPainter {
  base::DateTime end{};
  double baseFontSize = 14;
  std::vector<std::pair<base::DateTime, base::DateTime>> zoneSamples{};
  base::DateTime start{};
  double latitude = 0;
  double longitude = 0;
  std::function<QString(const base::DateTime&)> tickLabel{};

  // Paints on a canvas of `size`, in the colours of the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

}  // namespace orvane::common::widgets
