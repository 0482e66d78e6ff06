#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "astronomy/engine/milky_way_rows.h"
#include "base/date_time.h"
#include "base/zone_rules.h"
#include "planning/milky_way/core/milky_way_composition.h"
#include "planning/milky_way/core/milky_way_seeker_filter.h"
#include "planning/skyglow/core/skyglow_dome.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::planning {

// The date ranges the seeker searches.
enum class MwSeekerRange { thisYear, oneYear, fiveYears };
inline constexpr MwSeekerRange kMwSeekerRanges[] = {MwSeekerRange::thisYear, MwSeekerRange::oneYear,
                                                    MwSeekerRange::fiveYears};

// The member's name: "thisYear", "oneYear", "fiveYears".
std::string_view mwSeekerRangeName(MwSeekerRange range);

// The first and last instant of a range around the reference, in local time:
// this year from 1 January 00:00:00 to 31 December 23:59:59 of the
// reference's year; one and five years from the reference on, for 365 and
// 1825 days.
struct SeekerRangeBounds {
  base::DateTime start;
  base::DateTime end;
};
SeekerRangeBounds rangeBounds(MwSeekerRange range, const base::DateTime& reference);

// The device's zone (the process's TZ) as zone rules, for the seeker's local
// calendar days and weekdays.
std::shared_ptr<const base::IanaZone> deviceLocalZone();

// What the seeker panel reads and does outside itself; tests give their own.
struct MilkyWaySeekerPanelServices {
  // Whether start-up has set up the planning context.
  std::function<bool()> planningContextExists;
  // The planning time once the planning context exists, else the clock.
  std::function<base::DateTime()> referenceTimeOrNow;
  // The clock corrected by the time-sync service; the plain clock without a
  // planning context.
  std::function<base::DateTime()> correctedNow;
  // The reference place, degrees; 0 without a planning context.
  std::function<double()> referenceLatitude;
  std::function<double()> referenceLongitude;
  std::function<void(const base::DateTime& instant, bool feedback)> setPlanningTime;
  // The skyglow dome of a place; empty when none can be loaded.
  std::function<QCoro::Task<SkyglowDome>(double latitude, double longitude)> loadSkyglowDome;
  // The background search: the query map in, the row maps out.
  std::function<QCoro::Task<nlohmann::ordered_json>(nlohmann::ordered_json query)> runSearch;
  std::shared_ptr<const base::IanaZone> localZone;
};

// The application's: the planning context, the time-sync clock, the skyglow
// dome loader and runMilkyWaySeekerSearch on the background pool.
MilkyWaySeekerPanelServices appMilkyWaySeekerPanelServices();

// The state of the Milky Way seeker panel: what the user chose (the sidereal
// time sought, the range, the filter), the rows of the last search, the
// timeline that sweeps the sky through one sidereal day, and the caches. It
// follows the planning place and time: a new one restarts the timeline and
// the search; choosing a composition moves the planning time to the nearest
// night that shows it. Searches run in the background; a result whose key a
// newer search overtook is dropped. Nothing is stored. Used on the UI thread.
class MilkyWayCompositionSheet {
 public:
  // `redraw` is called after every change the panel shows.
  MilkyWayCompositionSheet(MilkyWaySeekerPanelServices services, std::function<void()> redraw);
  ~MilkyWayCompositionSheet();
  MilkyWayCompositionSheet(const MilkyWayCompositionSheet&) = delete;
  MilkyWayCompositionSheet& operator=(const MilkyWayCompositionSheet&) = delete;

  // Listens to the settings and the planning context, sets the timeline and
  // the target at the reference time, loads the skyglow dome and searches.
  void start();
  // Removes the listeners and the animation; later results are dropped.
  void stop();

