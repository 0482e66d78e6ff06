/*
 * Runs one sky search at a time over a span of calendar years and keeps the state that the views
 * read. Starting a search, changing its framing or years, or widening its moon phases leads to
 * rerunSkySearch, which records the place, zone and phases in use, raises generation_ and launches
 * the searchYears coroutine. That coroutine compares its own number with generation_ after each
 * engine answer, so a later run or a clear ends it quietly. The filters work on the published
 * results through the visible list, whose positions drive stepping, while a review refers to an
 * index into the full list.
 */
#include "home/sky_search/sky_search_service.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <sstream>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/settings/preference_readers.h"
#include "home/sky_search/ports.h"
#include "home/sky_search/search_year_start.h"
#include "home/sky_search/sky_search_zone_label.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// A planning place that moved by more than this (degrees) is a new place.
constexpr double kPlaceTolerance = 1e-7;
// Progress notifications of a running year are at least this far apart.
constexpr auto kProgressInterval = std::chrono::microseconds(99'999);
constexpr int kYearDialogMargin = 50;

// Rethrowing is the way to reach the type behind an exception_ptr. Anything not derived from
// std::exception has no message to read, so it gets a fixed text.
std::string failureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// The switch has no default label, so a compiler can warn when an enumerator is left out. The
// return after it covers a value outside the enumerators.
const char* targetName(SkySearchTarget target) {
  switch (target) {
    case SkySearchTarget::sun:
      return "sun";
    case SkySearchTarget::moon:
      return "moon";
    case SkySearchTarget::sky:
      return "sky";
  }
  return "sky";
}

const char* statusName(platform::EphemerisTimezoneStatus status) {
  switch (status) {
    case platform::EphemerisTimezoneStatus::device:
      return "device";
    case platform::EphemerisTimezoneStatus::longitudeFallback:
      return "longitudeFallback";
    case platform::EphemerisTimezoneStatus::mapperUnconfirmed:
      return "mapperUnconfirmed";
    case platform::EphemerisTimezoneStatus::mapperConfirmed:
      return "mapperConfirmed";
    case platform::EphemerisTimezoneStatus::networkConfirmed:
      return "networkConfirmed";
  }
  return "device";
}

// The label is empty unless both years are known, and a single number when they match.
std::string yearsLabel(std::optional<int> start, std::optional<int> end) {
  if (!start || !end) return {};
  if (*start == *end) return std::to_string(*start);
  return std::to_string(*start) + "\u2013" + std::to_string(*end);
}

// A value is added only when absent, so the list gains no second copy and erasing one match is
// enough.
template <typename T>
void toggle(std::vector<T>& values, T value) {
  const auto found = std::find(values.begin(), values.end(), value);
  if (found != values.end()) {
    values.erase(found);
  } else {
    values.push_back(value);
  }
}

// Reads the planning context rather than the search result, so the line can be compared with the
// one reviewSkySearchResult logs. The region fields say null when there is no framing, as distinct
// from false for a body outside it.
void logRenderedState(SkySearchTarget target, int index, const std::optional<common::SkyFraming>& framing) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const common::SkyBodyPositions& positions = context.skyBodyPositions();
  const auto& n = positions.numbers();
  std::ostringstream line;
  line << "[sky-search rendered] target=" << targetName(target) << " index=" << index
       << " timeModelDate=" << positions.time().toIso8601String()
       << " displayTime=" << platform::toSelectedTimeZone(positions.time()).toIso8601String()
       << " sunAzEl=" << n.sunAzimuth << "/" << n.sunAltitude << " moonAzEl=" << n.moonAzimuth << "/"
       << n.moonAltitude << " sunInRegion="
       << (framing ? (common::isInsideFraming(*framing, {n.sunAzimuth, n.sunAltitude}) ? "true" : "false") : "null")
       << " moonInRegion="
       << (framing ? (common::isInsideFraming(*framing, {n.moonAzimuth, n.moonAltitude}) ? "true" : "false") : "null")
       << " dayDate=" << context.sunEventTimeline().date().toIso8601String() << " latLon=" << positions.latitude()
       << "/" << positions.longitude();
  platform::logLine(line.str());
}

}  // namespace

