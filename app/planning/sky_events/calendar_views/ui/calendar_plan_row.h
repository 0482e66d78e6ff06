#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "platform/core/listener_handle.h"

class QToolButton;

namespace orvane::planning {

// A saved plan of a calendar day on a rounded card: the plan icon, the
// title (two lines at most) with a badge of its shots, "Plan" below, the
// reminder bell and the shot's clock time in the display zone. A tap closes
// the calendar page when it is shown and opens the plan; the bell adds the
// shot to the app's own reminders.
class CalendarPlanRowView : public QWidget {
 public:
  using AddReminder = std::function<void(QWidget* context, const CalendarPlanRow& plan)>;

  CalendarPlanRowView(CalendarPlanRow plan, std::function<void(const std::string& planId)> open,
                      AddReminder addReminder = {}, QWidget* parent = nullptr);

  const CalendarPlanRow& plan() const { return plan_; }
  QToolButton* reminderBell() const { return bell_; }
  // The plan has a reminder that is on with a notification still to come.
  bool reminderPending() const { return reminderPending_; }
  // The shot's time of day in the display zone, by the clock format.
  QString shotTimeText() const;
  // The title as drawn, its lines joined by a line feed.
  QString titleLines() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Layout;
  Layout layoutFor(int width) const;
  void refreshBell();

  CalendarPlanRow plan_;
  std::function<void(const std::string&)> open_;
  AddReminder addReminder_;
  QToolButton* bell_ = nullptr;
  bool reminderPending_ = false;
  platform::ListenerHandle reminders_;
};

}  // namespace orvane::planning
