#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar/ui/calendar_presentation.h"

namespace orvane::planning {

// The text of the filter row: all kinds on, none on, the one kind that is on,
// or how many are on.
QString agendaFilterSummary(const AstroCalendarState& state, const CalendarPresentation& presentation,
                            const QWidget* context);

// The filter row of the events view: a bordered capsule with the filter icon,
// the summary (at most two lines) and a drop-down arrow; a tap opens the
// filter sheet.
class CalendarFilterButton : public QAbstractButton {
 public:
  CalendarFilterButton(AstroCalendarState& state, CalendarPresentation presentation, std::function<void()> openSheet,
                  QWidget* parent = nullptr);
  void refresh();
  QString summary() const { return summary_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AstroCalendarState& state_;
  CalendarPresentation presentation_;
  QString summary_;
};

// One kind's row of the filter sheet: icon (dimmed while off), label and
// switch; a tap switches the kind.
class CalendarFilterRow : public QAbstractButton {
 public:
  CalendarFilterRow(AgendaFilterKind kind, QString label, QPixmap icon, bool on, QWidget* parent = nullptr);
  AgendaFilterKind kind() const { return kind_; }
  bool isOn() const { return on_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AgendaFilterKind kind_;
  QPixmap icon_;
  bool on_;
};

// The body of the filter sheet: the title bar, "Select all" and "Unselect
// All", and a row per kind. It rebuilds itself after each change it makes.
class AgendaFilterSheetContent : public QWidget {
 public:
  // Texts are read in the language of `textContext` (the page that opens it).
  AgendaFilterSheetContent(AstroCalendarState& state, CalendarPresentation presentation, const QWidget* textContext,
                           QWidget* parent = nullptr);
  void rebuild();
  QAbstractButton* selectAllButton() const { return selectAll_; }
  QAbstractButton* unselectAllButton() const { return unselectAll_; }
  const std::vector<CalendarFilterRow*>& rows() const { return rows_; }

 private:
  AstroCalendarState& state_;
  CalendarPresentation presentation_;
  QPointer<const QWidget> textContext_;
  QAbstractButton* selectAll_ = nullptr;
  QAbstractButton* unselectAll_ = nullptr;
  std::vector<CalendarFilterRow*> rows_;
  QWidget* body_ = nullptr;
};

// Shows the filter sheet over the page.
void openAgendaFilterSheet(QWidget* context, AstroCalendarState& state, const CalendarPresentation& presentation);

}  // namespace orvane::planning
