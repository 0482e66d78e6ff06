#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "base/wall_clock.h"
#include "planning/sky_events/calendar_views/agenda_view_state.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::planning {

class AgendaDayHeader;
class AgendaNavigationPad;
class DayRowCard;

// What builds a day view.
struct DayAgendaConfig {
  AgendaViewState::EventSource eventSource;
  AgendaViewState::PlansOfDay plansOfDay;
  // The day the agenda opens on, with the time of day to highlight (a
  // display-zone wall clock).
  base::WallClock initialDate;
  std::function<void(const DayRow& event)> onEventTap;
  // The calendar page's agenda filter; none shows everything.
  std::optional<std::set<AgendaFilterKind>> agendaFilter;
  // The calendar page's syncDayFromAgenda, in the workspace split only.
  std::function<void(const base::CalendarDate& day)> syncDayFromAgenda;
  // The current wall clock of the selected display zone.
  std::function<base::WallClock()> now;
};

// The events view of the astronomy calendar: one endless list of days, each
// with something to show as a date header and its events and plans in time
// order; a pinned header with the day at the top, a pad to step a day back or
// forward or to today, and event cards that mark the tapped event.
class DayAgendaView : public QWidget {
 public:
  // How near an end (logical pixels) the reader comes before more days load.
  static constexpr int kLoadMargin = 600;

  explicit DayAgendaView(DayAgendaConfig config, QWidget* parent = nullptr);
  ~DayAgendaView() override;

  AgendaViewState& model() { return *model_; }
  bool ready() const { return ready_; }
  base::CalendarDate navigationDay() const { return model_->startDay(); }
  const std::optional<base::CalendarDate>& pinnedDay() const { return pinnedDay_; }
  const base::WallClock& highlightTime() const { return highlight_; }
  // The cards shown now, top to bottom.
  std::vector<DayRowCard*> cards() const;
  QScrollArea* scrollArea() const { return scroll_; }
  AgendaNavigationPad* pad() const { return pad_; }
  // Scroll offset from the start day's header (negative into earlier days).
  int scrollOffset() const;

  // Resets the agenda at `day` and loads around it.
  QCoro::Task<> jumpToDay(base::CalendarDate day);
  void showPreviousDay();
  void showNextDay();
  void returnAgendaToNow();
  // A new filter from the page: kept, and once ready the agenda reloads.
  void setAgendaFilter(std::optional<std::set<AgendaFilterKind>> filter);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<> agendaFirstLoad();
  void rebuild();
  void tapEvent(const DayRow& row);
  void scrolled();
  void schedulePinnedUpdate();
  void updatePinned();
  std::optional<base::CalendarDate> dayAtTop() const;
  void placeOverlays();

  DayAgendaConfig config_;
  std::unique_ptr<AgendaViewState> model_;
  bool ready_ = false;
  bool pinnedPending_ = false;
  std::optional<base::CalendarDate> pinnedDay_;
  std::optional<base::CalendarDate> lastReported_;
  base::WallClock highlight_;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  // Where the start day's header sits in the list, and the header itself.
  int startOffset_ = 0;
  QPointer<QWidget> startHeader_;
  void scrollToStart();
  // The list's height for its rows at the viewport's width.
  int listHeightNeeded() const;
  // How far a re-wrap moved the start day's header since the queued shift.
  int pendingShift_ = 0;
  std::vector<std::pair<QWidget*, base::CalendarDate>> rows_;
  QWidget* progress_ = nullptr;
  QWidget* empty_ = nullptr;
  AgendaDayHeader* pinned_ = nullptr;
  AgendaNavigationPad* pad_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A date line of the agenda; drawn pinned it covers what scrolls under it.
class AgendaDayHeader : public QWidget {
 public:
  AgendaDayHeader(QString text, bool pinned, QWidget* parent = nullptr);
  void setText(QString text);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool pinned_;
};

// The pad of the day view: up arrow, my-location and down arrow on a raised card.
class AgendaNavigationPad : public QWidget {
 public:
  AgendaNavigationPad(std::function<void()> up, std::function<void()> today, std::function<void()> down,
                      QWidget* parent = nullptr);
  QWidget* upButton() const { return up_; }
  QWidget* todayButton() const { return today_; }
  QWidget* downButton() const { return down_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* up_;
  QWidget* today_;
  QWidget* down_;
};

}  // namespace orvane::planning
