/*
 * Drives the Milky Way seeker panel: it keeps a target sidereal time, searches a date range in the
 * background for nights that match it, and moves the planning time to the nearest one when a
 * composition is picked. Changes of place, time, settings, range or composition lead to
 * refreshSearch, which compares a text key of the inputs with the last one before it starts work.
 * Background results return to the UI thread's state only if the panel has not been stopped and
 * the result still fits the current inputs. The timeline is a separate path: dragging or playing
 * changes only the panel's own instant, and the planning time follows when that ends. start() must
 * run before the listeners and the animation exist, and stop() undoes it.
 */
#include "planning/milky_way/milky_way_seeker_panel_state.h"

#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/number_text.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/milky_way/core/milky_way_seeker_query.h"
#include "planning/milky_way/core/milky_way_seeker_search.h"
#include "planning/skyglow/core/seeker_panel_moment.h"
#include "planning/skyglow/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

namespace {

// How long the play animation runs, 12 seconds, as it drives the timeline fraction.
constexpr std::chrono::milliseconds kTimelinePlayTime{12000};

// The process's zone as base::DateTime reads it (the TZ of the device).
class DeviceLocalZone final : public base::IanaZone {
 public:
  // A fixed label, not the identifier of a real zone, so it cannot be used to look up zone rules.
  std::string_view name() const override { return "Device/Local"; }
  // Asks for the offset at the given instant rather than now, so dates on either side of a
  // daylight-saving change each get their own. An instant two hours ahead of UTC gives 7200.
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    return static_cast<std::int32_t>(
        base::DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds).timeZoneOffset().inSeconds());
  }
};

// The planning context is asked only once the home screen state exists; before that the clock
// stands in.
base::DateTime referenceOrNow() {
  if (common::isHomeScreenStateCreated()) return common::PlanningContext::instance().currentPlanningTime();
  return base::DateTime::now();
}

}  // namespace

// These names are part of the search key, so they must differ from one range to the next.
std::string_view mwSeekerRangeName(MwSeekerRange range) {
  switch (range) {
    case MwSeekerRange::thisYear:
      return "thisYear";
    case MwSeekerRange::oneYear:
      return "oneYear";
    case MwSeekerRange::fiveYears:
      return "fiveYears";
  }
  return "thisYear";
}

// For a reference at noon on 10 March 2025, thisYear covers all of 2025, including the days
// already past. oneYear ends on 10 March 2026. fiveYears ends on 9 March 2030, because 1825 days
// leave out the leap day of 2028.
SeekerRangeBounds rangeBounds(MwSeekerRange range, const base::DateTime& reference) {
  const base::DateTime local = reference.toLocal();
  switch (range) {
    case MwSeekerRange::thisYear:
      return {base::DateTime::local(local.year(), 1, 1), base::DateTime::local(local.year(), 12, 31, 23, 59, 59)};
    case MwSeekerRange::oneYear:
      return {local, local.add(base::Duration::days(365))};
    case MwSeekerRange::fiveYears:
      return {local, local.add(base::Duration::days(1825))};
  }
  return {local, local};
}

// Created on the first call and shared from then on. Shared ownership lets a background search
// hold the zone for as long as it runs.
std::shared_ptr<const base::IanaZone> deviceLocalZone() {
  static const auto zone = std::make_shared<const DeviceLocalZone>();
  return zone;
}

// Each function looks at the planning context when it is called, not when the services are built,
// so they may be created before the context exists.
MilkyWaySeekerPanelServices appMilkyWaySeekerPanelServices() {
  MilkyWaySeekerPanelServices services;
  services.planningContextExists = [] { return common::isHomeScreenStateCreated(); };
  services.referenceTimeOrNow = referenceOrNow;
  services.correctedNow = [] {
    return common::isHomeScreenStateCreated() ? common::syncedNow() : base::DateTime::now();
  };
  services.referenceLatitude = [] { return common::readReferenceLatitude(); };
  services.referenceLongitude = [] { return common::readReferenceLongitude(); };
  services.setPlanningTime = [](const base::DateTime& instant, bool feedback) {
    common::setPlanningTime(instant, feedback);
  };
  services.loadSkyglowDome = [](double latitude, double longitude) -> QCoro::Task<SkyglowDome> {
    const SkyglowDomeLoaderPort& port = skyglowDomeLoaderPort.get();
    // Thrown inside the coroutine, so it reaches the caller at its co_await, where runSkyglowLoad
    // catches it.
    if (!port.loadSkyglowDome) throw std::runtime_error("skyglow dome loading is not available");
    co_return co_await port.loadSkyglowDome(latitude, longitude, false);
  };
  services.localZone = deviceLocalZone();
  // The query is moved and the zone pointer copied into the background work, so the work holds no
  // reference to the panel and may outlast it.
  services.runSearch = [zone = services.localZone](nlohmann::ordered_json query) {
    return platform::runInBackground(
        [query = std::move(query), zone] { return runMilkyWaySeekerSearch(query, *zone); });
  };
  return services;
}

