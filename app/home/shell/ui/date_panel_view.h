#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::home {

// What the date-time panel shows of its host's state: the level (0 fully
// open .. 4 collapsed) and slider position (0 .. 1), both as animated, and
// the arrow (0 collapsed, 2 fully open, 1 between).
struct DatePanelValues {
  double level = 4;
  double position = 0;
  int arrowState = 0;
  bool operator==(const DatePanelValues&) const = default;
};

// What the panel calls on its host, in this order: the step arrows, the drags
// of its handle (the level), the handle tap, and the drags of its slider row
// (the position). Deltas are vertical pixels, velocities px/s; either may be
// absent (0).
struct DatePanelCallbacks {
  std::function<void()> stepUp{};
  std::function<void()> stepDown{};
  std::function<void()> levelDragStart{};
  std::function<void(std::optional<double> delta)> levelDragUpdate{};
  std::function<void(std::optional<double> velocity)> levelDragEnd{};
  std::function<void()> handleTap{};
  std::function<void()> positionDragStart{};
  std::function<void(std::optional<double> delta)> positionDragUpdate{};
  std::function<void(std::optional<double> velocity)> positionDragEnd{};
};

// `callbacks` with every call dropped once `alive` is false or gone. A host
// hands these to its panel: the panel ends a drag it forwarded from queued
// work (its disposal, a lifted pointer), which may run after the host went.
DatePanelCallbacks whileHostAlive(std::weak_ptr<const bool> alive, DatePanelCallbacks callbacks);

// The date-time panel as its host holds it: it is told the values to show
// whenever they change, and sizes itself (its height hint) to its content.
class DatePanelView : public QWidget {
 public:
  using QWidget::QWidget;
  virtual void setHostValues(const DatePanelValues& values) = 0;
};

}  // namespace orvane::home
