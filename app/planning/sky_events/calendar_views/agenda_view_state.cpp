/*
 * Loads an endless agenda in batches and flattens its days into lines. loadBatch walks away from
 * the start day, awaits loadAgendaDay for each date, and joins the days it kept to later_ or
 * earlier_ before calling onChanged. Both lists stay ascending by date. A reset or the destructor
 * can run while a batch is suspended, so it checks alive_ and generation_ after each day.
 */
#include "planning/sky_events/calendar_views/agenda_view_state.h"

#include <algorithm>

namespace orvane::planning {

std::vector<AgendaEntry> agendaEntriesOf(const std::vector<AgendaDay>& days) {
  std::vector<AgendaEntry> entries;
  for (const AgendaDay& day : days) {
    entries.push_back({day.day, true, nullptr, nullptr});
    std::vector<AgendaEntry> items;
    for (const DayRow& row : day.events) items.push_back({day.day, false, &row, nullptr});
    for (const AgendaPlanRow& plan : day.plans) items.push_back({day.day, false, nullptr, &plan});
    const auto timeOf = [](const AgendaEntry& e) -> const base::WallClock& {
      return e.event ? dayRowTime(*e.event) : e.plan->time;
    };
    // Events were pushed before plans, so the stable sort keeps them first at equal times.
    std::stable_sort(items.begin(), items.end(), [&](const AgendaEntry& a, const AgendaEntry& b) {
      return compareWallClocks(timeOf(a), timeOf(b)) < 0;
    });
    entries.insert(entries.end(), items.begin(), items.end());
  }
  return entries;
}

AgendaViewState::AgendaViewState(EventSource source, PlansOfDay plans, base::CalendarDate startDay)
    : source_(std::move(source)), plans_(std::move(plans)), start_(startDay) {}

// Each batch holds its own reference to this flag, so it can still read it once the object is
// gone.
AgendaViewState::~AgendaViewState() { *alive_ = false; }

// A mark from before a reset no longer matches, so the agenda counts as idle at once.
bool AgendaViewState::backwardBusy() const { return earlierRunning_ == generation_; }
bool AgendaViewState::forwardBusy() const { return laterRunning_ == generation_; }

void AgendaViewState::resetAgenda(base::CalendarDate day) {
  // The filter survives a reset; only the days and the record of asked dates go.
  ++generation_;
  start_ = day;
  later_.clear();
  earlier_.clear();
  requested_.clear();
}

QCoro::Task<std::optional<AgendaDay>> AgendaViewState::loadAgendaDay(base::CalendarDate day) {
  // Marks the day before awaiting, so an overlapping call cannot ask for it again.
  if (!requested_.insert(day.dayKey()).second) co_return std::nullopt;
  // Copied before the await, after which no member is touched: the object may be gone by then.
  const auto filter = filter_;
  auto plans = plans_;
  std::vector<DayRow> rows = co_await source_(day);
  AgendaDay result{day, {}, {}};
  for (DayRow& row : rows) {
    if (!filter || filter->count(agendaFilterKindOfRow(row))) result.events.push_back(std::move(row));
  }
  if ((!filter || filter->count(AgendaFilterKind::plan)) && plans) result.plans = plans(day);
  if (result.itemCount() == 0) co_return std::nullopt;
  co_return result;
}

QCoro::Task<> AgendaViewState::loadAgendaForward() { return loadBatch(true); }
QCoro::Task<> AgendaViewState::loadAgendaBackward() { return loadBatch(false); }

QCoro::Task<> AgendaViewState::loadBatch(bool later) {
  std::optional<std::int64_t>& running = later ? laterRunning_ : earlierRunning_;
  if (running == generation_) co_return;
  const std::int64_t generation = generation_;
  running = generation;
  const std::shared_ptr<bool> alive = alive_;
  // With empty lists and start day 10, forward begins at 10 and backward at 9.
  base::CalendarDate day = later ? (later_.empty() ? start_ : later_.back().day.addDays(1))
                           : (earlier_.empty() ? start_.addDays(-1) : earlier_.front().day.addDays(-1));
  std::vector<AgendaDay> kept;
  std::size_t items = 0;
  try {
    // The limit is tested between days, so 18 items plus a day of 6 ends the batch at 24.
    for (int tried = 0; tried < kBatchDays && items <= kBatchItems; ++tried) {
      std::optional<AgendaDay> loaded = co_await loadAgendaDay(day);
      // Must precede the generation test, which reads a member.
      if (!*alive) co_return;
      if (generation != generation_) break;
      if (loaded) {
        items += loaded->itemCount();
        kept.push_back(std::move(*loaded));
      }
      day = day.addDays(later ? 1 : -1);
    }
  } catch (...) {
    // The batch ends; the days it kept go, and the caller hears why.
    if (*alive && (later ? laterRunning_ : earlierRunning_) == generation) {
      (later ? laterRunning_ : earlierRunning_).reset();
    }
    throw;
  }
  std::optional<std::int64_t>& flag = later ? laterRunning_ : earlierRunning_;
  // After a reset a newer batch may own this mark, so only a matching one is cleared.
  if (flag == generation) flag.reset();
  // Days of an agenda reset meanwhile belong to another start day.
  if (generation != generation_ || kept.empty()) co_return;
  if (later) {
    for (auto& d : kept) later_.push_back(std::move(d));
  } else {
    // Collected as 9, 8, 7, the days must become 7, 8, 9 before going in front.
    std::reverse(kept.begin(), kept.end());
    earlier_.insert(earlier_.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  }
  if (onChanged) onChanged();
}

}  // namespace orvane::planning