MilkyWayCompositionSheet::MilkyWayCompositionSheet(MilkyWaySeekerPanelServices services,
                                                   std::function<void()> redraw)
    : services_(std::move(services)), redraw_(std::move(redraw)) {}

// Stopping here releases the listeners that captured this and expires the token before the members
// are destroyed.
MilkyWayCompositionSheet::~MilkyWayCompositionSheet() { stop(); }

// A second call while shown does nothing. The timeline base and the target are set before the
// search at the end, because the search key is built from the target.
void MilkyWayCompositionSheet::start() {
  if (shown_) return;
  shown_ = true;
  // The settings' revision is part of the search key, so a changed setting yields a new key and
  // with it a new search.
  settingsListener_ = common::EphemerisSettings::instance().addListener([this] {
    if (shown_) refreshSearch();
  });
  timelineBase_ = services_.referenceTimeOrNow();
  searchReference_ = services_.correctedNow();
  targetSiderealTime_ = localSiderealTime(timelineBase_.millisecondsSinceEpoch(), longitude());
  timelineAnimation_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = kTimelinePlayTime});
  tickListener_ = timelineAnimation_->addListener([this] {
    timelineFraction_ = timelineAnimation_->value();
    redraw();
  });
  if (services_.planningContextExists()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    placeListener_ = context.place().addListener([this] { onPlanningPlaceChanged(); });
    clockListener_ = context.clock().addListener([this] { onPlanningTimeChanged(); });
  }
  loadSkyglowDome();
  refreshSearch();
}

// shown_ is cleared first, so a callback that still arrives returns early. The rows and the user's
// choices are kept.
void MilkyWayCompositionSheet::stop() {
  shown_ = false;
  // Replacing the token drops its only owner, so the weak pointers held by running loads and
  // searches expire. The new token serves a later start().
  alive_ = std::make_shared<std::monostate>();
  // The listener goes before the animation it is attached to.
  tickListener_ = {};
  timelineAnimation_.reset();
  placeListener_ = {};
  clockListener_ = {};
  settingsListener_ = {};
}

bool MilkyWayCompositionSheet::playing() const { return timelineAnimation_ && timelineAnimation_->isAnimating(); }

// At rest the panel shows the reference time even if the slider is not at zero; base and fraction
// count only during a drag or playback.
base::DateTime MilkyWayCompositionSheet::currentPanelTime() const {
  const bool sweeping = scrubbing_ || playing();
  if (!sweeping) return services_.referenceTimeOrNow();
  return base::DateTime::fromMillisecondsSinceEpoch(seekerPanelMoment(
      services_.referenceTimeOrNow().millisecondsSinceEpoch(), timelineBase_.millisecondsSinceEpoch(),
      timelineFraction_, sweeping));
}

double MilkyWayCompositionSheet::latitude() const { return services_.referenceLatitude(); }
double MilkyWayCompositionSheet::longitude() const { return services_.referenceLongitude(); }

void MilkyWayCompositionSheet::redraw() const {
  if (shown_ && redraw_) redraw_();
}

// The dome of the old place is dropped before the redraw, so it is not shown for the new one.
// Sidereal time depends on longitude, so the target is computed afresh, which also replaces that
// of a chosen composition.
void MilkyWayCompositionSheet::onPlanningPlaceChanged() {
  if (!shown_) return;
  skyglowDome_.reset();
  targetSiderealTime_ =
      localSiderealTime(services_.referenceTimeOrNow().millisecondsSinceEpoch(), longitude());
  redraw();
  loadSkyglowDome();
  refreshSearch();
}

// Ignored during a drag or playback, where resetting the base and fraction would pull the timeline
// from under the user.
void MilkyWayCompositionSheet::onPlanningTimeChanged() {
  if (!shown_ || scrubbing_ || playing() || compassRequested_) return;
  timelineBase_ = services_.referenceTimeOrNow();
  timelineFraction_ = 0;
  targetSiderealTime_ = localSiderealTime(timelineBase_.millisecondsSinceEpoch(), longitude());
  redraw();
  refreshSearch();
}

void MilkyWayCompositionSheet::loadSkyglowDome() {
  platform::runDetached(runSkyglowLoad(this, alive_, latitude(), longitude()));
}

