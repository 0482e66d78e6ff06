/*
 * Loads and holds one target's year of nights for a sheet, and turns the user's choices into a new
 * year, a selected night or a new planning time. All state sits in a shared record, which the
 * settings listener and the load coroutine reach only through weak pointers. start() must run
 * first: it sets the year that each load uses. Every load passes through reload, which answers
 * from the cache or launches load; both hand a result to apply, which picks the night.
 */
#include "planning/deep_sky/year_visibility_sheet_state.h"

#include <exception>
#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// The planning context is asked only once the home screen state exists; before that the device
// clock stands in.
std::int64_t planningTimeMs() {
  const base::DateTime time = common::isHomeScreenStateCreated()
                                  ? common::PlanningContext::instance().currentPlanningTime()
                                  : base::DateTime::now();
  return time.millisecondsSinceEpoch();
}

}  // namespace

YearVisibilitySheetState::YearVisibilitySheetState(SkyTargetRef target, std::function<void()> rebuild,
                                                   std::function<void()> close)
    : record_(std::make_shared<Record>()) {
  record_->target = std::move(target);
  record_->rebuild = std::move(rebuild);
  record_->close = std::move(close);
}

// Members go in reverse order, so listeners_ is destroyed before record_. A load still waiting
// then finds its weak pointer expired and ends without calling rebuild.
YearVisibilitySheetState::~YearVisibilitySheetState() = default;

// Meant to be called once, since each call adds another listener. The year comes before the load
// because the cache key is built from it.
void YearVisibilitySheetState::start() {
  record_->year = currentYear();
  // A delivery may still reach a listener removed during it: hold the record weakly.
  listeners_.push_back(common::EphemerisSettings::instance().addListener([sheet = std::weak_ptr<Record>(record_)] {
    const std::shared_ptr<Record> record = sheet.lock();
    if (!record) return;
    reload(record);
    // reload itself does not repaint, so the listener does, for a cached result as well as for the
    // loading state.
    if (record->rebuild) record->rebuild();
  }));
  loadYearVisibility(*this);
}

void YearVisibilitySheetState::apply(Record& record, YearVisibilityPtr visibility) {
  record.visibility = std::move(visibility);
  // Cleared before the null check, so that an index into the previous year's nights cannot outlive
  // them.
  record.selectedNight.reset();
  if (!record.visibility) return;
  record.selectedNight = nightIndexAt(*record.visibility, planningTimeMs());
  if (!record.selectedNight && !record.visibility->bestWeeks.empty()) {
    record.selectedNight = record.visibility->bestWeeks.front().bestNight;
  }
}

// Holds no strong pointer while waiting, so a pending computation does not keep a closed sheet's
// record alive. Target and year are copied out beforehand for the same reason.
QCoro::Task<> YearVisibilitySheetState::load(std::weak_ptr<Record> sheet, int generation) {
  SkyTargetRef target;
  int year = 0;
  if (const auto record = sheet.lock()) {
    target = record->target;
    year = record->year;
  }
  YearVisibilityPtr result;
  bool failed = false;
  try {
    result = co_await computeNightTargetYear(std::move(target), year);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[year visibility] the computation failed: ") + error.what());
    failed = true;
  }
  const std::shared_ptr<Record> record = sheet.lock();
  if (!record || record->loadGeneration != generation) co_return;  // closed, or a newer load began
  if (failed) {
    record->failed = true;
  } else {
    apply(*record, std::move(result));
  }
  if (record->rebuild) record->rebuild();
}

void loadYearVisibility(YearVisibilitySheetState& state) { YearVisibilitySheetState::reload(state.record_); }

void YearVisibilitySheetState::reload(const std::shared_ptr<Record>& shared) {
  Record& record = *shared;
  // Numbered even when the cache answers, so a slower earlier request cannot overwrite the result:
  // if load 2 is pending when load 3 begins, load 2 finds 3 in the record and returns.
  const int generation = ++record.loadGeneration;
  record.failed = false;
  if (YearVisibilityPtr cached = cachedYearVisibility(yearVisibilityKey(record.target, record.year))) {
    apply(record, std::move(cached));
    return;
  }
  record.visibility = nullptr;
  platform::runDetached(load(shared, generation));
}

void applyYearVisibility(YearVisibilitySheetState& state, YearVisibilityPtr visibility) {
  YearVisibilitySheetState::apply(*state.record_, std::move(visibility));
}

void stepYear(YearVisibilitySheetState& state, int delta) {
  state.record_->year += delta;
  if (state.record_->rebuild) state.record_->rebuild();
  loadYearVisibility(state);
}

// The index is stored as given; goToNight checks its range before using it.
void selectNight(YearVisibilitySheetState& state, int index) {
  state.record_->selectedNight = index;
  if (state.record_->rebuild) state.record_->rebuild();
}

void goToNight(YearVisibilitySheetState& state, int night) {
  const auto& record = *state.record_;
  if (!record.visibility || night < 0 || night >= static_cast<int>(record.visibility->nights.size())) return;
  const NightTargetDay& chosen = record.visibility->nights[night];
  // Without a best time, the start plus 43,200,000 ms is taken.
  const std::int64_t t = chosen.bestTimeMs.value_or(chosen.startTimeMs + 12 * 3'600'000LL);
  if (common::isHomeScreenStateCreated()) common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(t), true);
  // Closing comes last, as nothing here reads the state afterwards.
  if (record.close) record.close();
}

std::optional<int> todayNightIndex(const NightTargetYear& visibility) {
  const base::DateTime now = common::isHomeScreenStateCreated() ? common::syncedNow() : base::DateTime::now();
  return nightIndexAt(visibility, now.millisecondsSinceEpoch());
}

}  // namespace orvane::planning
