/*
 * Keeps a card's year result in step with its target, the planning time and place, the display
 * zone and the settings. A change leads to refresh, which builds the request key and, if it is
 * new, takes the cached result or starts a detached load. The load writes its outcome back when
 * the record still exists and still carries that key. Everything mutable sits in one shared record
 * that listeners and loads hold weakly, so destroying the state ends their effect.
 */
#include "planning/deep_sky/year_visibility_card_state.h"

#include <exception>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

YearVisibilityCardState::YearVisibilityCardState(SkyTargetRef target, std::function<void()> rebuild)
    : record_(std::make_shared<Record>()) {
  record_->target = std::move(target);
  record_->rebuild = std::move(rebuild);
}

// The listener handles go with the state; a load still running finds its record gone.
YearVisibilityCardState::~YearVisibilityCardState() = default;

void YearVisibilityCardState::start() {
  // A delivery may still reach a listener removed during it: hold the record weakly.
  auto changed = [card = std::weak_ptr<Record>(record_)] {
    const std::shared_ptr<Record> record = card.lock();
    if (!record) return;
    refresh(record);
    if (record->rebuild) record->rebuild();
  };
  // The planning context is touched only once it exists. If start() runs earlier, the clock and
  // place are not followed, since nothing here registers them later.
  if (common::isHomeScreenStateCreated()) {
    auto& context = common::PlanningContext::instance();
    listeners_.push_back(context.clock().addListener(changed));
    listeners_.push_back(context.place().addListener(changed));
  }
  listeners_.push_back(platform::SelectedTimeZone::instance().addChangeListener(changed));
  listeners_.push_back(common::EphemerisSettings::instance().addListener(changed));
  // This first refresh does not call rebuild; a cached result is simply in place for the build
  // that follows.
  refreshYearVisibilityCard(*this);
}

// Parameters are taken by value because the detached coroutine outlives the call that started it.
QCoro::Task<> YearVisibilityCardState::load(std::weak_ptr<Record> card, SkyTargetRef target, int year,
                                            std::string key) {
  YearVisibilityPtr result;
  bool failed = false;
  try {
    result = co_await computeNightTargetYear(std::move(target), year);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[year visibility] the computation failed: ") + error.what());
    failed = true;
  }
  // The record is locked after the await, so a running load does not keep a closed card's record
  // alive.
  const std::shared_ptr<Record> record = card.lock();
  if (!record || record->lastKey != key) co_return;  // the card is gone or asks for another key
  record->visibility = std::move(result);
  record->failed = failed;
  if (record->rebuild) record->rebuild();
}

void refreshYearVisibilityCard(YearVisibilityCardState& state) { YearVisibilityCardState::refresh(state.record_); }

void YearVisibilityCardState::refresh(const std::shared_ptr<Record>& shared) {
  Record& record = *shared;
  const int year = currentYear();
  std::string key = yearVisibilityKey(record.target, year);
  if (record.lastKey == key) return;
  // Set before the load starts, because the load compares its key with this one. It also stays
  // after a failure, so the same key is not requested again until the target, year, place, rules
  // or zone changes it.
  record.lastKey = key;
  if (YearVisibilityPtr cached = cachedYearVisibility(key)) {
    record.visibility = std::move(cached);
    record.failed = false;
    return;
  }
  // The old result is cleared before the load begins, so an outcome that arrives without
  // suspending is not overwritten.
  record.visibility = nullptr;
  record.failed = false;
  platform::runDetached(load(shared, record.target, year, std::move(key)));
}

void updateYearVisibilityCard(YearVisibilityCardState& state, const SkyTargetRef& newTarget) {
  if (newTarget == state.record_->target) return;
  // The target must be replaced first, since refresh builds the key from the record.
  state.record_->target = newTarget;
  refreshYearVisibilityCard(state);
}

}  // namespace orvane::planning