// Static, with the token passed separately, because the panel may be gone when the load ends.
// After the co_await, self may be used only once the token is checked.
QCoro::Task<> MilkyWayCompositionSheet::runSkyglowLoad(MilkyWayCompositionSheet* self,
                                                       std::weak_ptr<std::monostate> alive, double latitude,
                                                       double longitude) {
  std::optional<SkyglowDome> dome;
  try {
    if (!self->services_.loadSkyglowDome) throw std::runtime_error("skyglow dome loading is not available");
    dome = co_await self->services_.loadSkyglowDome(latitude, longitude);
  } catch (const std::exception& error) {
    // The sky dome then draws no light pollution.
    platform::logLine(std::string("[milky_way] no skyglow dome for the seeker: ") + error.what());
  }
  if (alive.expired() || !dome) co_return;
  // The place changed while this dome was loading. That change started its own load, so this
  // result is dropped.
  if (self->latitude() != latitude || self->longitude() != longitude) co_return;
  self->skyglowDome_ = std::make_shared<const SkyglowDome>(std::move(*dome));
  self->redraw();
}

std::string MilkyWayCompositionSheet::searchKey() const {
  const base::DateTime day = searchReference_.toLocal();
  return std::to_string(common::EphemerisSettings::instance().revision()) + "|" +
         std::string(mwSeekerRangeName(range_)) + "|" +
         (targetSiderealTime_ ? base::fixedTextTiesAway(*targetSiderealTime_, 3) : std::string("-")) + "|" +
         base::fixedTextTiesAway(latitude(), 2) + "|" + base::fixedTextTiesAway(longitude(), 2) + "|" +
         std::to_string(day.year()) + "-" + std::to_string(day.month()) + "-" + std::to_string(day.day());
}

void MilkyWayCompositionSheet::refreshSearch() {
  searchReference_ = services_.correctedNow();
  const std::string key = searchKey();
  // Rows must be present as well, so a search that failed or found nothing is run again on the
  // next call with the same inputs.
  if (key == lastSearchKey_ && !rows_.empty()) {
    // The same sky again: a composition picked meanwhile still moves the
    // planning time, from the rows at hand (or when the running search ends).
    if (!searching_ && jumpPending_) jumpToNearestShownRow();
    return;
  }
  // Set before the search starts, because runSearch compares its own key with this one to learn
  // whether it is still wanted.
  lastSearchKey_ = key;
  searching_ = true;
  redraw();
  const SeekerRangeBounds bounds = rangeBounds(range_, searchReference_);
  // Without a target, the sidereal time at the reference time is sought, which means the sky as
  // the panel shows it at rest.
  const MilkyWaySeekerQuery query{
      .latitude = latitude(),
      .longitude = longitude(),
      .reference = searchReference_.millisecondsSinceEpoch(),
      .start = bounds.start.millisecondsSinceEpoch(),
      .end = bounds.end.millisecondsSinceEpoch(),
      .targetSiderealTime = targetSiderealTime_.value_or(
          localSiderealTime(services_.referenceTimeOrNow().millisecondsSinceEpoch(), longitude())),
      .sunAltitudeLimit = common::ephemerisSetting("nightSunAltitude"),
  };
  platform::runDetached(runSearch(this, alive_, key, seekerQueryToMap(query)));
}

// Collects rows or an error text in locals and touches the panel only after the token and key
// checks, so an overtaken search leaves no trace.
QCoro::Task<> MilkyWayCompositionSheet::runSearch(MilkyWayCompositionSheet* self, std::weak_ptr<std::monostate> alive,
                                                  std::string key, nlohmann::ordered_json query) {
  std::vector<astro::MilkyWayCompositionRow> rows;
  std::optional<std::string> failure;
  try {
    if (!self->services_.runSearch) throw std::runtime_error("no background search");
    const nlohmann::ordered_json maps = co_await self->services_.runSearch(std::move(query));
    if (!maps.is_array()) throw SeekerMapError("Seeker search result is not a list of rows");
    rows.reserve(maps.size());
    // An exception from any row discards the whole list, so a partly read result is never shown.
    for (const auto& map : maps) rows.push_back(readSeekerRow(map));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The token is tested first, since reading lastSearchKey_ through self is valid only while the
  // panel is alive.
  if (alive.expired() || self->lastSearchKey_ != key) co_return;  // a newer search finishes the work
  if (failure) {
    // The panel says the search failed instead of searching for ever; the
    // same inputs search again, since no rows were kept.
    platform::logLine("[milky_way] the seeker search failed: " + *failure);
    self->rows_.clear();
    self->searchError_ = failure;
    self->searching_ = false;
    // Dropped with the failure, so a later search for another reason does not move the planning
    // time unexpectedly.
    self->jumpPending_ = false;
    self->redraw();
    co_return;
  }
  self->rows_ = std::move(rows);
  self->searchError_.reset();
  self->searching_ = false;
  self->redraw();
  // Comes last, because the jump sets the planning time, and a change of that can lead back into
  // refreshSearch, which relies on the new rows and a cleared searching_.
  if (self->jumpPending_) self->jumpToNearestShownRow();
}

void MilkyWayCompositionSheet::jumpToNearestShownRow() {
  // Cleared before anything else, so each pick leads to one jump at most. If the filter hides
  // every row, the request is used up and the planning time stays.
  jumpPending_ = false;
  const std::vector<astro::MilkyWayCompositionRow> shown = filteredRows();
  if (shown.empty()) return;
  const std::int64_t reference = services_.referenceTimeOrNow().millisecondsSinceEpoch();
  const astro::MilkyWayCompositionRow* nearest = nullptr;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const astro::MilkyWayCompositionRow& row : shown) {
    const std::int64_t difference = std::llabs(row.timeMs - reference);
    // A tie goes to the earlier night: with the reference at 1000, rows at 700 and 1300 are both
    // 300 away and 700 wins in either order. The first comparison is against the largest integer,
    // so nearest is set before the tie test reads it.
    if (difference < best || (difference == best && row.timeMs < nearest->timeMs)) {
      best = difference;
      nearest = &row;
    }
  }
  if (services_.planningContextExists()) {
    services_.setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(nearest->timeMs), false);
  }
}

