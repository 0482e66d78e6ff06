#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "common/geo/geo_point.h"
#include "common/sky/core/sky_framing.h"
#include "common/state/coalesced_notifier.h"
#include "home/sky_search/core/sky_search_result.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/sky_region_search_task.h"
#include "home/sky_search/sky_search_filters.h"
#include "home/sky_search/sun_moon_day_summary.h"

class QWidget;

namespace orvane::platform {
class Preferences;
}

namespace orvane::home {

// Which page started the search: the alignment page keeps its own years.
enum class SkySearchOrigin { alignPage, viewfinder };

// What the service reads and changes outside itself. The defaults are the
// process's planning context, display zone, preferences and engine.
struct SkySearchEnvironment {
  std::function<QCoro::Task<std::vector<SkySearchResult>>(SkyRegionSearchRequest)> searchRegion;
  // The planning place the sky positions stand at (degrees).
  std::function<common::GeoPoint()> planningPlace;
  // The display zone's revision counter.
  std::function<std::int64_t()> zoneRevision;
  // 1 January 00:00 of a year in the display zone.
  std::function<base::ZonedDateTime(int year)> yearStart;
  // The present moment in the display zone.
  std::function<base::ZonedDateTime()> now;
  // Moves the planning time.
  std::function<void(const base::DateTime&)> setPlanningTime;
  // The Sun and the Moon at a time and place.
  std::function<SunMoonDaySummary(const base::ZonedDateTime&, double latitude, double longitude)> sunMoonStateAt;
  platform::Preferences* preferences = nullptr;
  // Logs what the views show 300 ms after a review (target, index, framing).
  std::function<void(SkySearchTarget, int index, const std::optional<common::SkyFraming>&)> logRendered;

  static SkySearchEnvironment standard();
};

// Options of startSkySearch.
struct SkySearchStartOptions {
  SkySearchOrigin origin = SkySearchOrigin::viewfinder;
  std::set<SkySearchSkyKind> kinds = kDefaultSkySearchKinds;
  bool fixedObjectsWholeSpan = false;
};

// The application's one sky search: the current search (target, framing,
// origin), its run over the chosen calendar years, one engine call per year,
// results published year by year with the Sun and Moon at each best moment,
// progress and error; the user's time-of-day and moon-phase filters and year
// range, kept in the "skySearch_" preferences; the results those filters
// leave visible; stepping through them and reviewing one by moving the
// planning time to it. A newer run, a clear, or a move of the planning place
// or its zone makes a running search stale: its later years are dropped or
// the run is started again. Notifies after every change. UI thread only.
class SkySearchService : public common::CoalescedNotifier {
 public:
  static constexpr int kMaxYearSpan = 10;
  static constexpr const char* kTimeFiltersKey = "skySearch_timeFilters";
  static constexpr const char* kPhaseFiltersKey = "skySearch_phaseFilters";
  static constexpr const char* kStartYearKey = "skySearch_startYear";
  static constexpr const char* kEndYearKey = "skySearch_endYear";

  // Reads the stored filters and years.
  explicit SkySearchService(SkySearchEnvironment environment = SkySearchEnvironment::standard());
  ~SkySearchService() override;

  // The process's service, created on first use.
  static SkySearchService& instance();

  // Starts a search of `target` in `framing`, over the stored years (the
  // alignment page: its own years, else the current year).
  void startSkySearch(std::string locale, SkySearchTarget target, const common::SkyFraming& framing,
                      SkySearchStartOptions options = {});
  // Runs the current search again over the given years, else those of the
  // last run, else the default years. Needs a target and a framing.
  void rerunSkySearch(std::optional<int> startYear = std::nullopt, std::optional<int> endYear = std::nullopt);
  // A new region for the active search, which runs again.
  void updateSkyFraming(const common::SkyFraming& framing);
  // Ends the active search; filters, stored years and origin stay.
  void clearSkySearch();
  // Moves the planning time to the result's best moment (or, when the
  // planning place or its zone changed since the run, runs it again).
  void reviewSkySearchResult(const SkySearchResult& result, int index);

  // The indices into results() that the filters leave visible.
  std::vector<int> visibleSkySearchResults() const;
  // Positions in the visible list.
  std::optional<int> skySearchStepPosition(int step) const;
  bool canStepSkySearch(int step) const { return skySearchStepPosition(step).has_value(); }
  std::optional<int> nextUpcomingPosition() const;
  std::optional<int> reviewedPosition() const;

