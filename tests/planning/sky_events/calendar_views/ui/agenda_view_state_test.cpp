/*
 * Drives the agenda's loading in both directions against a fake event source and checks which days
 * are kept, in what order, and which days the source was asked for. A load walks day by day from
 * the start day, or from the edge of the days already kept, awaits the rows of each day and adds
 * the plans, and leaves out days that end up empty. The model remembers the days it has asked for
 * until it is reset. The last test covers the step that flattens kept days into headers and items.
 */
#include "planning/sky_events/calendar_views/agenda_view_state.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::runTask;

// Only the type and local time are set, as the tests tell entries apart by nothing else.
SkyEventEntry entryAt(EventType type, base::CalendarDate d, int hour, int minute = 0) {
  SkyEventEntry e;
  e.type = type;
  e.time = {d.year, d.month, d.day, hour, minute};
  return e;
}

DayRow sunrise(base::CalendarDate d, int hour) { return SunMoonEventRow{entryAt(EventType::Sunrise, d, hour), {}, {}, {}, false}; }
DayRow moonrise(base::CalendarDate d, int hour) { return SunMoonEventRow{entryAt(EventType::Moonrise, d, hour), {}, {}, {}, false}; }

// An event source of fixed rows per day key that counts what it is asked and
// can fail on one day.
struct FakeSource {
  std::map<std::int64_t, std::vector<DayRow>> rows;
  std::vector<std::int64_t> asked;
  std::optional<std::int64_t> failOn;

  AgendaViewState::EventSource source() {
    // The lambda holds a pointer to the fake, so the fake must outlive each model built on it; the
    // tests declare it first.
    return [this](base::CalendarDate day) -> QCoro::Task<std::vector<DayRow>> {
      // The day is recorded before the possible throw, so a failing day counts as asked too.
      asked.push_back(day.dayKey());
      // An empty failOn equals no key, so by default nothing fails. The throw happens inside a
      // coroutine and reaches the caller when the task is awaited.
      if (failOn == day.dayKey()) throw std::runtime_error("no rows for " + day.isoText());
      auto found = rows.find(day.dayKey());
      co_return found == rows.end() ? std::vector<DayRow>{} : found->second;
    };
  }
};

std::vector<std::int64_t> keysOf(const std::vector<AgendaDay>& days) {
  std::vector<std::int64_t> keys;
  for (const auto& d : days) keys.push_back(d.day.dayKey());
  return keys;
}

constexpr base::CalendarDate kStart{2025, 3, 10};

TEST(AgendaViewState, QuietDaysAreLeftOutAndABatchStopsOnceItHoldsMoreThanTwentyItems) {
  FakeSource fake;
  // Seven items every other day from the start day on.
  for (int i = 0; i < 40; i += 2) {
    const base::CalendarDate d = kStart.addDays(i);
    fake.rows[d.dayKey()] = std::vector<DayRow>(7, sunrise(d, 6));
  }
  AgendaViewState model(fake.source(), {}, kStart);
  runTask(model.loadAgendaForward());
  // 7 + 7 + 7 = 21 > 20: the third kept day ends the batch.
  EXPECT_EQ(keysOf(model.forwardDays()), (std::vector<std::int64_t>{20250310, 20250312, 20250314}));
  // The three kept days lie at offsets 0, 2 and 4, and the two quiet days between them were asked
  // for as well.
  EXPECT_EQ(fake.asked.size(), 5u);
  runTask(model.loadAgendaForward());
  // The next batch starts after the last kept day.
  EXPECT_EQ(keysOf(model.forwardDays()).back(), 20250320);
  EXPECT_EQ(fake.asked[5], 20250315);
}

TEST(AgendaViewState, ABatchTriesFortyFiveDaysAndAsksNoDayTwice) {
  FakeSource fake;
  // A single row never fills a batch, so only the limit of 45 tried days can end it.
  fake.rows[kStart.addDays(-3).dayKey()] = {sunrise(kStart.addDays(-3), 6)};
  AgendaViewState model(fake.source(), {}, kStart);
  runTask(model.loadAgendaBackward());
  EXPECT_EQ(keysOf(model.backwardDays()), std::vector<std::int64_t>{kStart.addDays(-3).dayKey()});
  EXPECT_EQ(fake.asked.size(), 45u);
  EXPECT_EQ(fake.asked.front(), kStart.addDays(-1).dayKey());
  EXPECT_EQ(fake.asked.back(), kStart.addDays(-45).dayKey());
  fake.asked.clear();
  // The next batch starts before the kept day: 42 of its 45 days were asked already.
  runTask(model.loadAgendaBackward());
  // This batch covers offsets -4 to -48. Those up to -45 were asked before, which leaves -46, -47
  // and -48.
  EXPECT_EQ(fake.asked.size(), 3u);
  EXPECT_EQ(fake.asked.front(), kStart.addDays(-46).dayKey());
  EXPECT_EQ(model.backwardDays().size(), 1u);
  // After a reset every day may be asked again.
  model.resetAgenda(kStart);
  fake.asked.clear();
  runTask(model.loadAgendaBackward());
  EXPECT_EQ(fake.asked.size(), 45u);
}

