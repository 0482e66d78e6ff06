#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"

class QLineEdit;
class QPushButton;

namespace orvane::camera {

class TimeSpinnerField;

// Picks a clock time: hours, minutes and seconds as two-digit fields, with
// AM and PM toggles on the 12-hour clock. Done answers the next moment at
// that time (see timeOfDayAnswer); Cancel answers nothing.
class TimeOfDayDialog final : public QWidget {
 public:
  struct Texts {
    QString title;
    QString cancel;
    QString done;
  };
  // `answer` gets the chosen moment, or none for Cancel.
  TimeOfDayDialog(Texts texts, const base::DateTime& initial, bool use24HourClock,
                  std::function<base::DateTime()> now,
                  std::function<void(std::optional<base::DateTime>)> answer, QWidget* parent = nullptr);

  QLineEdit* hoursField() const { return hours_; }
  QLineEdit* minutesField() const { return minutes_; }
  QLineEdit* secondsField() const { return seconds_; }
  // The columns of the fields with their arrows.
  TimeSpinnerField* hoursSpinner() const { return hoursSpinner_; }
  TimeSpinnerField* minutesSpinner() const { return minutesSpinner_; }
  TimeSpinnerField* secondsSpinner() const { return secondsSpinner_; }
  // None on the 24-hour clock.
  QPushButton* amButton() const { return am_; }
  QPushButton* pmButton() const { return pm_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* doneButton() const { return done_; }
  // Replaces where the answer goes.
  void setAnswer(std::function<void(std::optional<base::DateTime>)> answer) { answer_ = std::move(answer); }

 private:
  void choose(bool pm);

  bool use24HourClock_;
  bool pmSelected_ = false;
  std::function<void(std::optional<base::DateTime>)> answer_;
  TimeSpinnerField* hoursSpinner_;
  TimeSpinnerField* minutesSpinner_;
  TimeSpinnerField* secondsSpinner_;
  QLineEdit* hours_;
  QLineEdit* minutes_;
  QLineEdit* seconds_;
  QPushButton* am_ = nullptr;
  QPushButton* pm_ = nullptr;
  QPushButton* cancel_;
  QPushButton* done_;
};

// Shows the time-of-day dialog over `context` titled `title`, filled from
// `initial` on the device's clock format; the chosen moment, or none when
// cancelled or dismissed.
QCoro::Task<std::optional<base::DateTime>> pickTimeOfDay(const QWidget* context, base::DateTime initial,
                                                          QString title);

}  // namespace orvane::camera