// The lambdas look up the process's instances at each call, so a place or zone changed later is
// seen without rebuilding the environment.
SkySearchEnvironment SkySearchEnvironment::standard() {
  return SkySearchEnvironment{
      .searchRegion = searchSkyRegion,
      .planningPlace =
          [] {
            const common::SkyBodyPositions& p = common::PlanningContext::instance().skyBodyPositions();
            return common::GeoPoint{p.latitude(), p.longitude()};
          },
      .zoneRevision = [] { return platform::displayZoneRevision(); },
      .yearStart = [](int year) { return searchYearStart(platform::SelectedTimeZone::instance(), year); },
      .now = [] { return platform::toSelectedTimeZone(base::DateTime::now()); },
      .setPlanningTime = [](const base::DateTime& time) { common::setPlanningTime(time); },
      .sunMoonStateAt = home::sunMoonStateAt,
      .preferences = &platform::Preferences::instance(),
      .logRendered = logRenderedState,
  };
}

SkySearchService::SkySearchService(SkySearchEnvironment environment) : env_(std::move(environment)) {
  loadStoredChoices();
}

// Suspended coroutines hold their own copies of alive_, so the flag can outlive the service and
// has to be set to false here.
SkySearchService::~SkySearchService() { *alive_ = false; }

SkySearchService& SkySearchService::instance() {
  static SkySearchService* service = new SkySearchService();  // kept for the life of the process
  return *service;
}

// Fills only what is still empty. Walking the known filters rather than the stored names drops
// unknown names and duplicates and gives a fixed order.
void SkySearchService::loadStoredChoices() {
  if (!env_.preferences) return;
  bool taken = false;
  if (timeFilters_.empty()) {
    const std::vector<std::string> names = env_.preferences->getStringList(kTimeFiltersKey).value_or(std::vector<std::string>{});
    for (const SkyTimeFilter f : kSkyTimeFilters) {
      if (std::find(names.begin(), names.end(), skyTimeFilterName(f)) != names.end()) timeFilters_.push_back(f);
    }
    taken = taken || !timeFilters_.empty();
  }
  if (phaseFilters_.empty()) {
    const std::vector<std::string> names = env_.preferences->getStringList(kPhaseFiltersKey).value_or(std::vector<std::string>{});
    for (const SkyMoonPhaseFilter f : kSkyMoonPhaseFilters) {
      if (std::find(names.begin(), names.end(), skyMoonPhaseFilterName(f)) != names.end()) phaseFilters_.push_back(f);
    }
    taken = taken || !phaseFilters_.empty();
  }
  if (!startYear_) {
    const std::optional<std::int64_t> start = common::readPrefInt(*env_.preferences, kStartYearKey);
    const std::optional<std::int64_t> end = common::readPrefInt(*env_.preferences, kEndYearKey);
    // As the end is not before the start, the two outer bounds hold both years within five digits,
    // so the casts to int cannot overflow. A stored 2020 to 2045 loads as 2020 to 2030.
    if (start && end && *end >= *start && *start > -100000 && *end < 100000) {
      startYear_ = static_cast<int>(*start);
      endYear_ = static_cast<int>(std::min<std::int64_t>(*end, *start + kMaxYearSpan));
      taken = true;
    }
  }
  if (taken) notifyChanged();
}

void SkySearchService::saveFilters() const {
  if (!env_.preferences) return;
  std::vector<std::string> times;
  for (const SkyTimeFilter f : timeFilters_) times.emplace_back(skyTimeFilterName(f));
  std::vector<std::string> phases;
  for (const SkyMoonPhaseFilter f : phaseFilters_) phases.emplace_back(skyMoonPhaseFilterName(f));
  env_.preferences->setStringList(kTimeFiltersKey, times);
  env_.preferences->setStringList(kPhaseFiltersKey, phases);
}

// The year is taken in the zone of env_.now(), so around New Year it can differ from the device's
// own.
int SkySearchService::currentYear() const { return static_cast<int>(env_.now().year()); }
int SkySearchService::defaultStartYear() const { return startYear_.value_or(currentYear()); }
int SkySearchService::defaultEndYear() const {
  if (endYear_) return *endYear_;
  return startYear_.value_or(currentYear());
}

