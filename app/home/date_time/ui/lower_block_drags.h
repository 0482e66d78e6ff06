#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "platform/ui/animation_clock.h"
#include "platform/ui/velocity_tracker.h"

class QWidget;

namespace orvane::home {

struct DateTimePanelState;

// The mouse drags of a part of the panel's lower block (the time row or the
// position section), seen before the part's own controls see them: a press
// stays the controls' until the pointer moves past the slop; from there on
// the drag is the panel's, and its moves and release no longer reach the
// control under the pointer (a drag that ends on a tappable time does not
// tap it).
//
// On the position section a drag goes to the strip: sideways it scrubs the
// time (or turns the calendar pages when it started on them), up or down it
// moves the slider row. On the time row a drag whose first movement runs up
// or down moves the panel as the handle does; one that runs sideways goes to
// the strip.
class LowerBlockDrags final : public QObject {
 public:
  enum class Part { timeRow, position };

  LowerBlockDrags(QWidget* part, DateTimePanelState& state, Part kind);
  ~LowerBlockDrags() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Phase { idle, pressed, strip, handle };

  bool inPart(QObject* watched) const;
  // Each answers whether the event is the panel's (and no longer the
  // control's under the pointer).
  bool pointerDown(QPointF global);
  bool pointerMove(QPointF global, double slop);
  bool pointerUp(QPointF global);
  void begin(QPointF global);
  void move(QPointF delta);
  void end(QPointF velocity);

  QPointer<QWidget> part_;
  DateTimePanelState& state_;
  Part kind_;
  platform::ui::AnimationClock& clock_;
  platform::ui::VelocityTracker velocity_;
  Phase phase_ = Phase::idle;
  QPointF pressPoint_;
  QPointF lastPoint_;
};

}  // namespace orvane::home
