#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "map/painters/heading_tape_painter.h"
#include "map/pins/core/aim_direction.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::map {

class AimDirectionTape;

// Sets an azimuth (degrees, 0 north, clockwise) with one finger: a compass
// tape that is dragged, flung or tapped, with the value written large on
// top; a tap on the middle opens a dialog to type it. onChange hears every
// value while the tape moves; onCommit the value to keep once a gesture or
// an entry ends. A dial removed during a drag or fling commits the value
// reached once more after the current frame.
class AimDirectionDial : public QWidget {
 public:
  static constexpr int kTapeHeight = 66;

  AimDirectionDial(double value, std::function<void(double)> onChange, std::function<void(double)> onCommit,
                   QWidget* parent = nullptr);
  ~AimDirectionDial() override;

  double value() const { return value_; }
  bool isDragging() const { return dragging_; }
  bool isFlinging() const { return flingTicker_.active(); }
  // Shows a new value from outside (no callbacks), unless the user is moving the tape.
  void setExternalValue(double value);

  AimDirectionTape* tape() const { return tape_; }

  // The gestures of the tape, in its coordinates (also what tests drive).
  void tapDown();
  void tapUp(double x);
  void dragStart();
  void dragUpdate(double dx);
  void dragEnd(double velocity);
  void dragCancel();

  // Stops a running fling (committing), then asks for a typed value in a
  // dialog; a number, while the dial is still shown, becomes the value.
  void openDirectionEntry();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void set(double value);
  void commit();
  void stopFling();
  void startFling(double degreesPerSecond);
  static QCoro::Task<> runDirectionEntry(QPointer<AimDirectionDial> dial, double start);

  double value_ = 0;
  bool dragging_ = false;
  std::function<void(double)> onChange_;
  std::function<void(double)> onCommit_;
  QLabel* title_ = nullptr;
  AimDirectionTape* tape_ = nullptr;
  platform::ui::GestureTracker* gestures_ = nullptr;
  platform::ListenerHandle flingTicker_;
  platform::ui::AnimationClock::Time flingStart_{0};
  std::optional<FrictionSimulation> fling_;
};

// The tape area: the faint edge lines, the heading tape, its centre mark and
// the value text.
class AimDirectionTape : public QWidget {
 public:
  explicit AimDirectionTape(AimDirectionDial* dial);
  void setValue(double value);
  double value() const { return value_; }
  // The rectangle of the value text, tape coordinates.
  QRectF valueTextRect() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The compass tape it draws: the heading tape for its value and width.
  HeadingTapePainter headingTape() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont valueFont() const;
  double value_ = 0;
};

}  // namespace orvane::map