void SkySearchService::startSkySearch(std::string locale, SkySearchTarget target, const common::SkyFraming& framing,
                                      SkySearchStartOptions options) {
  locale_ = std::move(locale);
  target_ = target;
  framing_ = framing;
  origin_ = options.origin;
  kinds_ = std::move(options.kinds);
  fixedObjectsWholeSpan_ = options.fixedObjectsWholeSpan;
  // Years filled in here stay in memory and are not written to preferences.
  if (!startYear_) startYear_ = currentYear();
  if (!endYear_) endYear_ = *startYear_;
  int start = *startYear_;
  int end = *endYear_;
  // The alignment page falls back to the current year, not to the stored range. Both years are
  // passed on explicitly, because rerunSkySearch would otherwise reuse those of the last run.
  if (origin_ == SkySearchOrigin::alignPage) {
    start = alignStartYear_.value_or(currentYear());
    end = alignEndYear_.value_or(start);
  }
  rerunSkySearch(start, end);
}

// superMoon is left out of the phases asked of the engine and is left to passesPhaseFilters. If it
// is the sole choice the set ends up empty and nullopt is returned, which checkPhaseRerun treats
// as a search without a phase limit.
std::optional<std::set<SkyMoonPhaseFilter>> SkySearchService::phasesForSearch() const {
  if (target_ != SkySearchTarget::moon) return std::nullopt;
  std::set<SkyMoonPhaseFilter> phases;
  for (const SkyMoonPhaseFilter f : phaseFilters_) {
    if (f != SkyMoonPhaseFilter::superMoon) phases.insert(f);
  }
  if (phases.empty()) return std::nullopt;
  return phases;
}

// The fields have to be set before searchYears is called, because a QCoro task starts running at
// once and reads the place, phases and framing from them.
void SkySearchService::rerunSkySearch(std::optional<int> startYear, std::optional<int> endYear) {
  if (!target_ || !framing_) return;
  // An earlier searchYears sees the new number when its engine call returns and drops that answer;
  // the call itself is not cancelled here.
  const int generation = ++generation_;
  const int start = startYear ? *startYear : runStartYear_ ? *runStartYear_ : defaultStartYear();
  // An end before the start is raised to it: a start of 2030 with a last run ending in 2026
  // searches 2030 alone.
  const int end = std::max(start, endYear ? *endYear : runEndYear_ ? *runEndYear_ : defaultEndYear());
  runStartYear_ = resultStartYear_ = start;
  runEndYear_ = resultEndYear_ = end;
  progress_ = 0;
  results_.reset();
  summaries_.reset();
  errorText_.reset();
  reviewedIndex_.reset();
  moreYearsPending_ = start < end;
  searchPhases_ = phasesForSearch();
  const common::GeoPoint place = env_.planningPlace();
  searchLatitude_ = place.latitude;
  searchLongitude_ = place.longitude;
  searchZoneRevision_ = env_.zoneRevision();
  notifyChanged();
  platform::runDetached(searchYears(generation, start, end));
}

// A value not yet recorded is replaced by the present one and so counts as unmoved. Against a
// recorded latitude of 48, 48.00000005 is within the tolerance and 48.000001 is a move. The zone
// revision must match exactly.
bool SkySearchService::placeOrZoneMoved() const {
  const common::GeoPoint place = env_.planningPlace();
  return std::abs(place.latitude - searchLatitude_.value_or(place.latitude)) > kPlaceTolerance ||
         std::abs(place.longitude - searchLongitude_.value_or(place.longitude)) > kPlaceTolerance ||
         env_.zoneRevision() != searchZoneRevision_.value_or(env_.zoneRevision());
}

