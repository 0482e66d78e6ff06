#pragma once

#include <QWidget>

namespace orvane::map {

class DayNightLayer;

// An element with no appearance in the home map's stack of layer hosts:
// while it exists the day-night layer counts as in use, and it hands the
// layer the size of the map area (its parent) at every layout. It lays
// itself out at zero size and takes no input. UI thread.
class DayNightHost : public QWidget {
 public:
  explicit DayNightHost(QWidget* mapArea, DayNightLayer* layer = nullptr);
  ~DayNightHost() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void passMapSize();

  DayNightLayer& layer_;
};

}  // namespace orvane::map
