#pragma once

#include <QWidget>

#include "planning/sky_events/calendar_views/ui/calendar_event_presentation.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

class AstroCalendarState;

// The selected day's panel of the calendar view: for the sky events its long
// date, one card per event and the day's plans (two cards to a row in the
// side-by-side form when 620 or more wide); for the other kinds the data
// source's day details; the loading view while nothing is known; and the
// week/month button over its top right corner. Follows the calendar state.
class CalendarDayDetails : public QWidget {
 public:
  static constexpr int kTwoColumnWidth = 620;

  CalendarDayDetails(AstroCalendarState& state, bool sideBySide, CalendarEventPresentation presentation,
                     QWidget* parent = nullptr);
  ~CalendarDayDetails() override;

  // Rebuilds the content from the state.
  void rebuild();
  QWidget* content() const { return content_; }
  QWidget* weekMonthButton() const { return toggle_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildEventsList(QWidget* parent);
  QWidget* buildLoadingView(QWidget* parent);
  void placeToggle();

  AstroCalendarState& state_;
  bool sideBySide_;
  CalendarEventPresentation presentation_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* toggle_ = nullptr;
  int builtColumns_ = 0;
  platform::ListenerHandle stateListener_;
};

}  // namespace orvane::planning
