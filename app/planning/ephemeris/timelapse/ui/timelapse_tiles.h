#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orvane::planning {

class TimelapseTab;

// The contents of one summary tile of the timelapse tab.
struct TimelapseTileContent {
  std::string key;  // "ephemeris.timelapse.preset", ...
  QString title;
  QString value;
  QString hint;
  std::function<void()> tap;
};

// The four tiles (preset, start, end, shoot) for the tab's state and the
// planning context, their taps opening the sheets over `context`.
std::vector<TimelapseTileContent> buildTimelapseTiles(TimelapseTab& tab, QWidget* context);

}  // namespace orvane::planning
