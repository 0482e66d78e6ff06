#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "viewfinder/page/core/aerial_flight_controls.h"

class QTouchEvent;

namespace orvane::viewfinder {

// One on-screen stick of the simulated drone: a 168 × 168 pad whose knob
// follows the pointer that pressed it (up to 55.45 from the centre) and
// reports the stick's output on every move; lifting the pointer brings the
// knob back and reports (0, 0) once. The pointer is the mouse or the first
// finger that touched the pad, so two fingers steer the two sticks at once.
// The four labels sit at its sides, turned with the layout; while steering,
// the speed text of the output shows.
class FlightStick : public QWidget {
 public:
  struct Params {
    std::function<void(StickVector)> onOutput{};
    int quarterTurns = 0;
    AerialStickLabels labels{};
    std::function<QString(StickVector)> labelText{};
  };
  explicit FlightStick(Params params, QWidget* parent = nullptr);

  StickVector knobOffset() const { return knobOffset_; }
  bool isPressed() const { return pressed_; }
  // The speed text shown now, none while the stick rests.
  std::optional<QString> speedText() const;
  QSize sizeHint() const override { return {static_cast<int>(kStickPadSize), static_cast<int>(kStickPadSize)}; }

  // A move of the tracked pointer to (x, y) on the pad.
  void dragStick(QPointF position);
  // The tracked pointer was lifted, or its gesture ended or was cancelled.
  void releaseStick();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The touch events of the pad: the first finger steers, others are ignored.
  void touched(QTouchEvent* event);

  Params params_;
  StickVector knobOffset_{};
  bool pressed_ = false;
  bool tracking_ = false;
  // The finger that steers, while one does.
  std::optional<int> touchPoint_;
};

// The three-position gear switch (94 × 40, "C", "N", "S"): dragging moves its
// knob to the gear under the pointer; the end of the drag reports that gear
// when it differs from the current one. The knob glides to a new place in
// 140 ms, easing out.
class FlightGearSwitch : public QWidget {
 public:
  FlightGearSwitch(AerialFlightGear gear, std::function<void(AerialFlightGear)> onChange, int quarterTurns = 0,
                   QWidget* parent = nullptr);

  void setGear(AerialFlightGear gear);
  AerialFlightGear gear() const { return gear_; }
  std::optional<int> dragIndex() const { return dragIndex_; }
  // The knob's centre along the switch, where it stands now (pixels).
  double knobPosition() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The position along the switch's own axis, whatever its turn.
  double alongSwitch(QPointF position) const;
  void dragTo(QPointF position);
  // Starts the knob's glide to the gear shown now.
  void followShownGear();

  AerialFlightGear gear_;
  std::function<void(AerialFlightGear)> onChange_;
  int quarterTurns_;
  std::optional<int> dragIndex_;
  platform::ui::Animation knob_;
  double knobFrom_ = 0;
  double knobTo_ = 0;
  platform::ListenerHandle knobListening_;
};

}  // namespace orvane::viewfinder