  MwSeekerRange range() const { return range_; }
  const MilkyWaySeekerFilter& filter() const { return filter_; }
  bool jumpPending() const { return jumpPending_; }
  const std::optional<double>& targetSiderealTime() const { return targetSiderealTime_; }
  const std::shared_ptr<const SkyglowDome>& skyglowDome() const { return skyglowDome_; }
  bool compassRequested() const { return compassRequested_; }
  const std::vector<astro::MilkyWayCompositionRow>& rows() const { return rows_; }
  bool searching() const { return searching_; }
  // Why the last search gave no rows, when it failed.
  const std::optional<std::string>& searchError() const { return searchError_; }
  const std::string& lastSearchKey() const { return lastSearchKey_; }
  const base::DateTime& timelineBase() const { return timelineBase_; }
  double timelineFraction() const { return timelineFraction_; }
  bool scrubbing() const { return scrubbing_; }
  bool playing() const;
  const base::DateTime& searchReference() const { return searchReference_; }
  const base::IanaZone& localZone() const { return *services_.localZone; }
  const std::shared_ptr<const base::IanaZone>& localZonePointer() const { return services_.localZone; }

  // The timeline's instant while it is dragged or plays, else the reference time.
  base::DateTime currentPanelTime() const;
  // The reference place, degrees.
  double latitude() const;
  double longitude() const;

  // Starts a search unless its key equals the last one and that gave rows.
  void refreshSearch();
  void togglePlay();
  void onSliderStart();
  void onSliderChanged(double value);
  void onSliderEnd();
  // Moves the planning time to the timeline's instant.
  void applyTimelineTime();
  void selectComposition(const MilkyWayComposition& entry);
  void selectRange(MwSeekerRange range);
  void setFilter(MilkyWaySeekerFilter filter);
  // The open-compass button: from then on planning-time changes are not followed.
  void requestCompass();
  // A night tapped in a list: the planning time moves to it (with the
  // selection feedback) when the planning context exists.
  void selectNight(const astro::MilkyWayCompositionRow& row);

  // The rows that pass the filter, in their order.
  std::vector<astro::MilkyWayCompositionRow> filteredRows() const;
  // The composition catalogue of the reference latitude and the epoch of the reference time.
  const std::vector<MilkyWayComposition>& panelCompositions();
  // The revision of the ephemeris settings, the range, the target (3
  // decimals, "-" without one), the place (2 decimals each) and the search
  // reference's local date, joined by "|".
  std::string searchKey() const;

 private:
  void onPlanningPlaceChanged();
  void onPlanningTimeChanged();
  void loadSkyglowDome();
  void jumpToNearestShownRow();
  void redraw() const;
  static QCoro::Task<> runSearch(MilkyWayCompositionSheet* self, std::weak_ptr<std::monostate> alive, std::string key,
                                 nlohmann::ordered_json query);
  static QCoro::Task<> runSkyglowLoad(MilkyWayCompositionSheet* self, std::weak_ptr<std::monostate> alive,
                                      double latitude, double longitude);

  MilkyWaySeekerPanelServices services_;
  std::function<void()> redraw_;
  MwSeekerRange range_ = MwSeekerRange::thisYear;
  MilkyWaySeekerFilter filter_;
  bool jumpPending_ = false;
  std::optional<double> targetSiderealTime_;
  std::shared_ptr<const SkyglowDome> skyglowDome_;
  bool compassRequested_ = false;
  CompositionCatalogues catalogues_;
  std::vector<astro::MilkyWayCompositionRow> rows_;
  bool searching_ = false;
  std::optional<std::string> searchError_;
  std::string lastSearchKey_;
  base::DateTime timelineBase_;
  double timelineFraction_ = 0;
  bool scrubbing_ = false;
  std::unique_ptr<platform::ui::Animation> timelineAnimation_;
  base::DateTime searchReference_;
  bool shown_ = false;
  platform::ListenerHandle settingsListener_;
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle tickListener_;
  // Expires with the object or when it stops: late results find it gone.
  std::shared_ptr<std::monostate> alive_ = std::make_shared<std::monostate>();
};

}  // namespace orvane::planning
