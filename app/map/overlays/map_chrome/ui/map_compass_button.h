#pragma once

#include <QAbstractButton>

#include "map/state/home_map_camera.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// Draws the compass glyph (a north-pointing needle) into a 22 x 22 square,
// leaning and turning with the map: perspective 0.0015, the tilt about the
// x axis, minus the bearing about the z axis.
class CompassGlyphPainter {
 public:
  explicit CompassGlyphPainter(QColor colour) : colour_(colour) {}
  void paint(QPainter& painter, QPointF centre, double bearingDegrees, double tiltDegrees) const;

 private:
  QColor colour_;
};

// The button that brings a turned or tilted map back to north-up. It takes
// no space while the map is neither. UI thread.
class MapCompassButton : public QAbstractButton {
 public:
  explicit MapCompassButton(QWidget* parent = nullptr, HomeMapCamera& camera = homeMapCamera());
  QSize sizeHint() const override { return {42, 42}; }
  // "North up" in the view's language.
  QString toolTipText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  HomeMapCamera& camera_;
  platform::ListenerHandle orientationListener_;
};

}  // namespace orvane::map