void MilkyWayCompositionSheet::selectComposition(const MilkyWayComposition& entry) {
  targetSiderealTime_ = entry.siderealTime;
  redraw();
  // Set before refreshSearch, which jumps at once if the rows at hand already fit. Otherwise the
  // jump waits for runSearch to finish.
  jumpPending_ = true;
  refreshSearch();
}

void MilkyWayCompositionSheet::selectRange(MwSeekerRange range) {
  if (range == range_) return;
  range_ = range;
  redraw();
  refreshSearch();
}

// Needs no new search: rows_ holds the unfiltered result and the filter is applied on reading, so
// loosening it brings hidden nights back.
void MilkyWayCompositionSheet::setFilter(MilkyWaySeekerFilter filter) {
  filter_ = std::move(filter);
  redraw();
}

// Nothing here clears the flag, so it also lasts through stop() and a new start(). Changes of
// place are still followed.
void MilkyWayCompositionSheet::requestCompass() { compassRequested_ = true; }

void MilkyWayCompositionSheet::selectNight(const astro::MilkyWayCompositionRow& row) {
  if (services_.planningContextExists()) {
    services_.setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(row.timeMs), true);
  }
}

void MilkyWayCompositionSheet::togglePlay() {
  if (!timelineAnimation_) return;
  if (!timelineAnimation_->isAnimating()) {
    timelineBase_ = services_.referenceTimeOrNow();
    // Placed before forward(), so playback goes on from the slider's position instead of the
    // animation's last value.
    timelineAnimation_->setValue(timelineFraction_);
    timelineAnimation_->forward();
  } else {
    // Stopped before the time is applied, so playing() is already false and onPlanningTimeChanged
    // does not ignore the resulting change.
    timelineAnimation_->stop();
    applyTimelineTime();
  }
  redraw();
}

// Moves the base back by the current fraction, so base plus fraction equals the reference time and
// the sky does not leap when the slider is grabbed. At fraction 0.25 and 22:00, a quarter of a
// sidereal day is about 5 h 59 min, so the base becomes about 16:01.
void MilkyWayCompositionSheet::onSliderStart() {
  if (timelineAnimation_) timelineAnimation_->stop();
  timelineBase_ = services_.referenceTimeOrNow().subtract(
      base::Duration::milliseconds(siderealDayFractionMs(timelineFraction_)));
  scrubbing_ = true;
}

// Changes only the panel's own instant; the planning time waits for onSliderEnd.
void MilkyWayCompositionSheet::onSliderChanged(double value) {
  timelineFraction_ = value;
  redraw();
}

void MilkyWayCompositionSheet::onSliderEnd() {
  // Cleared before the time is applied, for the same reason playback is stopped first in
  // togglePlay.
  scrubbing_ = false;
  applyTimelineTime();
}

void MilkyWayCompositionSheet::applyTimelineTime() {
  if (!services_.planningContextExists()) return;
  services_.setPlanningTime(
      timelineBase_.add(base::Duration::milliseconds(siderealDayFractionMs(timelineFraction_))), false);
}

// Filters afresh on each call and returns copies. The qualified name is needed because this method
// hides the free function of the same name. localZone must be set, as it is dereferenced here.
std::vector<astro::MilkyWayCompositionRow> MilkyWayCompositionSheet::filteredRows() const {
  return planning::filteredRows(filter_, rows_, *services_.localZone);
}

const std::vector<MilkyWayComposition>& MilkyWayCompositionSheet::panelCompositions() {
  return catalogues_.forPlace(latitude(),
                              compositionEpoch(services_.referenceTimeOrNow().millisecondsSinceEpoch()));
}

}  // namespace orvane::planning