TEST(AgendaViewState, EarlierDaysAreKeptAscendingInFrontOfThoseAlreadyThere) {
  FakeSource fake;
  // Eight rows a day make 8 + 8 = 16 after two days and 24 after three, so each batch keeps three
  // days. They are found newest first but must be stored oldest first.
  for (int i = 1; i <= 60; ++i) {
    const base::CalendarDate d = kStart.addDays(-i);
    fake.rows[d.dayKey()] = std::vector<DayRow>(8, sunrise(d, 6));
  }
  AgendaViewState model(fake.source(), {}, kStart);
  runTask(model.loadAgendaBackward());
  EXPECT_EQ(keysOf(model.backwardDays()), (std::vector<std::int64_t>{20250307, 20250308, 20250309}));
  runTask(model.loadAgendaBackward());
  EXPECT_EQ(keysOf(model.backwardDays()),
            (std::vector<std::int64_t>{20250304, 20250305, 20250306, 20250307, 20250308, 20250309}));
}

// The start day has only events and the next day only a plan, so each filter shows whether a day
// left with nothing disappears.
TEST(AgendaViewState, TheFilterDropsRowsAndPlansAndADayOfOnlyPlansWithThem) {
  FakeSource fake;
  fake.rows[kStart.dayKey()] = {sunrise(kStart, 6), moonrise(kStart, 20)};
  int planCalls = 0;
  const base::CalendarDate planDay = kStart.addDays(1);
  AgendaViewState::PlansOfDay plans = [&](const base::CalendarDate& day) {
    ++planCalls;
    std::vector<AgendaPlanRow> rows;
    if (day == planDay) rows.push_back({{day.year, day.month, day.day, 9}, {}});
    return rows;
  };
  struct Case {
    const char* name;
    std::optional<std::set<AgendaFilterKind>> filter;
    std::vector<std::int64_t> days;
    std::size_t startEvents;
  };
  const std::vector<Case> cases = {
      {"no filter", std::nullopt, {20250310, 20250311}, 2},
      {"moon only", std::set{AgendaFilterKind::moon}, {20250310}, 1},
      {"plans only", std::set{AgendaFilterKind::plan}, {20250311}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case starts with no remembered days, so the shared fake is asked
    // afresh. The filter is set before loading because it decides what a batch keeps.
    AgendaViewState model(fake.source(), plans, kStart);
    model.setFilter(c.filter);
    planCalls = 0;
    runTask(model.loadAgendaForward());
    EXPECT_EQ(keysOf(model.forwardDays()), c.days);
    // With only plans allowed the start day is gone and the front is the next day, so the event
    // count is checked only where the start day was kept.
    if (!model.forwardDays().empty() && model.forwardDays().front().day == kStart) {
      EXPECT_EQ(model.forwardDays().front().events.size(), c.startEvents);
    }
    if (c.filter && !c.filter->count(AgendaFilterKind::plan)) {
      // When plans are filtered out, the plan callback is not called at all, rather than called
      // and its rows thrown away.
      EXPECT_EQ(planCalls, 0);
    }
  }
}

TEST(AgendaViewState, AFailingSourceEndsTheBatchDropsItsDaysAndLetsTheNextOneRun) {
  FakeSource fake;
  fake.rows[kStart.dayKey()] = {sunrise(kStart, 6)};
  // The start day's row is found before the failure at offset 2, so the empty list below shows
  // that the whole batch is discarded, not just the failing day.
  fake.failOn = kStart.addDays(2).dayKey();
  AgendaViewState model(fake.source(), {}, kStart);
  EXPECT_THROW(runTask(model.loadAgendaForward()), std::runtime_error);
  EXPECT_TRUE(model.forwardDays().empty());
  // The busy flag must be cleared on the failing path too, or the next load could not run.
  EXPECT_FALSE(model.forwardBusy());
  fake.failOn.reset();
  fake.rows[kStart.addDays(5).dayKey()] = {sunrise(kStart.addDays(5), 6)};
  runTask(model.loadAgendaForward());
  // The days asked before yield nothing now: only the later one is kept.
  EXPECT_EQ(keysOf(model.forwardDays()), std::vector<std::int64_t>{kStart.addDays(5).dayKey()});
}

TEST(AgendaViewState, EntriesPutEachDaysHeaderFirstAndItsItemsInTimeOrder) {
  // The events are given out of order, 18:00 before 7:00, and the plan at 12:00 sits in a separate
  // list, so the expected order needs both lists merged by time.
  AgendaDay day{kStart, {sunrise(kStart, 18), moonrise(kStart, 7)}, {}};
  day.plans.push_back({{2025, 3, 10, 12}, {}});
  const std::vector<AgendaDay> days{day};
  const auto entries = agendaEntriesOf(days);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].header);
  EXPECT_EQ(std::get<SunMoonEventRow>(*entries[1].event).entry.type, EventType::Moonrise);
  EXPECT_NE(entries[2].plan, nullptr);
  EXPECT_EQ(std::get<SunMoonEventRow>(*entries[3].event).entry.type, EventType::Sunrise);
}

}  // namespace
}  // namespace orvane::planning
