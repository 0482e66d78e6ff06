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

namespace orvane::common::inline widgets {
class CalendarStepButtons;
class SectionHeaderLabel;
}  // namespace orvane::common::widgets

namespace orvane::planning {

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

// The events view of the astronomy calendar, the sky event list: one endless
// list of days around the anchor day (earlier days grow upward, later ones
// downward), each with something to show as a date header and its events and
// plans in time order; a sticky section header with the day at the top, the
// step buttons (a day back, today, a day forward) and event cards that mark
// the tapped event. Until the first load ends it shows only a progress
// indicator, with no day at all the empty view. An enclosing
// SkyEventListFrame places the list and the buttons; without one the buttons
// float 12 px from the right and bottom edges.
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
  common::CalendarStepButtons* stepButtons() const { return pad_; }
  common::SectionHeaderLabel* stickyHeader() const { return pinned_; }
  QWidget* progressView() const { return progress_; }
  QWidget* emptyView() const { return empty_; }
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
  // Lays the list out again from the model's days.
  void buildSkyEventList();
  void tapEvent(const DayRow& row);
  void scrolled();
  void schedulePinnedUpdate();
  void updatePinned();
  std::optional<base::CalendarDate> dayAtTop() const;
  void placeOverlays();
  // The list and the sticky header over its top edge, wherever the pane is.
  void placeListPane();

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
  // The scrolling list with the sticky header over its top edge.
  QWidget* listPane_ = nullptr;
  // What an enclosing frame made of the list and the buttons, once.
  QPointer<QWidget> framed_;
  bool frameLooked_ = false;
  common::SectionHeaderLabel* pinned_ = nullptr;
  common::CalendarStepButtons* pad_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
