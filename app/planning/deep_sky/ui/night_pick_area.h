#pragma once

#include <QObject>
#include <functional>

#include "planning/deep_sky/core/night_axis_layout.h"

class QWidget;

namespace orvane::planning {

// Picks nights on a chart: every press and drag on the watched widget calls
// back with the night under the pointer's x (nightIndexAtX of the chart's
// current layout). It takes the pointer events of the whole widget.
class NightPickArea : public QObject {
 public:
  NightPickArea(QWidget* chart, std::function<NightAxisLayout()> layout, std::function<void(int)> onSelectNight);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<NightAxisLayout()> layout_;
  std::function<void(int)> onSelectNight_;
};

}  // namespace orvane::planning