// Works through the years in order and publishes the growing list after each one. After a wait,
// alive is tested before generation_, since no member may be read once the service is gone.
QCoro::Task<> SkySearchService::searchYears(int generation, int start, int end) {
  const std::shared_ptr<bool> alive = alive_;
  const int years = end - start + 1;
  std::vector<SkySearchResult> found;
  std::vector<SunMoonDaySummary> summaries;
  // Shared by the progress callbacks of the whole run, so the spacing of notices carries over from
  // one year to the next.
  auto lastNotice = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  const double latitude = *searchLatitude_;
  const double longitude = *searchLongitude_;
  for (int i = 0; i < years; ++i) {
    // Measuring between two year starts takes in leap years and any difference in zone offset
    // between the two ends, with no fixed day count.
    const base::ZonedDateTime from = env_.yearStart(start + i);
    const base::ZonedDateTime to = env_.yearStart(start + i + 1);
    SkyRegionSearchRequest request{
        .locale = locale_,
        .target = *target_,
        .framing = *framing_,
        .latitude = latitude,
        .longitude = longitude,
        .start = from,
        .span = base::Duration::microseconds(to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()),
        .moonPhases = moonPhasesOfFilters(searchPhases_),
        .kinds = kinds_,
        .fixedObjectsWholeSpan = fixedObjectsWholeSpan_,
        .progress =
            [this, alive, generation, i, years, lastNotice](double fraction) {
              if (!*alive || generation_ != generation) return;
              // Each year has an equal share: halfway through the second of four years gives (1 +
              // 0.5) / 4 = 0.375. The value is stored even when the notice is skipped.
              progress_ = (i + fraction) / years;
              const auto now = std::chrono::steady_clock::now();
              if (now - *lastNotice > kProgressInterval) {
                *lastNotice = now;
                notifyChanged();
              }
            },
    };
    std::vector<SkySearchResult> year;
    std::exception_ptr failure;
    try {
      year = co_await env_.searchRegion(std::move(request));
    } catch (...) {
      // The error is held until after the check below, so a failure in a superseded run does not
      // appear in the current one.
      failure = std::current_exception();
    }
    if (!*alive || generation_ != generation) co_return;
    if (failure) {
      // Years published before the failure stay in results_, and the remaining years are not
      // tried.
      errorText_ = failureText(failure);
      moreYearsPending_ = false;
      platform::logLine("[sky-search] year " + std::to_string(start + i) + " failed: " + *errorText_);
      notifyChanged();
      co_return;
    }
    // The answer belongs to the place and zone recorded at the start. After a move it is discarded
    // and the whole range runs again, including the years already published.
    if (placeOrZoneMoved()) {
      rerunSkySearch(start, end);
      co_return;
    }
    // One summary is pushed for each result, so an index means the same moment in both lists.
    // visibleSkySearchResults depends on that pairing.
    for (SkySearchResult& r : year) {
      summaries.push_back(env_.sunMoonStateAt(r.bestTime, latitude, longitude));
      found.push_back(std::move(r));
    }
    // Copies are published because both local lists go on growing with the next year.
    results_ = found;
    summaries_ = summaries;
    progress_ = static_cast<double>(i + 1) / years;
    moreYearsPending_ = i < years - 1;
    notifyChanged();
  }
}

void SkySearchService::updateSkyFraming(const common::SkyFraming& framing) {
  if (!target_) return;
  framing_ = framing;
  rerunSkySearch();
}

// Raising the generation stops a running search from publishing into the cleared state.
void SkySearchService::clearSkySearch() {
  if (!target_) return;
  ++generation_;
  target_.reset();
  framing_.reset();
  kinds_ = kDefaultSkySearchKinds;
  fixedObjectsWholeSpan_ = false;
  results_.reset();
  summaries_.reset();
  errorText_.reset();
  reviewedIndex_.reset();
  resultStartYear_.reset();
  resultEndYear_.reset();
  runStartYear_.reset();
  runEndYear_.reset();
  moreYearsPending_ = false;
  progress_ = 0;
  notifyChanged();
}

bool SkySearchService::timeFiltersActive() const {
  return target_ == SkySearchTarget::moon && !timeFilters_.empty();
}

bool SkySearchService::phaseFiltersActive() const {
  return target_ == SkySearchTarget::moon && !phaseFilters_.empty();
}

// Without a moon target the filters are ignored and the list is complete. The returned values are
// indices into results_, so a position in this list has to be mapped through it before a result is
// read.
std::vector<int> SkySearchService::visibleSkySearchResults() const {
  std::vector<int> visible;
  if (!results_) return visible;
  const int count = static_cast<int>(results_->size());
  if (!anyFilterActive() || !summaries_) {
    for (int j = 0; j < count; ++j) visible.push_back(j);
    return visible;
  }
  const bool times = timeFiltersActive();
  const bool phases = phaseFiltersActive();
  for (int j = 0; j < count && j < static_cast<int>(summaries_->size()); ++j) {
    const SunMoonDaySummary& s = (*summaries_)[static_cast<std::size_t>(j)];
    if (times && !passesTimeFilters(timeFilters_, (*results_)[static_cast<std::size_t>(j)].bestTime.hour(),
                                    s.sunAltitude)) {
      continue;
    }
    if (phases && !passesPhaseFilters(phaseFilters_, s.moonPhaseAngle, s.moonDistanceKm)) continue;
    visible.push_back(j);
  }
  return visible;
}

