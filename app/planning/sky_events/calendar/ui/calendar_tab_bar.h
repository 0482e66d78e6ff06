#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <vector>

#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::planning {

// The label, icon and legend title of a calendar kind: the sky events' own,
// else its data source's.
QString calendarKindLabel(const AstroCalendarState& state, CalendarKind kind, const QWidget* context);
QString calendarKindDescription(const AstroCalendarState& state, CalendarKind kind, const QWidget* context);
// "<name> Calendar Key" for a kind other than events; the events legend's
// title for the events.
QString calendarKindLegendTitle(CalendarKind kind, const QWidget* context);

// One segment of the kind bar: the kind's icon and label, filled with the
// accent tint and outlined in the accent while it is the current kind.
class CalendarTabChip : public QAbstractButton {
 public:
  CalendarTabChip(CalendarKind kind, QString label, QIcon icon, bool current, QWidget* parent = nullptr);
  CalendarKind kind() const { return kind_; }
  bool isCurrent() const { return current_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CalendarKind kind_;
  bool current_;
};

// The kind bar of the calendar view: a horizontally scrolling row with one
// segment per offered kind, then the round info button that opens the legend
// of the current kind. Rebuilt by the page on each change of the state.
class CalendarTabBar : public QWidget {
 public:
  CalendarTabBar(AstroCalendarState& state, std::function<void()> openLegend, QWidget* parent = nullptr);

  void refresh();
  const std::vector<CalendarTabChip*>& segments() const { return segments_; }
  QAbstractButton* infoButton() const { return info_; }

 private:
  AstroCalendarState& state_;
  QWidget* row_;
  QScrollArea* scroll_;
  std::vector<CalendarTabChip*> segments_;
  QAbstractButton* info_ = nullptr;
};

// The short description of a newly chosen kind under the kind bar: centred,
// dimmed, at most four lines and 760 wide, fading in and out over 160 ms.
class CalendarKindDescription : public QWidget {
 public:
  explicit CalendarKindDescription(AstroCalendarState& state, QWidget* parent = nullptr);
  ~CalendarKindDescription() override;

  void refresh();
  // Whether the description is meant to show now (it may still be fading).
  bool isShown() const { return shown_; }
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AstroCalendarState& state_;
  QString text_;
  bool shown_ = false;
  struct Fade;
  std::unique_ptr<Fade> fade_;
};

}  // namespace orvane::planning
