#pragma once

#include <QWidget>
#include <memory>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// The altitude-over-downrange chart of an ascent track: sunlit stretches in
// the rocket-sunlit colour, the rest dimmed, the last sample and the first
// point the observer sees lit. Repaints for another track object (identity,
// not value) and when the palette changes.
class AscentProfileChart : public QWidget {
 public:
  explicit AscentProfileChart(std::shared_ptr<const RocketAscentTrack> track, QWidget* parent = nullptr);
  void setTrack(std::shared_ptr<const RocketAscentTrack> track);
  const std::shared_ptr<const RocketAscentTrack>& track() const { return track_; }
  // How often the chart has been asked to repaint (for tests of the repaint rule).
  int repaintRequests() const { return repaintRequests_; }
  QSize sizeHint() const override { return QSize(320, 110); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void requestRepaint();

  std::shared_ptr<const RocketAscentTrack> track_;
  platform::ListenerHandle paletteListener_;
  int repaintRequests_ = 0;
};

}  // namespace orvane::aerospace
