#pragma once

#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/clear_sky_window.h"

class QPainter;

namespace orvane::weather {

// The painters of the clear-sky window's night strip. Each holds its window
// by shared pointer: a window is compared by identity, so a freshly computed
// window of equal content still repaints.

// The 132 px strip: hourly columns tinted by the Sun's altitude with their
// cloud layers, the moonlight band, hatching where the models disagree by 25
// points or more, the best clear span as a green bar, dashed sunset and
// sunrise lines and the planning-time marker.
struct WindowTimelinePainter {
  std::shared_ptr<const WeatherWindow> window;
  base::DateTime planningTime{};  // the planning time, or now when none is set

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const WindowTimelinePainter& previous) const;
};

// The 46 px strip of one comparison model: the same sky tint, the model's own
// cloud layers and its clear span.
struct ModelWindowStripPainter {
  std::shared_ptr<const WeatherWindow> window;
  std::string modelId;
  std::optional<base::DateTime> modelWindowStart;
  std::optional<base::DateTime> modelWindowEnd;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ModelWindowStripPainter& previous) const;
};

// The 8 px band of the sky colour in 10-minute steps.
struct WindowSunStripPainter {
  std::shared_ptr<const WeatherWindow> window;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const WindowSunStripPainter& previous) const;
};

// The 16 px axis: a tick and the clock time at every whole hour.
struct WindowTimeAxisPainter {
  double baseFontSize = 14;
  std::shared_ptr<const WeatherWindow> window;
  std::function<std::string(const base::DateTime&)> timeFormatter;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const WindowTimeAxisPainter& previous) const;
};

}  // namespace orvane::weather
