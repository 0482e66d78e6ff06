#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "weather/space_weather/ui/mag_direction_painter.h"

namespace orvane::weather {

// The configuration of the field direction plot.
struct MagDirectionPlotConfig {
  std::vector<TimedValue> lon{};  // degrees
  std::vector<TimedValue> lat{};  // degrees
  platform::ValueNotifier<base::Duration>* window = nullptr;
  std::optional<base::DateTime> planningTime{};  // the pinned time when the card was built
  QString title{};
  QString lonName = QStringLiteral("Lon");
  QString latName = QStringLiteral("Lat");
  std::function<QString(double)> lonFormat{};
  std::function<QString(double)> latFormat{};
};

// The header value "Lon -45.2° / Lat 12.0°N" from the last samples of the
// whole lists; empty when either is empty.
QString magDirectionHeaderValue(const MagDirectionPlotConfig& config);

// Where the interplanetary field points over the window: a header and the
// trail plot, rebuilt when the window or the planning clock changes. Shows
// nothing when the field lists or the window hold too few samples.
class MagDirectionPlot : public QWidget {
 public:
  explicit MagDirectionPlot(MagDirectionPlotConfig config, QWidget* parent = nullptr);

  const MagDirectionPainter& painterInputs() const { return painter_; }

 private:
  class Canvas;

  void rebuildPlot();

  MagDirectionPlotConfig config_;
  base::DateTime now_;
  MagDirectionPainter painter_;
  Canvas* canvas_ = nullptr;
  platform::ListenerHandle windowListener_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::weather
