#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

// The opacity of the event toast at animation value t (0..1): fades in over
// the first 15 %, stays, and fades out over the last 40 %.
double eventToastOpacity(double t);
// How far the toast has risen (0..190 px) at animation value t.
double eventToastRise(double t);

// A short note rising from the date-time panel after a jump to a sky event:
// a pill with the event time and label that starts 14 px above the anchor y
// (overlay coordinates), rises by 190 px and fades over 2.6 s, then runs its
// completion action. It fills its overlay and lets every pointer event
// through.
class EventToast : public QWidget {
 public:
  static constexpr int kDurationMs = 2600;

  EventToast(QString text, double anchorY, std::function<void()> onDone, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  double anchorY() const { return anchorY_; }
  double value() const { return animation_.value(); }
  // The pill's box at the current value, in the toast's coordinates.
  QRectF pillRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  double anchorY_;
  std::function<void()> onDone_;
  platform::ui::Animation animation_;
  platform::ListenerHandle valueListener_;
  platform::ListenerHandle statusListener_;
};

// Shows the toast for an event in the overlay above `context`: the event time
// by the clock format, two spaces and the label, rising from the top of
// `context` when it is laid out (else from 55 % of the overlay's height).
// Nothing without an overlay. Several toasts may show at once.
void showEventToast(QWidget* context, const QString& label, const base::DateTime& eventTime);

}  // namespace orvane::home
