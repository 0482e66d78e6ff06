#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

class QCalendarWidget;

namespace orvane::common::inline widgets {

// The date-picker dialog's page: a month calendar limited to first..last
// with the cancel and done buttons (labels given), on the surface colour. Done closes its route with
// the picked date (ISO text), Cancel with null.
class DatePickerPanel : public QWidget {
 public:
  DatePickerPanel(QDate initial, QDate first, QDate last, QString cancelLabel, QString doneLabel,
                  QWidget* parent = nullptr);
  QCalendarWidget* calendar() const { return calendar_; }
  QWidget* doneButton() const { return done_; }
  QWidget* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void restyle();

  QCalendarWidget* calendar_ = nullptr;
  QWidget* done_ = nullptr;
  QWidget* cancel_ = nullptr;
};

// Shows the date picker as an adaptive dialog that a tap outside dismisses,
// over the dates first..last (the initial date held inside them). Completes
// with the picked date, or none when dismissed. The buttons read
// "action_cancel" and "action_done". Throws std::logic_error when
// `context` has no navigator.
QCoro::Task<std::optional<QDate>> showDatePickerDialog(const QWidget* context, QDate initial, QDate first,
                                                       QDate last);

}  // namespace orvane::common::widgets