// A reviewed result that the filters now hide has no position, and skySearchStepPosition then
// falls back to the upcoming one.
std::optional<int> SkySearchService::reviewedPosition() const {
  if (!reviewedIndex_) return std::nullopt;
  const std::vector<int> visible = visibleSkySearchResults();
  const auto found = std::find(visible.begin(), visible.end(), *reviewedIndex_);
  if (found == visible.end()) return std::nullopt;
  return static_cast<int>(found - visible.begin());
}

// Compares the end of each result, so one that has begun but not finished still counts. When all
// have ended, the last position is given.
std::optional<int> SkySearchService::nextUpcomingPosition() const {
  if (!results_ || results_->empty()) return std::nullopt;
  const std::vector<int> visible = visibleSkySearchResults();
  if (visible.empty()) return std::nullopt;
  const std::int64_t now = env_.now().microsecondsSinceEpoch();
  for (std::size_t p = 0; p < visible.size(); ++p) {
    if ((*results_)[static_cast<std::size_t>(visible[p])].end.microsecondsSinceEpoch() >= now) {
      return static_cast<int>(p);
    }
  }
  return static_cast<int>(visible.size()) - 1;
}

// With a result reviewed, the step is added to its position. With none, the upcoming result is
// itself the first step forward: if it stands at position 3, a step of 1 gives 3 and a step of -1
// gives 2.
std::optional<int> SkySearchService::skySearchStepPosition(int step) const {
  if (step == 0 || !results_) return std::nullopt;
  const int visibleCount = static_cast<int>(visibleSkySearchResults().size());
  if (visibleCount == 0) return std::nullopt;
  int position = 0;
  if (const std::optional<int> reviewed = reviewedPosition()) {
    position = *reviewed + step;
  } else {
    const std::optional<int> upcoming = nextUpcomingPosition();
    if (!upcoming) return std::nullopt;
    position = step > 0 ? *upcoming : *upcoming - 1;
  }
  if (position < 0 || position >= visibleCount) return std::nullopt;
  return position;
}

// A result found for another place or zone no longer fits the present one, so the search runs
// again and the planning time stays as it is.
void SkySearchService::reviewSkySearchResult(const SkySearchResult& result, int index) {
  if (searchLatitude_ && searchLongitude_ && searchZoneRevision_ && placeOrZoneMoved()) {
    rerunSkySearch();
    return;
  }
  const base::DateTime appTime = result.bestTime.toLocal();
  env_.setPlanningTime(appTime);
  const SkySearchTarget target = target_.value_or(SkySearchTarget::sky);
  const common::GeoPoint place = env_.planningPlace();
  std::ostringstream line;
  line << "[sky-search review] target=" << targetName(target) << " index=" << index
       << " resultBest=" << result.bestTime.toIso8601String() << " resultAzEl=" << result.bestAzimuth << "/"
       << result.bestAltitude << " appTime=" << appTime.toIso8601String()
       << " displayTime=" << platform::toSelectedTimeZone(appTime).toIso8601String()
       << " tz=" << zoneLabelAt(platform::SelectedTimeZone::instance(), appTime)
       << " status=" << statusName(platform::SelectedTimeZone::instance().displayZoneStatus())
       << " searchLatLon=" << searchLatitude_.value_or(place.latitude) << "/"
       << searchLongitude_.value_or(place.longitude) << " renderLatLon=" << place.latitude << "/" << place.longitude;
  platform::logLine(line.str());
  if (env_.logRendered) {
    // A suspended coroutine can keep the flag allocated after the service is gone, so its value is
    // tested as well as the lock. The target and index are those of the review, while framing_ is
    // read when the timer fires.
    QTimer::singleShot(300, [alive = std::weak_ptr<bool>(alive_), this, target, index] {
      const auto live = alive.lock();
      if (live && *live) env_.logRendered(target, index, framing_);
    });
  }
  if (const auto& reveal = skySearchPort.get().revealSkySearchTarget) reveal(target);
  reviewedIndex_ = index;
  notifyChanged();
}

