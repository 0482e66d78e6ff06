#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

namespace orvane::common::inline widgets {

// The calendar list's floating step buttons: a column of an upward arrow
// (previous), the "my location" target (today) and a downward arrow (next) on
// a surfaceAlt surface with corner radius 28 and a shadow of elevation 3.
// The arrows carry Qt's own localised tooltips; the middle button has none.
class CalendarStepButtons : public QWidget {
 public:
  CalendarStepButtons(std::function<void()> onPrevious, std::function<void()> onToday, std::function<void()> onNext,
                      QWidget* parent = nullptr);

  QAbstractButton* previousButton() const { return previous_; }
  QAbstractButton* todayButton() const { return today_; }
  QAbstractButton* nextButton() const { return next_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QAbstractButton* previous_ = nullptr;
  QAbstractButton* today_ = nullptr;
  QAbstractButton* next_ = nullptr;
};

}  // namespace orvane::common::widgets
