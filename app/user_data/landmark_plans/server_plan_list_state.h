#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/landmark_plans/core/server_plan_groups.h"
#include "user_data/landmark_plans/core/server_shot_selection.h"
#include "user_data/lists/core/list_geometry.h"

namespace orvane::user_data {

// The body/event filter of the landmark pages, shared by the list and the
// shots page for the life of the process; initially all.
PlanBodyEvent& landmarkBodyEvent();
// Where the landmark plan list was scrolled to when it was last left.
double& rememberedLandmarkListOffset();

// The date ranges the landmark list offers, days (0: all).
inline constexpr std::array<int, 6> kLandmarkDateRanges = {0, 1, 3, 7, 31, 365};

// The preference keys of the landmark plan list.
inline constexpr const char* kServerPlanListDistanceKey = "serverPlanList_distance";
inline constexpr const char* kServerPlanListBodyKey = "serverPlanList_body";
inline constexpr const char* kServerPlanListSortKey = "serverPlanList_sort";
inline constexpr const char* kServerPlanListSearchHistoryKey = "serverPlanList_searchHistory";

// What the landmark plan list reads besides the preferences.
struct ServerPlanListServices {
  // The landmark plans of a box with a shot at or after `since`; fetchServerPlans without one.
  std::function<QCoro::Task<std::vector<ServerPlan>>(base::DateTime since, PlanSearchBox box)> fetch{};
  // The map's area at the page's size; none without one.
  std::function<std::optional<PlanSearchBox>()> visibleBox{};
  // The current time in UTC.
  std::function<base::DateTime()> now{};
};

// The landmark plan list: the plans of the backend around the home map's
// reference point (else the place it was opened for), grouped into one row
// per landmark and filtered by the search text, distance, date range and
// body/event, in the chosen order. A load that a newer one overtook, or that
// ends after the state is gone, is dropped. UI loop.
class ServerPlanListState : public QObject {
 public:
  using Services = ServerPlanListServices;

  ServerPlanListState(double latitude, double longitude, Services services = {}, QObject* parent = nullptr);

  // Called after every change of what the page shows.
  std::function<void()> changed;

  const std::vector<ServerPlan>& plans() const { return plans_; }
  const std::vector<ServerPlanGroup>& groups() const { return groups_; }
  int nearbyCount() const { return nearbyCount_; }
  bool loading() const { return loading_; }
  int fetchCount() const { return fetches_; }
  const std::optional<PlanSearchBox>& lastBox() const { return lastBox_; }
  DistanceFilter distance() const { return distance_; }
  int dateRangeDays() const { return dateRangeDays_; }
  ServerPlanSort sort() const { return sort_; }
  const std::string& searchText() const { return searchText_; }
  // hundred with US customary units, else oneFifty.
  static DistanceFilter defaultDistance();
  // The distance choices offered: visible, then 1 to 100 (and 150 without
  // US customary units).
  static std::vector<DistanceFilter> distanceChoices();

  ServerShotSelection& selection() { return selection_; }
  // Every shot of every row, in row order.
  std::vector<ServerPlanShotItem> shownItems() const;
  int itemCount() const;

  // Applies the stored distance (within 1 up to the default), body/event
  // and sort.
  void readPreferences();
  // The box to fetch: the default distance around the reference point,
  // joined with the map's area when the distance is the visible one.
  std::optional<PlanSearchBox> searchBox() const;
  // Fetches when the box is not within the last one, then regroups.
  QCoro::Task<> loadServerPlans();
  void recompute();

  void chooseSort(ServerPlanSort sort);
  void chooseDateRange(int days);
  void chooseBodyEvent(PlanBodyEvent event);
  // Stores the choice and loads (the box may grow).
  QCoro::Task<> chooseDistance(DistanceFilter distance);
  void setSearchText(std::string text);
  bool filtersActive() const;
  // Clears the search and sets the distance, date and body/event back
  // (storing only the body/event), then loads.
  QCoro::Task<> clearFilters();

 private:
  void notify();

  double latitude_;
  double longitude_;
  Services services_;
  std::vector<ServerPlan> plans_;
  std::vector<ServerPlanGroup> groups_;
  int nearbyCount_ = 0;
  std::optional<PlanSearchBox> lastBox_;
  int generation_ = 0;
  int fetches_ = 0;
  bool loading_ = true;
  DistanceFilter distance_;
  int dateRangeDays_ = 0;
  ServerPlanSort sort_ = ServerPlanSort::time;
  std::string searchText_;
  ServerShotSelection selection_;
};

}  // namespace orvane::user_data