  // Years: sorted, the end held within 10 years of the start.
  void setSkySearchYears(int a, int b);
  // Offers the year dialog over `context` and applies the chosen years.
  QCoro::Task<> chooseSkySearchYears(QWidget* context);

  void toggleTimeFilter(SkyTimeFilter filter);
  void togglePhaseFilter(SkyMoonPhaseFilter filter);
  void clearTimeFilters();
  void clearPhaseFilters();
  void clearAllFilters();
  bool timeFiltersActive() const;
  bool phaseFiltersActive() const;
  bool anyFilterActive() const { return timeFiltersActive() || phaseFiltersActive(); }

  // The years of the current run ("2026", "2026–2030"; empty without a run),
  // and the default years the same way.
  std::string resultYearsLabel() const;
  std::string yearRangeLabel() const;
  int currentYear() const;
  int defaultStartYear() const;
  int defaultEndYear() const;

  const std::optional<SkySearchTarget>& target() const { return target_; }
  const std::optional<common::SkyFraming>& framing() const { return framing_; }
  SkySearchOrigin origin() const { return origin_; }
  double progress() const { return progress_; }
  const std::optional<std::vector<SkySearchResult>>& results() const { return results_; }
  const std::optional<std::vector<SunMoonDaySummary>>& summaries() const { return summaries_; }
  const std::optional<std::string>& errorText() const { return errorText_; }
  std::optional<int> reviewedIndex() const { return reviewedIndex_; }
  std::optional<int> resultStartYear() const { return resultStartYear_; }
  std::optional<int> resultEndYear() const { return resultEndYear_; }
  bool moreYearsPending() const { return moreYearsPending_; }
  const std::string& locale() const { return locale_; }
  int generation() const { return generation_; }
  std::optional<int> startYear() const { return startYear_; }
  std::optional<int> endYear() const { return endYear_; }
  std::optional<int> runStartYear() const { return runStartYear_; }
  std::optional<int> runEndYear() const { return runEndYear_; }
  std::optional<int> alignStartYear() const { return alignStartYear_; }
  std::optional<int> alignEndYear() const { return alignEndYear_; }
  const std::optional<std::set<SkyMoonPhaseFilter>>& searchPhases() const { return searchPhases_; }
  const std::vector<SkyTimeFilter>& timeFilters() const { return timeFilters_; }
  const std::vector<SkyMoonPhaseFilter>& phaseFilters() const { return phaseFilters_; }
  const std::set<SkySearchSkyKind>& kinds() const { return kinds_; }
  bool fixedObjectsWholeSpan() const { return fixedObjectsWholeSpan_; }
  std::optional<double> searchLatitude() const { return searchLatitude_; }
  std::optional<double> searchLongitude() const { return searchLongitude_; }

 private:
  void loadStoredChoices();
  void saveFilters() const;
  QCoro::Task<> searchYears(int generation, int start, int end);
  std::optional<std::set<SkyMoonPhaseFilter>> phasesForSearch() const;
  void checkPhaseRerun();
  bool placeOrZoneMoved() const;

  SkySearchEnvironment env_;
  std::optional<SkySearchTarget> target_;
  std::optional<common::SkyFraming> framing_;
  SkySearchOrigin origin_ = SkySearchOrigin::viewfinder;
  double progress_ = 0;
  std::optional<std::vector<SkySearchResult>> results_;
  std::optional<std::vector<SunMoonDaySummary>> summaries_;
  std::optional<std::string> errorText_;
  std::optional<int> reviewedIndex_;
  std::optional<int> resultStartYear_;
  std::optional<int> resultEndYear_;
  bool moreYearsPending_ = false;
  std::string locale_ = "en";
  int generation_ = 0;
  std::optional<double> searchLatitude_;
  std::optional<double> searchLongitude_;
  std::optional<std::int64_t> searchZoneRevision_;
  std::optional<int> startYear_;
  std::optional<int> endYear_;
  std::optional<int> runStartYear_;
  std::optional<int> runEndYear_;
  std::optional<int> alignStartYear_;
  std::optional<int> alignEndYear_;
  std::optional<std::set<SkyMoonPhaseFilter>> searchPhases_;
  std::vector<SkyTimeFilter> timeFilters_;
  std::vector<SkyMoonPhaseFilter> phaseFilters_;
  std::set<SkySearchSkyKind> kinds_ = kDefaultSkySearchKinds;
  bool fixedObjectsWholeSpan_ = false;
  // Expires with the service: a year that finishes after it is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::home