// The limit is on the difference, so 2040 and 2020 become 2020 to 2030, which is eleven calendar
// years.
void SkySearchService::setSkySearchYears(int a, int b) {
  const int start = std::min(a, b);
  const int end = std::min(std::max(a, b), start + kMaxYearSpan);
  if (!target_ && startYear_ == start && endYear_ == end) return;
  // The same years are ignored once the run has results. With none, as after a failure in the
  // first year, choosing them again starts a new run.
  if (target_ && runStartYear_ == start && runEndYear_ == end && results_) return;
  // origin_ survives a clear, so the target is tested too: without an active search the years go
  // to the stored range, even if the alignment page ran the last one.
  if (!target_ || origin_ != SkySearchOrigin::alignPage) {
    startYear_ = start;
    endYear_ = end;
    if (env_.preferences) {
      env_.preferences->setInt(kStartYearKey, start);
      env_.preferences->setInt(kEndYearKey, end);
    }
  } else {
    alignStartYear_ = start;
    alignEndYear_ = end;
  }
  if (!target_) {
    notifyChanged();
    return;
  }
  rerunSkySearch(start, end);
}

QCoro::Task<> SkySearchService::chooseSkySearchYears(QWidget* context) {
  const auto& choose = skySearchPort.get().chooseYears;
  if (!choose) co_return;
  QPointer<QWidget> shown(context);
  if (!shown || !shown->isVisible()) co_return;
  const int start = runStartYear_.value_or(defaultStartYear());
  const int end = runEndYear_.value_or(defaultEndYear());
  const int now = currentYear();
  const std::shared_ptr<bool> alive = alive_;
  // The limits take in both the current year and the present range: for 2024 to 2030 chosen in
  // 2026 they are 1974 and 2080.
  const std::optional<std::pair<int, int>> chosen =
      co_await choose(context, start, end, std::min(now, start) - kYearDialogMargin, std::max(now, end) + kYearDialogMargin);
  if (!*alive || !chosen) co_return;
  setSkySearchYears(chosen->first, chosen->second);
}

// Runs again only when the wanted phases go beyond those searched. After a search for A and B,
// dropping B needs filtering alone, but adding C needs a new run. A search without a phase limit
// already covers any choice.
void SkySearchService::checkPhaseRerun() {
  if (!target_ || !searchPhases_) return;
  const std::optional<std::set<SkyMoonPhaseFilter>> wanted = phasesForSearch();
  const bool widened = !wanted || std::any_of(wanted->begin(), wanted->end(), [&](SkyMoonPhaseFilter f) {
                         return !searchPhases_->contains(f);
                       });
  if (widened) rerunSkySearch();
}

// Time filters are not part of the engine request, so no rerun check follows.
void SkySearchService::toggleTimeFilter(SkyTimeFilter filter) {
  toggle(timeFilters_, filter);
  notifyChanged();
  saveFilters();
}

void SkySearchService::togglePhaseFilter(SkyMoonPhaseFilter filter) {
  toggle(phaseFilters_, filter);
  notifyChanged();
  saveFilters();
  checkPhaseRerun();
}

void SkySearchService::clearTimeFilters() {
  if (timeFilters_.empty()) return;
  timeFilters_.clear();
  notifyChanged();
  saveFilters();
}

void SkySearchService::clearPhaseFilters() {
  if (phaseFilters_.empty()) return;
  phaseFilters_.clear();
  notifyChanged();
  saveFilters();
  checkPhaseRerun();
}

void SkySearchService::clearAllFilters() {
  if (timeFilters_.empty() && phaseFilters_.empty()) return;
  timeFilters_.clear();
  phaseFilters_.clear();
  notifyChanged();
  saveFilters();
  checkPhaseRerun();
}

std::string SkySearchService::resultYearsLabel() const { return yearsLabel(resultStartYear_, resultEndYear_); }

// Never empty, unlike the label above, because both defaults fall back to the current year.
std::string SkySearchService::yearRangeLabel() const { return yearsLabel(defaultStartYear(), defaultEndYear()); }

}  // namespace orvane::home
