#pragma once

#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace orvane::common::inline widgets {

// A clock dial that picks the hour (00-11 on the outer ring, 12-23 on the
// inner one) and then the minute (the outer ring, one minute per 6°).
class TimeDial : public QWidget {
 public:
  enum class Mode { hour, minute };

  explicit TimeDial(QTime initial, QWidget* parent = nullptr);
  QTime time() const { return time_; }
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // Where `value` (an hour, or a minute) sits on the dial in `mode`, in the
  // dial's coordinates.
  QPointF pointFor(Mode mode, int value) const;
  // Called after every pick.
  std::function<void()> onChanged;

  QSize sizeHint() const override { return {280, 280}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double outerRadius() const;
  double innerRadius() const;
  void pickAt(QPointF at);

  QTime time_;
  Mode mode_ = Mode::hour;
};

// The time-picker dialog's page: the picked time as HH:MM (tapping either
// part switches the dial), the dial, and the cancel and done buttons (labels
// given). Done closes its route with the time ("HH:mm"), Cancel with null.
class TimePickerPanel : public QWidget {
 public:
  TimePickerPanel(QTime initial, QString cancelLabel, QString doneLabel, QWidget* parent = nullptr);
  TimeDial* dial() const { return dial_; }
  QWidget* doneButton() const { return done_; }
  QWidget* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TimeDial* dial_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* done_ = nullptr;
  QWidget* cancel_ = nullptr;
};

// Receives the picker's page and returns the view to show instead (e.g. the
// page inside a themed frame).
using TimePickerWrapper = std::function<QWidget*(QWidget* picker)>;

// Shows the time picker in dial mode as an adaptive dialog that a tap outside
// dismisses; `wrapper`, when given, wraps its page. Completes with the picked
// time of day (whole minutes), or none when dismissed. The buttons read
// "action_cancel" and "action_done". Throws std::logic_error when `context`
// has no navigator.
QCoro::Task<std::optional<QTime>> showTimeOfDayPicker(const QWidget* context, QTime initial,
                                                      TimePickerWrapper wrapper = {});

}  // namespace orvane::common::widgets
