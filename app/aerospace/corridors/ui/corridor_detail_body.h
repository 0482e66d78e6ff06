#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::aerospace {

struct CorridorResult;

// The directions of a corridor's two ends as seen from the camera pin (or,
// without one, the controller's stored observer) with the median height
// there: "From Camera: NE (10500 m) → SW (9800 m)". Empty without a point or
// when fewer than two sections lie farther than 0.1 km from it. Follows the
// camera pin; the body it sits in rebuilds it when the controller changes.
class CorridorDirectionLine : public QLabel {
 public:
  CorridorDirectionLine(int index, QWidget* parent = nullptr);

 private:
  void rebuild();

  int index_;
  platform::ListenerHandle pinListener_;
};

// The facts of displayed corridor `index`: its main aircraft type, its
// directions, its passes and daily average (not for a partial analysis), its
// busiest hour in the observer's zone, and the width, altitudes and samples
// of its section nearest the observer, then the button that runs
// `openWindows`. "No supported corridors in this visible sky." when the
// index is out of range or no analysis is loaded. Rebuilt whenever the
// controller changes.
class CorridorDetailBody : public QWidget {
 public:
  CorridorDetailBody(int index, std::function<void()> openWindows, QWidget* parent = nullptr);

  void setIndex(int index);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  int index_;
  std::function<void()> openWindows_;
  QVBoxLayout* column_;
  platform::ListenerHandle controllerListener_;
};

// The text of the busiest hour: "Busiest Time: 23:00–24:00".
QString corridorPeakText(const QWidget* context, int hour);

}  // namespace orvane::aerospace
