#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/calendar_date.h"
#include "base/wall_clock.h"
#include "planning/sky_events/core/day_row.h"

namespace orvane::planning {

// One of the user's plans on a day of the agenda: its time (for the order)
// and the view that draws it.
struct AgendaPlanRow {
  base::WallClock time;
  std::function<QWidget*(QWidget* parent)> rowBuilder;
};

// A day of the agenda with something to show: its rows in the source's order
// and its plans.
struct AgendaDay {
  base::CalendarDate day;
  std::vector<DayRow> events;
  std::vector<AgendaPlanRow> plans;
  std::size_t itemCount() const { return events.size() + plans.size(); }
};

// One line of the agenda: a day's header, or one of its events or plans.
struct AgendaEntry {
  base::CalendarDate day;
  bool header = false;
  const DayRow* event = nullptr;
  const AgendaPlanRow* plan = nullptr;
};

// The entries of a list of days, ascending: each day's header, then its
// events and plans by time (events first at equal times, each group in its
// own order). The entries point into `days`.
std::vector<AgendaEntry> agendaEntriesOf(const std::vector<AgendaDay>& days);

// The days of an endless agenda: a list from the start day onwards and a
// list of the days before it, filled in batches as the reader nears an end.
// A batch walks day by day, asking each day once until the agenda is reset,
// and stops once its days hold more than 20 events and plans or 45 days were
// tried; its days are added in one step at its end. One batch per direction
// runs at a time. Used on the UI loop; the model must outlive its batches'
// callers only as far as `isShown` says (a gone view drops their results).
class AgendaViewState {
 public:
  static constexpr std::size_t kBatchItems = 20;
  static constexpr int kBatchDays = 45;

  // The rows of a day from the event source.
  using EventSource = std::function<QCoro::Task<std::vector<DayRow>>(base::CalendarDate day)>;
  using PlansOfDay = std::function<std::vector<AgendaPlanRow>(const base::CalendarDate& day)>;

  AgendaViewState(EventSource source, PlansOfDay plans, base::CalendarDate startDay);
  ~AgendaViewState();
  AgendaViewState(const AgendaViewState&) = delete;
  AgendaViewState& operator=(const AgendaViewState&) = delete;

  const std::vector<AgendaDay>& forwardDays() const { return later_; }
  const std::vector<AgendaDay>& backwardDays() const { return earlier_; }
  base::CalendarDate startDay() const { return start_; }
  bool backwardBusy() const;
  bool forwardBusy() const;
  const std::set<std::int64_t>& loadedDays() const { return requested_; }

  // The filter from the calendar page; none shows every row and the plans.
  void setFilter(std::optional<std::set<AgendaFilterKind>> filter) { filter_ = std::move(filter); }
  const std::optional<std::set<AgendaFilterKind>>& filter() const { return filter_; }

  // Called after a batch added days.
  std::function<void()> onChanged;

  // Forgets every day and starts again at `day`.
  void resetAgenda(base::CalendarDate day);
  // The day's rows passed through the filter and its plans; none when the
  // day was asked before or holds nothing to show. A failing source fails.
  QCoro::Task<std::optional<AgendaDay>> loadAgendaDay(base::CalendarDate day);
  QCoro::Task<> loadAgendaForward();
  QCoro::Task<> loadAgendaBackward();

 private:
  QCoro::Task<> loadBatch(bool later);

  EventSource source_;
  PlansOfDay plans_;
  base::CalendarDate start_;
  std::vector<AgendaDay> later_;
  std::vector<AgendaDay> earlier_;
  std::set<std::int64_t> requested_;
  std::optional<std::set<AgendaFilterKind>> filter_;
  // Bumped by reset: a batch of an older generation drops its days.
  std::int64_t generation_ = 0;
  std::optional<std::int64_t> laterRunning_;
  std::optional<std::int64_t> earlierRunning_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
