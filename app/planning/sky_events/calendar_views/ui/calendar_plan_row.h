#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::planning {

// A saved plan of a calendar day: a bookmark and its title on a rounded
// card; a tap opens the plan.
class CalendarPlanRowView : public QWidget {
 public:
  CalendarPlanRowView(CalendarPlanRow plan, std::function<void(const std::string& planId)> open,
                      QWidget* parent = nullptr);

  const CalendarPlanRow& plan() const { return plan_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CalendarPlanRow plan_;
  std::function<void(const std::string&)> open_;
};

}  // namespace orvane::planning
