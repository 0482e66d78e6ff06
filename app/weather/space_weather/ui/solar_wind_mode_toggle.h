#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "weather/space_weather/core/solar_wind_card_series.h"

namespace orvane::weather {

// The observed / propagated switch of the solar wind card: two segments in a
// rounded box, the current one tinted in the accent colour with a bold accent
// label; the tint slides to a new mode in 140 ms. A tap on the other segment
// calls `onSelect` with its mode.
class SolarWindModeToggle : public QWidget {
 public:
  SolarWindModeToggle(QString observedLabel, QString propagatedLabel, SolarWindMode mode,
                      std::function<void(SolarWindMode)> onSelect, QWidget* parent = nullptr);

  SolarWindMode mode() const { return mode_; }
  // Shows `mode` as current; the tint slides there.
  void setMode(SolarWindMode mode);
  // The segment of `mode`, in the toggle's coordinates.
  QRect segmentRect(SolarWindMode mode) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString observedLabel_;
  QString propagatedLabel_;
  SolarWindMode mode_;
  std::function<void(SolarWindMode)> onSelect_;
  platform::ui::Animation slide_;  // 0: observed tinted, 1: propagated
  platform::ListenerHandle slideListener_;
};

}  // namespace orvane::weather
